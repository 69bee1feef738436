/*
 * Turns a rule's id into the paragraph that explains it, from a constant table of id and text
 * pairs that RuleExplanation searches from the top. The table holds prose alone: what a rule
 * checks and how severe it is stand in its CheckRule row, and the id string is the one link
 * between the two. A renamed rule therefore needs its row here renamed too, or its explanation
 * silently becomes the empty string. Nothing is allocated or changed at run time, so calls need no
 * set-up and no order.
 */
#include "ruleexplanations.h"

namespace {

// One row of the table. Both members point at string literals, which last as long as the program,
// so the rows can be constexpr and a returned text needs no owner. Where a text states a limit,
// such as 25% for stall-speed or 0.5 to 3.5 for stall-lift, it is plain wording that must be
// edited by hand when the limit the check compares with changes.
struct Explanation
{
    // Must equal the id in the CheckRule row letter for letter, hyphens and case included:
    // "dihedral" finds its text, "Dihedral" finds nothing. The ids here are distinct; a second row
    // with an id already used would compile but could not be reached, since the search stops at
    // the first match.
    const char* rule;
    // One unbroken paragraph, written as adjacent literals that the compiler joins with nothing
    // between them. A piece followed by another must bring its own space at the join, or two words
    // run together. There are no line breaks in it, so wrapping is left to whoever shows it. Some
    // rows use characters outside ASCII, such as ², Σ and √, so in UTF-8 a text can have more
    // bytes than characters.
    const char* text;
};

// The body-axis conventions throughout: x forward, y to the right wing, z
// down; positive pitch is nose up, positive roll right wing down, positive
// yaw nose right.
constexpr Explanation kExplanations[] = {
    { "finite",
        "A flight model computes with every number it holds, and a NaN or an infinity spreads through "
        "every sum it enters: the simulated aircraft goes to NaN within a step. No convention is "
        "assumed. Any numerical analysis text covers IEEE 754 arithmetic (Goldberg, \"What Every "
        "Computer Scientist Should Know About Floating-Point Arithmetic\")." },
    { "choice",
        "The engine type and the engine count are stored as numbers that must be one of their listed "
        "choices; any other number reads as the default choice, so the model shown is not the model "
        "stored. This is a fact of the file format, not of physics." },
    { "aspect-ratio",
        "The aspect ratio is by definition the span squared over the wing area, A = b²/S; a stored ratio "
        "more than 2% from it contradicts the geometry it comes with. No convention is assumed; see "
        "Anderson, Introduction to Flight, on finite wings." },
    { "g-limits",
        "The load-factor envelope runs from the most negative limit to the largest positive one, so "
        "minG must lie below maxG. See Anderson, Introduction to Flight, on the V-n diagram." },
    { "trim-g",
        "The aircraft is trimmed for a load factor it may fly, so trimGFactor lies within [minG, maxG]. "
        "How the flight model uses the trim load factor is not recorded; the rule assumes it is a load "
        "factor in g like the limits." },
    { "stall-take-off",
        "Below the stall speed the wing cannot carry the weight, so no aircraft lifts off below it; "
        "the minimum take-off speed is at or above the stall speed (certification asks for about 1.1 to "
        "1.2 times it). See Anderson, Introduction to Flight, on take-off performance." },
    { "stall-landing",
        "The approach and touchdown are flown above the stall speed (about 1.3 times it for an "
        "approach), so landingSpeed is at or above stallSpeed. See Anderson, Introduction to Flight, on "
        "landing performance." },
    { "inertia-sign",
        "A moment of inertia is a sum of masses times squared distances and cannot be negative. The "
        "product of inertia Ixz is no moment and may be negative. See any rigid-body mechanics text "
        "(Goldstein, Classical Mechanics)." },
    { "inertia-sum",
        "For any rigid body each moment of inertia is at most the sum of the other two (the triangle "
        "inequality of the moments, reached by a flat body), since Ix = Σm(y²+z²) and so on. See "
        "Goldstein, Classical Mechanics, on the inertia tensor." },
    { "prop-pitch",
        "The propeller's pitch range runs from the smallest pitch to the largest, so minPropPitch may "
        "not exceed maxPropPitch. This is a matter of the range, not of a convention." },
    { "size-sign", "A weight, a wing area and a span are sizes and cannot be negative; -0 counts as zero." },

    { "damping-pitch",
        "Pitch damping Cm_q: a pitch rate raises the tail's angle of attack, and the tail's lift gives a "
        "moment against the rate, so Cm_q is negative in every flight condition of a conventional "
        "aircraft. The rule assumes body axes with positive pitch nose up and the rate scaled by c/2V, "
        "which the model does not state. See Etkin and Reid, Dynamics of Flight, and Nelson, Flight "
        "Stability and Automatic Control, on the pitching-moment derivatives." },
    { "damping-roll",
        "Roll damping Cl_p: the down-going wing meets the air at a higher angle of attack and lifts "
        "more, which rolls against the rate, so Cl_p is negative below the stall. The rule assumes body "
        "axes with positive roll right wing down and the rate scaled by b/2V, which the model does not "
        "state. See Etkin and Reid, Dynamics of Flight, on the lateral derivatives." },
    { "damping-yaw",
        "Yaw damping Cn_r: in a yaw rate the fin meets a sideslip that pushes it back, and the advancing "
        "wing's extra drag opposes the rate too, so Cn_r is negative. The rule assumes body axes with "
        "positive yaw nose right and the rate scaled by b/2V, which the model does not state. See "
        "Nelson, Flight Stability and Automatic Control, on the lateral derivatives." },
    { "damping-alpha-dot",
        "Cm_alphadot: the downwash at the tail lags the wing's angle of attack, so while the angle grows "
        "the tail sees more of it and pitches the nose down; Cm_alphadot is negative for a conventional "
        "tail-aft aircraft (a canard may differ). The rule assumes body axes with positive pitch nose up "
        "and the rate scaled by c/2V. See Etkin and Reid, Dynamics of Flight, on the alpha-dot "
        "derivatives." },
    { "lift-pitch-rate",
        "CL_q: a nose-up pitch rate raises the tail's angle of attack and with it the tail's lift, so "
        "CL_q is positive for a tail-aft aircraft. The rule assumes positive pitch nose up and lift "
        "positive upward; a canard may differ. See Nelson, Flight Stability and Automatic Control." },
    { "stability-pitch",
        "Static longitudinal stability: after a gust raises the angle of attack a stable aircraft "
        "pitches nose down, back towards trim, so Cm_alpha is negative; a positive Cm_alpha puts the "
        "neutral point ahead of the centre of gravity. The rule assumes positive pitch nose up. See "
        "Etkin and Reid, Dynamics of Flight, and Anderson, Introduction to Flight, on static stability." },
    { "stability-yaw",
        "Directional (weathercock) stability: in a sideslip the fin turns the nose into the relative "
        "wind, so Cn_beta is positive. The rule assumes positive yaw nose right and positive sideslip "
        "with the wind from the right. See Nelson, Flight Stability and Automatic Control, on "
        "directional stability." },
    { "dihedral",
        "Dihedral effect: in a sideslip the wing into the wind lifts more, which rolls the aircraft away "
        "from the sideslip, so Cl_beta is negative for a stable aircraft (dihedral, sweep or a high "
        "wing). The rule assumes positive roll right wing down and positive sideslip with the wind from "
        "the right. See Etkin and Reid, Dynamics of Flight, on lateral static stability." },
    { "side-force",
        "In a sideslip the fuselage and fin meet the air side-on and are pushed against it, so CY_beta "
        "is negative. The rule assumes positive side force to the right and positive sideslip with the "
        "wind from the right. See Nelson, Flight Stability and Automatic Control." },
    { "lift-slope",
        "Below the stall the lift grows with the angle of attack, so the lift-curve slope CL_alpha is "
        "positive (about 2π per radian for a thin aerofoil, less for a finite wing). No sign convention "
        "beyond lift upward is assumed. See Anderson, Introduction to Flight, on the lift slope." },
    { "drag-zero-lift",
        "Every aircraft has skin friction and form drag even at zero lift, so the zero-lift drag "
        "coefficient CD0 is positive (typically 0.015 to 0.04). See Raymer, Aircraft Design: A "
        "Conceptual Approach, on parasite drag, and Hoerner, Fluid-Dynamic Drag." },
    { "drag-alpha",
        "Induced and profile drag grow with the angle of attack, so CD_alpha is not negative; zero is "
        "allowed for a model that keeps the drag constant. See Anderson, Introduction to Flight, on the "
        "drag polar." },
    { "control-elevator",
        "An elevator that can move must change the pitching moment, so Cm_de is not zero where the "
        "elevator has a travel limit; a zero cell leaves the aircraft without pitch control in that "
        "flight condition. Its sign depends on how the deflection is counted and is not judged. See "
        "Etkin and Reid, Dynamics of Flight, on control derivatives." },
    { "control-aileron",
        "Ailerons that can move must change the rolling moment, so Cl_da is not zero where the ailerons "
        "have a travel limit; a zero cell leaves the aircraft without roll control in that flight "
        "condition. Its sign depends on how the deflection is counted and is not judged. See Nelson, "
        "Flight Stability and Automatic Control, on roll control." },
    { "control-rudder",
        "A rudder that can move must change the yawing moment, so Cn_dr is not zero where the rudder has "
        "a travel limit; a zero cell leaves the aircraft without yaw control in that flight condition. "
        "Its sign depends on how the deflection is counted and is not judged. See Nelson, Flight "
        "Stability and Automatic Control, on directional control." },
    { "stall-lift",
        "The lift at the stall angle, CLmax = CL0 + CL_alpha × alpha_stall on the straight lift curve, "
        "lies between about 0.5 (a thin unflapped wing) and 3.5 (high-lift devices at their best). A "
        "value far outside usually means a stall angle in degrees against a slope per radian. The rule "
        "assumes both angles in radians, which the model does not state. See Raymer, Aircraft Design: A "
        "Conceptual Approach, on maximum lift." },
    { "stall-speed",
        "At the stall the lift at CLmax carries the weight: V_s = √(2W / (ρ S CLmax)). With the empty "
        "weight, the sea-level density 0.0023769 slug/ft³, the wing area and CLmax from the lift tables, "
        "some flight condition should give a stall speed within 25% of stallSpeed. The rule assumes the "
        "weight in lb, the area in ft², the speed in knots and the stall speed stated near the empty "
        "weight, none of which the model records. See Anderson, Introduction to Flight, on stalling "
        "speed." },
};

} // namespace

// Gives the text itself, not a copy: the pointer leads to a literal that stays valid for the whole
// run and must be neither freed nor written to. The result is not null, whatever the id, so a
// caller can print it without a test. The id comes as a view, so a literal, a std::string or a
// part of a longer string will do; it is read during the call and not kept.
const char* RuleExplanation(std::string_view ruleId)
{
    // A plain scan of 28 rows, so they may stand in any order and can be grouped by subject rather
    // than sorted by id.
    for (const Explanation& explanation : kExplanations) {
        // Compares characters, not addresses: the view on the left makes the literal on the right
        // a view too. Length and content must both agree, so "stall" matches neither "stall-lift"
        // nor "stall-speed". Between two plain char pointers the same operator would compare
        // addresses, and an equal id stored elsewhere in memory could miss its row.
        if (ruleId == explanation.rule)
            return explanation.text;
    }
    // Reached for an unknown id and also for an empty one, since no row has an empty id. A caller
    // that must tell a missing explanation from a present one can test the first character, which
    // is the null character here and a letter in every row's text.
    return "";
}
