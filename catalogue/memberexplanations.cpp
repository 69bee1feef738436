/*
 * Gives a line of explanatory text for a member of the aircraft model, looked up by its MemberId.
 * The texts are written as a table in reading order, and the compiler turns that table into a
 * second array indexed by the member's numeric value. Before that array is built, a compile-time
 * check walks the whole table, so a gap, a duplicate or a broken text stops the build instead of
 * reaching the user. At run time only the lookup at the end is left: one bounds test and one array
 * read. Nothing here is changed after compilation, so calls need no set-up and no order.
 */
#include "memberexplanations.h"

#include "aircraftmodel.h"

#include <array>
#include <cstddef>

namespace {

// One row of the table: which member, and what to say about it. The row carries its member
// explicitly, so its place in the table means nothing to the lookup and rows can be moved or
// regrouped freely. It stays a plain aggregate of constants, which lets the whole table be
// constexpr and be read by the check and by the index builder during compilation.
struct Explanation
{
    // The key of the row. Its numeric value is used directly as an array index, both when rows are
    // counted and when the index is built, so it has to lie between 0 and kMembers - 1.
    MemberId member;
    // Points at a string literal, which lives as long as the program, so the pointer can be copied
    // and handed out with nobody owning or freeing it. Where a text spans several source lines,
    // the compiler joins the adjacent literals with nothing in between: "3x3 " followed by
    // "tables" gives "3x3 tables", but without the trailing space it would give "3x3tables". The
    // check below does not notice that, so keep the space at the end of each piece.
    const char* text;
};

using M = MemberId;

// In the order the sections list them. The model fixes no axes for its 3x3
// tables; the texts say so rather than guess. "Presumably" marks a reading
// of the name that the model itself does not confirm.
constexpr Explanation kExplanations[] = {
    // Flight conditions
    { M::FlightHeightConditions,
        "Altitudes of the flight conditions [ft], 3x3; presumably the altitude breakpoints of the 3x3 "
        "tables, cell by cell with flightMachConditions. Which of rows and columns is which is not "
        "recorded." },
    { M::flightMachConditions,
        "Mach numbers of the flight conditions (dimensionless), 3x3; presumably the Mach breakpoints of "
        "the 3x3 tables, cell by cell with FlightHeightConditions. Rows and columns not defined by the "
        "model." },

    // Geometric data
    { M::wingSpan, "Wing span b, tip to tip [ft]; the usual reference length for roll and yaw moments." },
    { M::wingMeanChord, "Mean aerodynamic chord c [ft]; the usual reference length for pitching moments." },
    { M::wingArea,
        "Wing reference area S [ft^2], on which the aerodynamic coefficients are normally based." },
    { M::aspectRatio,
        "Wing aspect ratio b^2/S, dimensionless. Stored on its own, not computed from span and area: "
        "keep the three consistent." },
    { M::propellerRadius,
        "Propeller radius, shaft axis to blade tip [ft]. Used with a propeller engine only." },

    // Performance data
    { M::maxG, "Largest positive load factor n the aircraft may pull [g]." },
    { M::minG, "Most negative load factor n allowed [g]; normally below zero." },
    { M::trimGFactor,
        "Load factor to trim for, in multiples of g; 1 is level flight. How the flight model uses it is "
        "not recorded." },
    { M::xCG,
        "Longitudinal position of the centre of gravity [m] (metres, while the geometry is in feet); "
        "origin and sign not recorded." },
    { M::xCGAtMach0,
        "Longitudinal reference position at Mach 0 [m]; with xCG at Mach 2, presumably interpolated over "
        "Mach (e.g. the aerodynamic centre's shift). Use not recorded." },
    { M::xCGAtMach2,
        "Longitudinal reference position at Mach 2 [m]; with xCG at Mach 0, presumably interpolated over "
        "Mach. Use not recorded." },
    { M::maxRollRate, "Largest roll rate p the flight controls command or allow [rad/s]." },
    { M::maxPitchRate, "Largest pitch rate q the flight controls command or allow [rad/s]." },
    { M::Ix, "Moment of inertia about the body x (roll) axis [slug*ft^2]." },
    { M::Iy, "Moment of inertia about the body y (pitch) axis [slug*ft^2]." },
    { M::Iz, "Moment of inertia about the body z (yaw) axis [slug*ft^2]." },
    { M::Ixz,
        "Product of inertia in the x-z plane [slug*ft^2]; couples roll and yaw. Its sign depends on the "
        "axis convention, which is not recorded." },
    { M::weightEmpty, "Empty weight of the aircraft [lb], without fuel and payload." },
    { M::wingEfficiency,
        "Wing efficiency, 3x3; presumably the span-efficiency (Oswald) factor of induced drag, which is "
        "dimensionless despite the label's [lb]. Rows and columns not defined by the model." },
    { M::stallSpeed, "Stall speed [knots]; the weight and configuration it holds for are not recorded." },
    { M::landingSpeed, "Speed for the landing approach and touchdown [knots]." },
    { M::minimumTakeOffSpeed, "Lowest speed at which the aircraft may lift off [knots]." },
    { M::areForcesInBodyFrame,
        "True: the force coefficients are given in body axes; false: presumably in wind axes (lift, "
        "drag, side force)." },

    // Engine data
    { M::engineType,
        "Kind of engine: none, jet, propeller, constant-speed propeller or turbojet. The two propeller "
        "kinds list the propeller rows, the others the jet rows." },
    { M::numberOfEngines, "Number of engines, 1 to 6; Engine Positions has one row per engine." },
    { M::enginePositions,
        "Position of each engine [m]: one row per engine, first engine first; the three columns are "
        "presumably x, y, z. Axes and origin not recorded." },
    { M::fuelFlow,
        "Fuel flow; no unit given (lb/h is common). Whether per engine or in total, and at what power, "
        "is not recorded." },
    { M::engineInstallAngle,
        "Angle of the thrust line to the body x axis [rad], as installed; sign convention not "
        "recorded." },
    { M::engineFlameoutHeight, "Altitude above which the engine flames out [ft]." },
    { M::maxEnginePower, "Largest shaft power of the engine [hp], presumably per engine." },
    { M::maxEngineRPM, "Largest engine speed [RPM]." },
    { M::vibrationPower,
        "A power [hp] named for vibration; engine-specific, and its meaning depends on the engine "
        "model." },
    { M::starterMoment, "Torque the starter applies to turn the engine over [lbf*ft]." },
    { M::numberOfEnginePistons, "Number of cylinders of the piston engine (a count)." },
    { M::propellerInertia,
        "Moment of inertia of the propeller about its shaft [slug*ft^2]; whether the engine's rotating "
        "parts are included is not recorded." },
    { M::powerAtDesignPoint, "Shaft power at the propeller's design point [hp]." },
    { M::airspeedAtDesignPoint, "Airspeed at the propeller's design point [knots]." },
    { M::rpmAtDesignPoint, "Propeller speed at its design point [RPM]." },
    { M::densityAtDesignPoint,
        "Air density at the propeller's design point; no unit given (slug/ft^3 would match the other "
        "imperial units; a density ratio is possible)." },
    { M::minPropPitch,
        "Finest propeller blade pitch; no unit given (a blade angle, in degrees or radians depending on "
        "the engine model)." },
    { M::maxPropPitch,
        "Coarsest propeller blade pitch; no unit given (a blade angle, in degrees or radians depending "
        "on the engine model)." },
    { M::engineAngularMoment,
        "Presumably the angular momentum of the jet engine's spool, for gyroscopic effects; no unit "
        "given, meaning depends on the engine model." },
    { M::isThrustvector, "True: the jet engine's thrust can be vectored (a deflecting nozzle)." },
    { M::thrustVectorAngleLimit, "Largest deflection of the vectored thrust from the engine axis [rad]." },
    { M::abThrustLookUpTable,
        "Afterburner (full reheat) thrust [lbf], 3x3; rows and columns presumably the flight "
        "conditions' altitudes and Mach numbers, which the model does not state." },
    { M::milThrustLookUpTable,
        "Military (full dry, no afterburner) thrust [lbf], 3x3; rows and columns presumably the flight "
        "conditions' altitudes and Mach numbers, which the model does not state." },
    { M::idlThrustLookUpTable,
        "Idle thrust [lbf], 3x3; rows and columns presumably the flight conditions' altitudes and Mach "
        "numbers, which the model does not state." },

    // Control surfaces data
    { M::elevatorLimitHigh,
        "Elevator deflection limit on the positive side [rad]; sign convention not recorded." },
    { M::elevatorLimitLow, "Elevator deflection limit on the negative side [rad]; normally below zero." },
    { M::aileronLimitHigh,
        "Aileron deflection limit on the positive side [rad]; sign convention not recorded." },
    { M::aileronLimitLow, "Aileron deflection limit on the negative side [rad]; normally below zero." },
    { M::rudderLimit, "Largest rudder deflection [rad], presumably either way." },
    { M::spoilerLimit, "Largest spoiler deflection [rad]." },
    { M::flapsLimit, "Flap deflection when fully extended [rad]." },
    { M::bayDoorsLimit, "Opening angle of the bay doors when fully open [rad]." },
    { M::airBrakesLimit, "Opening angle of the air brakes (speed brakes) when fully open [rad]." },
    { M::flapsLiftFactor,
        "Lift the flaps add, as a factor or coefficient increment (dimensionless); its exact use depends "
        "on the flight model." },
    { M::flapsDragFactor,
        "Drag the flaps add, as a factor or coefficient increment (dimensionless); its exact use depends "
        "on the flight model." },
    { M::controlLag,
        "How far the control surfaces lag behind their commands [s]; a time constant or a delay, depending "
        "on the flight model." },
    { M::pitchCmdGain,
        "Pitch command gain [rad]: presumably the elevator deflection for a full pitch input." },
    { M::rollCmdGain, "Roll command gain [rad]: presumably the aileron deflection for a full roll input." },
    { M::yawCmdGain, "Yaw command gain [rad]: presumably the rudder deflection for a full yaw input." },
    { M::pitchRateGain,
        "Pitch-rate (damping) feedback gain [s]: presumably elevator rad per rad/s of pitch rate." },
    { M::rollRateGain,
        "Roll-rate (damping) feedback gain [s]: presumably aileron rad per rad/s of roll rate." },
    { M::yawRateGain, "Yaw-rate (damping) feedback gain [s]: presumably rudder rad per rad/s of yaw rate." },
    { M::pitchFwdGain,
        "Feed-forward gain of the pitch channel, dimensionless; its place in the control law depends on "
        "the flight model." },
    { M::rollFwdGain,
        "Feed-forward gain of the roll channel, dimensionless; its place in the control law depends on "
        "the flight model." },
    { M::yawFwdGain,
        "Feed-forward gain of the yaw channel, dimensionless; its place in the control law depends on "
        "the flight model." },
    { M::constantSpeedPropellerGain,
        "Gain of the constant-speed propeller's governor, which sets the blade pitch to hold the RPM; "
        "dimensionless. Propeller engines only." },
    { M::thrustVectorGain,
        "Gain from the control command to the thrust-vector deflection, dimensionless; jet engines only. "
        "Exact law depends on the flight model." },
    { M::hasSpoiler, "True: the aircraft has spoilers." },
    { M::isSingleRudder, "True: one rudder; false: presumably two (twin fins)." },
    { M::isFlaperon, "True: the ailerons also work as flaps (flaperons)." },
    { M::useElevatorsAsAilerons, "True: the elevators also deflect differentially for roll (tailerons)." },
    { M::useRuddersForSpeedBrakes, "True: the rudders also open outward to act as speed brakes." },

    // Gears mechanism data
    { M::fwdWheelPos,
        "Position of the nose (forward) wheel [m], one row; the columns are presumably x, y, z. Axes, "
        "origin and whether it is the contact point are not recorded." },
    { M::rgtWheelPos,
        "Position of the right main wheel [m], one row; the columns are presumably x, y, z. Axes and "
        "origin not recorded." },
    { M::lftWheelPos,
        "Position of the left main wheel [m], one row; the columns are presumably x, y, z. Axes and "
        "origin not recorded." },
    { M::gearsDragFactor,
        "Drag the extended landing gear adds, as a factor or coefficient (dimensionless); its exact use "
        "depends on the flight model." },
    { M::wheelsRollingFriction, "Rolling-friction coefficient of the wheels on the ground, dimensionless." },
    { M::wheelsMaxBrake,
        "Braking strength of the wheels with full brakes; no unit given (a friction coefficient if "
        "dimensionless). Meaning depends on the gear model." },
    { M::wheelsMaxSlidingFriction,
        "Peak tyre friction coefficient before the wheels slide, dimensionless; presumably the static "
        "counterpart of Wheels Sliding Friction." },
    { M::wheelsSlidingFriction, "Friction coefficient of a sliding (skidding) tyre, dimensionless." },
    { M::wheelsVelBkOut,
        "Breakout velocity of the wheels: presumably the slip speed at which static friction gives way; "
        "no unit given. Meaning depends on the gear model." },
    { M::wheelsVelSkid,
        "Skid velocity of the wheels: presumably the slip speed above which the tyres skid; no unit "
        "given. Meaning depends on the gear model." },
    { M::gearsSpringCoeff,
        "Spring stiffness of the gear struts, one row; the three columns are presumably nose, right and "
        "left gear. No unit given (lbf/ft would fit)." },
    { M::gearsDumperCoeff,
        "Damping (\"dumper\": damper) coefficient of the gear struts, one row; the three columns are "
        "presumably nose, right and left gear. No unit given." },
    { M::fwdWheelSteerLimit,
        "Largest steering angle of the nose wheel; no unit given (presumably rad like the other limits)." },
    { M::gearsLimit,
        "Travel of the main landing gear between retracted and extended [rad], presumably its swing angle." },
    { M::fwdGearsLimit,
        "Travel of the nose gear between retracted and extended [rad], presumably its swing angle." },
    { M::gearsDoorsLimit, "Opening angle of the main gear doors when fully open [rad]." },
    { M::fwdGearsDoorLimit, "Opening angle of the nose gear doors when fully open [rad]." },
    { M::fixedGears, "True: the landing gear is fixed and does not retract." },

    // Lift coefficients data
    { M::alphaZeroLift,
        "Angle of attack at which the wing gives no lift; no unit given (presumably rad). Slightly "
        "negative for a cambered wing." },
    { M::cl0,
        "Lift coefficient at zero angle of attack CL0, dimensionless; 3x3, rows and columns not defined "
        "by the model (presumably the flight conditions)." },
    { M::alphaStall,
        "Stall angle of attack, where lift peaks; no unit given (presumably rad); 3x3, rows and columns "
        "not defined by the model." },
    { M::clAlpha,
        "Lift-curve slope dCL/dalpha, presumably per rad; 3x3, rows and columns not defined by the model "
        "(presumably the flight conditions)." },
    { M::clElevators,
        "Lift per elevator deflection CL_de, presumably per rad; 3x3, rows and columns not defined by "
        "the model (presumably the flight conditions)." },
    { M::clAlphaDot,
        "Lift due to the rate of change of angle of attack CL_alphadot, presumably per c/2V-scaled rate; "
        "3x3, rows and columns not defined by the model." },
    { M::clq,
        "Lift due to pitch rate CL_q, presumably per c/2V-scaled rate; 3x3, rows and columns not defined "
        "by the model (presumably the flight conditions)." },
    { M::clBrakes,
        "Lift change due to the air brakes, dimensionless; 3x3, rows and columns not defined by the "
        "model (presumably the flight conditions)." },

    // Drag coefficients data
    { M::cd0,
        "Zero-lift (parasite) drag coefficient CD0, dimensionless; 3x3, rows and columns not defined by "
        "the model (presumably the flight conditions)." },
    { M::cdAlpha,
        "Drag growth with angle of attack CD_alpha, presumably per rad; 3x3, rows and columns not "
        "defined by the model (presumably the flight conditions)." },
    { M::cdBrakes,
        "Drag added by the air brakes, dimensionless; 3x3, rows and columns not defined by the model "
        "(presumably the flight conditions)." },

    // Side force coefficients data
    { M::cyBeta,
        "Side force per sideslip angle CY_beta, presumably per rad; 3x3, rows and columns not defined by "
        "the model (presumably the flight conditions)." },
    { M::cyp,
        "Side force due to roll rate CY_p, presumably per b/2V-scaled rate; 3x3, rows and columns not "
        "defined by the model." },
    { M::cyr,
        "Side force due to yaw rate CY_r, presumably per b/2V-scaled rate; 3x3, rows and columns not "
        "defined by the model." },
    { M::cyRudders,
        "Side force per rudder deflection CY_dr, presumably per rad; 3x3, rows and columns not defined "
        "by the model (presumably the flight conditions)." },
    { M::cyAilerons,
        "Side force per aileron deflection CY_da, presumably per rad; 3x3, rows and columns not defined "
        "by the model (presumably the flight conditions)." },
    { M::cySpoiler,
        "Side force per spoiler deflection, presumably per rad; 3x3, rows and columns not defined by the "
        "model (presumably the flight conditions)." },
    { M::cyElevators,
        "Side force per elevator deflection, presumably per rad; 3x3, rows and columns not defined by "
        "the model (presumably the flight conditions)." },
    { M::betaSpin,
        "A sideslip angle for spinning, no unit given (presumably rad); meaning depends on the flight "
        "model. 3x3, rows and columns not defined by the model." },

    // Roll Moment coefficients data
    { M::CLBeta,
        "Rolling-moment (not lift) coefficient per sideslip angle Cl_beta, the dihedral effect, "
        "presumably per rad; 3x3, rows and columns not defined by the model." },
    { M::cLp,
        "Roll damping Cl_p: rolling moment due to roll rate, presumably per b/2V-scaled rate; 3x3, rows "
        "and columns not defined by the model." },
    { M::cLr,
        "Rolling moment due to yaw rate Cl_r, presumably per b/2V-scaled rate; 3x3, rows and columns not "
        "defined by the model." },
    { M::cLRudders,
        "Rolling moment per rudder deflection Cl_dr, presumably per rad; 3x3, rows and columns not "
        "defined by the model (presumably the flight conditions)." },
    { M::cLAilerons,
        "Roll control power Cl_da: rolling moment per aileron deflection, presumably per rad; 3x3, rows "
        "and columns not defined by the model." },
    { M::cLSpoiler,
        "Rolling moment per spoiler deflection, presumably per rad; 3x3, rows and columns not defined by "
        "the model (presumably the flight conditions)." },
    { M::cLElevators,
        "Rolling moment per elevator deflection, presumably for differential use (tailerons), per rad; "
        "3x3, rows and columns not defined by the model." },

    // Pitch Moment coefficients data
    { M::cm0,
        "Pitching-moment coefficient at zero angle of attack Cm0, dimensionless; 3x3, rows and columns "
        "not defined by the model (presumably the flight conditions)." },
    { M::cmAlpha,
        "Static pitch stability Cm_alpha: pitching moment per angle of attack, presumably per rad, "
        "negative when stable; 3x3, rows and columns not defined by the model." },
    { M::cmAlphaDot,
        "Pitching moment due to the rate of change of angle of attack Cm_alphadot, presumably per "
        "c/2V-scaled rate; 3x3, rows and columns not defined by the model." },
    { M::cmq,
        "Pitch damping Cm_q: pitching moment due to pitch rate, presumably per c/2V-scaled rate; 3x3, "
        "rows and columns not defined by the model." },
    { M::cmElevators,
        "Elevator control power Cm_de: pitching moment per elevator deflection, presumably per rad; 3x3, "
        "rows and columns not defined by the model." },
    { M::cmBrakes,
        "Pitching-moment change due to the air brakes, dimensionless; 3x3, rows and columns not defined "
        "by the model (presumably the flight conditions)." },

    // Yaw Moment coefficients data
    { M::cnBeta,
        "Directional (weathercock) stability Cn_beta: yawing moment per sideslip angle, presumably per "
        "rad; 3x3, rows and columns not defined by the model." },
    { M::cnp,
        "Yawing moment due to roll rate Cn_p, presumably per b/2V-scaled rate; 3x3, rows and columns not "
        "defined by the model." },
    { M::cnr,
        "Yaw damping Cn_r: yawing moment due to yaw rate, presumably per b/2V-scaled rate; 3x3, rows and "
        "columns not defined by the model." },
    { M::cnRudders,
        "Rudder control power Cn_dr: yawing moment per rudder deflection, presumably per rad; 3x3, rows "
        "and columns not defined by the model." },
    { M::cnAilerons,
        "Yawing moment per aileron deflection Cn_da (adverse yaw), presumably per rad; 3x3, rows and "
        "columns not defined by the model." },
    { M::cnSpoiler,
        "Yawing moment per spoiler deflection, presumably per rad; 3x3, rows and columns not defined by "
        "the model (presumably the flight conditions)." },
    { M::cnElevators,
        "Yawing moment per elevator deflection, presumably per rad; 3x3, rows and columns not defined by "
        "the model (presumably the flight conditions)." },
};

// The number of slots in both arrays below, taken from the model so that the two cannot drift
// apart. Using it as a size relies on the member values running from 0 to kMembers - 1 without
// holes. When the model's count grows by one, a slot appears that no row fills, and the build
// fails until the new member has its explanation.
constexpr std::size_t kMembers = CAircraftModel::kMemberCount;

// Every member has exactly one explanation, and it is one line of text.
constexpr bool explainsEveryMemberOnce()
{
    // One counter per member, indexed by the member's value. The empty braces set every counter to
    // zero; the later test compares exact totals, so each has to start from a known value, and
    // constant evaluation would reject reading one that was never set.
    std::array<int, kMembers> count {};
    // A single pass over the rows does two jobs: it judges each text by itself and counts which
    // member the row belongs to. A bad text ends the check at once, while the counts can be judged
    // only after the last row, since a member may be explained anywhere in the table.
    for (const Explanation& explanation : kExplanations) {
        // The null test has to come first: the || stops there, so text[0] is not read through a
        // null pointer. Reading it would not be a valid constant expression, and the build would
        // break on that instead of on the assertion's message. The second half rejects a text
        // whose very first character is the terminator.
        if (explanation.text == nullptr || explanation.text[0] == '\0')
            return false;
        // Walks the characters up to the terminating zero, which the literal is sure to have. The
        // test above has already ruled out null, so the first read is valid. The compiler does
        // this walk over every text in the table, so longer texts cost build time but nothing when
        // the program runs.
        for (const char* p = explanation.text; *p != '\0'; ++p) {
            // Either character alone counts as a line break, so "\r\n" is caught at its first
            // half. For a text such as "Wing\nspan" the walk passes four letters and returns false
            // at the fifth character. Breaking a literal across source lines is fine, because the
            // joined string holds no newline from that.
            if (*p == '\n' || *p == '\r')
                return false;
        }
        // Counts the row for its member; the cast turns the enumerator into the array index. A
        // value of kMembers or more would index past the end, which is not allowed in constant
        // evaluation, so such a row also stops the build, though with the compiler's own error and
        // not the assertion's text.
        ++count[static_cast<std::size_t>(explanation.member)];
    }
    // Goes through the members, not the rows, because a member that no row mentions can be found
    // only from its untouched counter.
    for (int n : count) {
        // Zero means the member has no row, two or more means it has been explained twice.
        // Comparing the number of rows with kMembers would not be enough: with three members and
        // rows for 0, 2 and 2 the totals agree, yet the counters read 1, 0, 2 and the check fails
        // at the second one.
        if (n != 1)
            return false;
    }
    // Getting here means rows and members match one to one, so the table has exactly kMembers
    // rows, in whatever order. The index built below depends on this.
    return true;
}

// Runs the check during compilation, so the function costs nothing at run time. The same message
// appears for a null or empty text, a line break within a text, a member without a row and a
// member with two, and it does not say which row is at fault. After adding, renaming or copying
// rows, look for all of these.
static_assert(explainsEveryMemberOnce(), "every model member must have exactly one one-line explanation");

// The table rearranged so that a member's value leads straight to its text, without a search. The
// lambda is called on the spot: the array has to be writable while it is filled, yet the result is
// to be a constant. Being constexpr, it is complete before any code runs, so even the constructors
// of static objects elsewhere may ask for an explanation.
constexpr std::array<const char*, kMembers> kByMember = [] {
    // Every slot starts as a null pointer. None stays that way, because the assertion above has
    // shown that each index is written by some row.
    std::array<const char*, kMembers> texts {};
    // Copies pointers, not characters, so both arrays share the same literals. Rows (2, "c"), (0,
    // "a"), (1, "b") end up as "a", "b", "c". Were a member listed twice, the later row would
    // silently replace the earlier one here; the assertion is what rules that out.
    for (const Explanation& explanation : kExplanations)
        texts[static_cast<std::size_t>(explanation.member)] = explanation.text;
    return texts;
}();

} // namespace

// Returns the text for a member in constant time and without allocating. The pointer refers to a
// string literal in every case, so it is never null, stays valid for the whole run and must not be
// freed or written to. Reading constants alone, the function may be called from several threads at
// once.
const char* GetMemberExplanation(MemberId member)
{
    // Converts before comparing, so that a single upper bound is enough: size_t is unsigned, and a
    // negative value would become a very large index and fail the same test.
    const auto index = static_cast<std::size_t>(member);
    // An enum variable can hold a number that names no member, for instance after a cast from an
    // integer, so the index is tested before the array is read. The last valid index is kMembers -
    // 1; kMembers itself already gets the fallback literal.
    return index < kMembers ? kByMember[index] : "";
}
