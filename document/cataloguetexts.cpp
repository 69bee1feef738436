/*
 * Turns the model catalogue's English texts, such as section names, member explanations and value
 * words, into text in the user's language. The English sentence itself is the lookup key: each
 * helper obtains a plain C string and hands it to CatalogueText, which asks Qt's installed
 * translators for it under one shared context. Numbers bypass that step. The long list at the end
 * does no translating; it spells the same texts out as literals so that Qt's extraction tool can
 * find them. A text therefore has to match in two places, at its source and in the list, or it
 * stays English on screen.
 */
#include "cataloguetexts.h"

#include "aircraftmodel.h"
#include "memberexplanations.h"
#include "paramvalue.h"
#include "shownunits.h"

#include <QCoreApplication>

// Gets the English name from GetSectionName and uses it as the translation key, so the section's
// number plays no part in the lookup. Renaming a section changes its key: the matching entry in
// CatalogueSourceTexts has to change with it, and translations made for the old name no longer
// apply. A name that comes back null or empty gives an empty QString.
QString SectionNameText(ModelSection section)
{
    // The match is exact, down to capitals and spaces. The list holds "Roll Moment coefficients
    // data" with a capital M, so a section named "Roll moment coefficients data" would find no
    // translation and be shown as that English text. Nothing reports such a miss at run time.
    return CatalogueText(GetSectionName(section));
}

// Looks the explanation up by member, for callers that hold only the MemberId. It takes the same
// path as the overload below once the English sentence is known, so both give the same result for
// the same sentence. The text is translated as a whole, with its unit in brackets as part of the
// sentence: "Wing span b, tip to tip [ft]; ..." says ft whatever units the user has chosen,
// because no UnitChoice reaches this function.
QString ExplanationText(MemberId member)
{
    // The sentence is long, and every character of it counts in the lookup. Correcting a single
    // comma where GetMemberExplanation takes its text from, without the same correction in
    // CatalogueSourceTexts, sends this explanation back to English while its neighbours stay
    // translated.
    return CatalogueText(GetMemberExplanation(member));
}

// For callers that already hold the English sentence and have no MemberId to look it up by. The
// argument must be the untranslated English text: passing one that was translated before finds no
// entry and comes back as it was given. Passing nullptr selects this overload and yields an empty
// QString, so a missing explanation needs no check by the caller.
QString ExplanationText(const char* pszExplanation)
{
    // The pointer is only read during this call and the returned QString owns its characters, so
    // the caller's buffer may be temporary. The text still has to be one of those in
    // CatalogueSourceTexts to have a translation; a sentence put together at run time would not be
    // picked up by Qt's extraction tool.
    return CatalogueText(pszExplanation);
}

// The single gate to Qt's translators for this code, so the context and the handling of missing
// text are decided once. Null and empty input both give a null QString, for which isEmpty() is
// true. The order of the two tests matters: the pointer is checked before its first character is
// read. Other input yields the translation, or the English text itself when no installed
// translator knows it, so a caller can't tell a missing translation from a text that reads the
// same in both languages.
QString CatalogueText(const char* pszEnglish)
{
    // An empty text would come back as the translators' file header.
    if (!pszEnglish || !*pszEnglish)
        return QString();
    // Qt searches by context and source text together, so kCatalogueContext has to be spelt
    // exactly like the "Catalogue" literal in the list below; if the two differ, every lookup
    // misses and everything falls back to English. No disambiguation is passed, hence one English
    // text has one translation wherever it is used: "true" reads the same for each flag. The
    // translators installed at this moment decide the result. A QString obtained earlier does not
    // change when the language does, so displayed texts have to be fetched again after a switch.
    return QCoreApplication::translate(kCatalogueContext, pszEnglish);
}

// Formats a value for display in two steps: ShownValueText makes the English text in the chosen
// units, then only values shown as words go through the translators. The member is passed along
// because the value alone does not say which quantity it is, and the unit depends on that. The
// result is meant for the user's eyes: since words may be translated, code that compares, stores
// or parses values should work on the CParamValue or on ShownValueText.
QString ShownValueQText(const CParamValue& value, MemberId member, UnitChoice choice)
{
    // The string is kept in a named variable because its characters are used after this statement:
    // c_str() below points into it, and it has to live until the translation has been copied into
    // the returned QString. Formatting also has to come first, since the finished English word is
    // the lookup key. For an enumeration that word must equal a list entry in full, such as "Twin
    // Engine"; anything added before or after it would make the lookup miss.
    const std::string text = ShownValueText(value, member, choice);
    // Enumerations and booleans have a fixed set of words, which is why they can be listed in
    // advance: the engine kinds from "No Engine" to "Turbo Jet Engine", the engine counts from
    // "Single Engine" to "6 Engines", and "true" and "false". A value formatted as "Twin Engine"
    // is looked up under that key and shown in the user's language. When an enumeration gains a
    // value, its word needs an entry in the list too, or it alone appears in English between
    // translated ones.
    if (value.GetKind() == PARAM_ENUM || value.GetKind() == PARAM_BOOL)
        return CatalogueText(text.c_str());
    // Other kinds have an open range of texts, so there is no key to look up. A formatted number
    // such as "1.5" is converted from UTF-8 and shown as ShownValueText wrote it, with no change
    // to the decimal sign for the user's locale. Skipping the lookup also keeps a text that
    // happens to equal a key from being replaced by that key's translation.
    return QString::fromStdString(text);
}

// Lists the English keys for extraction. QT_TRANSLATE_NOOP leaves just the literal in the program,
// but lupdate reads the macro in the source and copies the text to the translation files; it can't
// follow the variable that CatalogueText passes to translate(). So each entry must stay a literal
// inside the macro. Split literals are joined before use, so the space ending "span and area: "
// belongs to the key. Signs such as "²", "√" and the true minus in "−cmAlpha" count as well: a
// plain hyphen there makes another key, and the file must stay in UTF-8, which translate()
// expects.
const std::vector<const char*>& CatalogueSourceTexts()
{
    // Kept whole by a test that walks the catalogue and the model.
    static const std::vector<const char*> texts {
        QT_TRANSLATE_NOOP("Catalogue", "Flight conditions"),
        QT_TRANSLATE_NOOP("Catalogue", "Geometric data"),
        QT_TRANSLATE_NOOP("Catalogue", "Performance data"),
        QT_TRANSLATE_NOOP("Catalogue", "Engine data"),
        QT_TRANSLATE_NOOP("Catalogue", "Control surfaces data"),
        QT_TRANSLATE_NOOP("Catalogue", "Gears mechanism data"),
        QT_TRANSLATE_NOOP("Catalogue", "Lift coefficients data"),
        QT_TRANSLATE_NOOP("Catalogue", "Drag coefficients data"),
        QT_TRANSLATE_NOOP("Catalogue", "Side force coefficients data"),
        QT_TRANSLATE_NOOP("Catalogue", "Roll Moment coefficients data"),
        QT_TRANSLATE_NOOP("Catalogue", "Pitch Moment coefficients data"),
        QT_TRANSLATE_NOOP("Catalogue", "Yaw Moment coefficients data"),
        QT_TRANSLATE_NOOP("Catalogue",
            "Wing span b, tip to tip [ft]; the usual reference length for roll and yaw moments."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Mean aerodynamic chord c [ft]; the usual reference length for pitching moments."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Wing reference area S [ft^2], on which the aerodynamic coefficients are normally based."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Wing aspect ratio b^2/S, dimensionless. Stored on its own, not computed from span and area: "
            "keep the three consistent."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Propeller radius, shaft axis to blade tip [ft]. Used with a propeller engine only."),
        QT_TRANSLATE_NOOP("Catalogue", "Largest positive load factor n the aircraft may pull [g]."),
        QT_TRANSLATE_NOOP("Catalogue", "Most negative load factor n allowed [g]; normally below zero."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Load factor to trim for, in multiples of g; 1 is level flight. How the flight model uses it is "
            "not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Longitudinal position of the centre of gravity [m] (metres, while the geometry is in feet); "
            "origin and sign not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Longitudinal reference position at Mach 0 [m]; with xCG at Mach 2, presumably interpolated over "
            "Mach (e.g. the aerodynamic centre's shift). Use not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Longitudinal reference position at Mach 2 [m]; with xCG at Mach 0, presumably interpolated over "
            "Mach. Use not recorded."),
        QT_TRANSLATE_NOOP("Catalogue", "Largest roll rate p the flight controls command or allow [rad/s]."),
        QT_TRANSLATE_NOOP("Catalogue", "Largest pitch rate q the flight controls command or allow [rad/s]."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Stall speed [knots]; the weight and configuration it holds for are not recorded."),
        QT_TRANSLATE_NOOP("Catalogue", "Speed for the landing approach and touchdown [knots]."),
        QT_TRANSLATE_NOOP("Catalogue", "Lowest speed at which the aircraft may lift off [knots]."),
        QT_TRANSLATE_NOOP("Catalogue", "Moment of inertia about the body x (roll) axis [slug*ft^2]."),
        QT_TRANSLATE_NOOP("Catalogue", "Moment of inertia about the body y (pitch) axis [slug*ft^2]."),
        QT_TRANSLATE_NOOP("Catalogue", "Moment of inertia about the body z (yaw) axis [slug*ft^2]."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Product of inertia in the x-z plane [slug*ft^2]; couples roll and yaw. Its sign depends on the "
            "axis convention, which is not recorded."),
        QT_TRANSLATE_NOOP("Catalogue", "Empty weight of the aircraft [lb], without fuel and payload."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Kind of engine: none, jet, propeller, constant-speed propeller or turbojet. The two propeller "
            "kinds list the propeller rows, the others the jet rows."),
        QT_TRANSLATE_NOOP("Catalogue", "Number of engines, 1 to 6; Engine Positions has one row per engine."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Fuel flow; no unit given (lb/h is common). Whether per engine or in total, and at what power, "
            "is not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Presumably the angular momentum of the jet engine's spool, for gyroscopic effects; no unit "
            "given, meaning depends on the engine model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Angle of the thrust line to the body x axis [rad], as installed; sign convention not recorded."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Largest deflection of the vectored thrust from the engine axis [rad]."),
        QT_TRANSLATE_NOOP("Catalogue", "Altitude above which the engine flames out [ft]."),
        QT_TRANSLATE_NOOP("Catalogue", "Largest shaft power of the engine [hp], presumably per engine."),
        QT_TRANSLATE_NOOP("Catalogue", "Largest engine speed [RPM]."),
        QT_TRANSLATE_NOOP("Catalogue",
            "A power [hp] named for vibration; engine-specific, and its meaning depends on the engine "
            "model."),
        QT_TRANSLATE_NOOP("Catalogue", "Torque the starter applies to turn the engine over [lbf*ft]."),
        QT_TRANSLATE_NOOP("Catalogue", "Number of cylinders of the piston engine (a count)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Moment of inertia of the propeller about its shaft [slug*ft^2]; whether the engine's rotating "
            "parts are included is not recorded."),
        QT_TRANSLATE_NOOP("Catalogue", "Shaft power at the propeller's design point [hp]."),
        QT_TRANSLATE_NOOP("Catalogue", "Airspeed at the propeller's design point [knots]."),
        QT_TRANSLATE_NOOP("Catalogue", "Propeller speed at its design point [RPM]."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Air density at the propeller's design point; no unit given (slug/ft^3 would match the other "
            "imperial units; a density ratio is possible)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Finest propeller blade pitch; no unit given (a blade angle, in degrees or radians depending on "
            "the engine model)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Coarsest propeller blade pitch; no unit given (a blade angle, in degrees or radians depending "
            "on the engine model)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Elevator deflection limit on the positive side [rad]; sign convention not recorded."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Elevator deflection limit on the negative side [rad]; normally below zero."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Aileron deflection limit on the positive side [rad]; sign convention not recorded."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Aileron deflection limit on the negative side [rad]; normally below zero."),
        QT_TRANSLATE_NOOP("Catalogue", "Largest rudder deflection [rad], presumably either way."),
        QT_TRANSLATE_NOOP("Catalogue", "Largest spoiler deflection [rad]."),
        QT_TRANSLATE_NOOP("Catalogue", "Flap deflection when fully extended [rad]."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Travel of the main landing gear between retracted and extended [rad], presumably its swing "
            "angle."),
        QT_TRANSLATE_NOOP("Catalogue", "Opening angle of the main gear doors when fully open [rad]."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Travel of the nose gear between retracted and extended [rad], presumably its swing angle."),
        QT_TRANSLATE_NOOP("Catalogue", "Opening angle of the nose gear doors when fully open [rad]."),
        QT_TRANSLATE_NOOP("Catalogue", "Opening angle of the bay doors when fully open [rad]."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Opening angle of the air brakes (speed brakes) when fully open [rad]."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Lift the flaps add, as a factor or coefficient increment (dimensionless); its exact use depends "
            "on the flight model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Drag the flaps add, as a factor or coefficient increment (dimensionless); its exact use depends "
            "on the flight model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "How far the control surfaces lag behind their commands [s]; a time constant or a delay, "
            "depending on the flight model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Pitch command gain [rad]: presumably the elevator deflection for a full pitch input."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Roll command gain [rad]: presumably the aileron deflection for a full roll input."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Yaw command gain [rad]: presumably the rudder deflection for a full yaw input."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Pitch-rate (damping) feedback gain [s]: presumably elevator rad per rad/s of pitch rate."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Roll-rate (damping) feedback gain [s]: presumably aileron rad per rad/s of roll rate."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Yaw-rate (damping) feedback gain [s]: presumably rudder rad per rad/s of yaw rate."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Feed-forward gain of the pitch channel, dimensionless; its place in the control law depends on "
            "the flight model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Feed-forward gain of the roll channel, dimensionless; its place in the control law depends on "
            "the flight model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Feed-forward gain of the yaw channel, dimensionless; its place in the control law depends on "
            "the flight model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Gain from the control command to the thrust-vector deflection, dimensionless; jet engines only. "
            "Exact law depends on the flight model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Gain of the constant-speed propeller's governor, which sets the blade pitch to hold the RPM; "
            "dimensionless. Propeller engines only."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Drag the extended landing gear adds, as a factor or coefficient (dimensionless); its exact use "
            "depends on the flight model."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "Rolling-friction coefficient of the wheels on the ground, dimensionless."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Braking strength of the wheels with full brakes; no unit given (a friction coefficient if "
            "dimensionless). Meaning depends on the gear model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Peak tyre friction coefficient before the wheels slide, dimensionless; presumably the static "
            "counterpart of Wheels Sliding Friction."),
        QT_TRANSLATE_NOOP("Catalogue", "Friction coefficient of a sliding (skidding) tyre, dimensionless."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Breakout velocity of the wheels: presumably the slip speed at which static friction gives way; "
            "no unit given. Meaning depends on the gear model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Skid velocity of the wheels: presumably the slip speed above which the tyres skid; no unit "
            "given. Meaning depends on the gear model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Angle of attack at which the wing gives no lift; no unit given (presumably rad). Slightly "
            "negative for a cambered wing."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Largest steering angle of the nose wheel; no unit given (presumably rad like the other "
            "limits)."),
        QT_TRANSLATE_NOOP("Catalogue", "True: the landing gear is fixed and does not retract."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "True: the jet engine's thrust can be vectored (a deflecting nozzle)."),
        QT_TRANSLATE_NOOP("Catalogue", "True: one rudder; false: presumably two (twin fins)."),
        QT_TRANSLATE_NOOP("Catalogue", "True: the aircraft has spoilers."),
        QT_TRANSLATE_NOOP("Catalogue", "True: the ailerons also work as flaps (flaperons)."),
        QT_TRANSLATE_NOOP(
            "Catalogue", "True: the elevators also deflect differentially for roll (tailerons)."),
        QT_TRANSLATE_NOOP("Catalogue", "True: the rudders also open outward to act as speed brakes."),
        QT_TRANSLATE_NOOP("Catalogue",
            "True: the force coefficients are given in body axes; false: presumably in wind axes (lift, "
            "drag, side force)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Position of each engine [m]: one row per engine, first engine first; the three columns are "
            "presumably x, y, z. Axes and origin not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Position of the nose (forward) wheel [m], one row; the columns are presumably x, y, z. Axes, "
            "origin and whether it is the contact point are not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Position of the right main wheel [m], one row; the columns are presumably x, y, z. Axes and "
            "origin not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Position of the left main wheel [m], one row; the columns are presumably x, y, z. Axes and "
            "origin not recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Spring stiffness of the gear struts, one row; the three columns are presumably nose, right and "
            "left gear. No unit given (lbf/ft would fit)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Damping (\"dumper\": damper) coefficient of the gear struts, one row; the three columns are "
            "presumably nose, right and left gear. No unit given."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Wing efficiency, 3x3; presumably the span-efficiency (Oswald) factor of induced drag, which is "
            "dimensionless despite the label's [lb]. Rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Afterburner (full reheat) thrust [lbf], 3x3; rows and columns presumably the flight conditions' "
            "altitudes and Mach numbers, which the model does not state."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Military (full dry, no afterburner) thrust [lbf], 3x3; rows and columns presumably the flight "
            "conditions' altitudes and Mach numbers, which the model does not state."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Idle thrust [lbf], 3x3; rows and columns presumably the flight conditions' altitudes and Mach "
            "numbers, which the model does not state."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Altitudes of the flight conditions [ft], 3x3; presumably the altitude breakpoints of the 3x3 "
            "tables, cell by cell with flightMachConditions. Which of rows and columns is which is not "
            "recorded."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Mach numbers of the flight conditions (dimensionless), 3x3; presumably the Mach breakpoints of "
            "the 3x3 tables, cell by cell with FlightHeightConditions. Rows and columns not defined by the "
            "model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Lift coefficient at zero angle of attack CL0, dimensionless; 3x3, rows and columns not defined "
            "by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Stall angle of attack, where lift peaks; no unit given (presumably rad); 3x3, rows and columns "
            "not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Lift-curve slope dCL/dalpha, presumably per rad; 3x3, rows and columns not defined by the model "
            "(presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Lift per elevator deflection CL_de, presumably per rad; 3x3, rows and columns not defined by "
            "the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Lift due to the rate of change of angle of attack CL_alphadot, presumably per c/2V-scaled rate; "
            "3x3, rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Lift due to pitch rate CL_q, presumably per c/2V-scaled rate; 3x3, rows and columns not defined "
            "by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Lift change due to the air brakes, dimensionless; 3x3, rows and columns not defined by the "
            "model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Zero-lift (parasite) drag coefficient CD0, dimensionless; 3x3, rows and columns not defined by "
            "the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Drag growth with angle of attack CD_alpha, presumably per rad; 3x3, rows and columns not "
            "defined by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Drag added by the air brakes, dimensionless; 3x3, rows and columns not defined by the model "
            "(presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Side force per sideslip angle CY_beta, presumably per rad; 3x3, rows and columns not defined by "
            "the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Side force due to roll rate CY_p, presumably per b/2V-scaled rate; 3x3, rows and columns not "
            "defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Side force due to yaw rate CY_r, presumably per b/2V-scaled rate; 3x3, rows and columns not "
            "defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Side force per rudder deflection CY_dr, presumably per rad; 3x3, rows and columns not defined "
            "by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Side force per aileron deflection CY_da, presumably per rad; 3x3, rows and columns not defined "
            "by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Side force per spoiler deflection, presumably per rad; 3x3, rows and columns not defined by the "
            "model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Side force per elevator deflection, presumably per rad; 3x3, rows and columns not defined by "
            "the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Rolling-moment (not lift) coefficient per sideslip angle Cl_beta, the dihedral effect, "
            "presumably per rad; 3x3, rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Roll damping Cl_p: rolling moment due to roll rate, presumably per b/2V-scaled rate; 3x3, rows "
            "and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Rolling moment due to yaw rate Cl_r, presumably per b/2V-scaled rate; 3x3, rows and columns not "
            "defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Rolling moment per rudder deflection Cl_dr, presumably per rad; 3x3, rows and columns not "
            "defined by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Roll control power Cl_da: rolling moment per aileron deflection, presumably per rad; 3x3, rows "
            "and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Rolling moment per spoiler deflection, presumably per rad; 3x3, rows and columns not defined by "
            "the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Rolling moment per elevator deflection, presumably for differential use (tailerons), per rad; "
            "3x3, rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Pitching-moment coefficient at zero angle of attack Cm0, dimensionless; 3x3, rows and columns "
            "not defined by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Static pitch stability Cm_alpha: pitching moment per angle of attack, presumably per rad, "
            "negative when stable; 3x3, rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Pitching moment due to the rate of change of angle of attack Cm_alphadot, presumably per "
            "c/2V-scaled rate; 3x3, rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Pitch damping Cm_q: pitching moment due to pitch rate, presumably per c/2V-scaled rate; 3x3, "
            "rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Elevator control power Cm_de: pitching moment per elevator deflection, presumably per rad; 3x3, "
            "rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Pitching-moment change due to the air brakes, dimensionless; 3x3, rows and columns not defined "
            "by the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Directional (weathercock) stability Cn_beta: yawing moment per sideslip angle, presumably per "
            "rad; 3x3, rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Yawing moment due to roll rate Cn_p, presumably per b/2V-scaled rate; 3x3, rows and columns not "
            "defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Yaw damping Cn_r: yawing moment due to yaw rate, presumably per b/2V-scaled rate; 3x3, rows and "
            "columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Rudder control power Cn_dr: yawing moment per rudder deflection, presumably per rad; 3x3, rows "
            "and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Yawing moment per aileron deflection Cn_da (adverse yaw), presumably per rad; 3x3, rows and "
            "columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Yawing moment per spoiler deflection, presumably per rad; 3x3, rows and columns not defined by "
            "the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "Yawing moment per elevator deflection, presumably per rad; 3x3, rows and columns not defined by "
            "the model (presumably the flight conditions)."),
        QT_TRANSLATE_NOOP("Catalogue",
            "A sideslip angle for spinning, no unit given (presumably rad); meaning depends on the flight "
            "model. 3x3, rows and columns not defined by the model."),
        QT_TRANSLATE_NOOP("Catalogue", "No Engine"),
        QT_TRANSLATE_NOOP("Catalogue", "Jet Engine"),
        QT_TRANSLATE_NOOP("Catalogue", "Prop Engine"),
        QT_TRANSLATE_NOOP("Catalogue", "Const Speed Prop Engine"),
        QT_TRANSLATE_NOOP("Catalogue", "Turbo Jet Engine"),
        QT_TRANSLATE_NOOP("Catalogue", "Single Engine"),
        QT_TRANSLATE_NOOP("Catalogue", "Twin Engine"),
        QT_TRANSLATE_NOOP("Catalogue", "3 Engines"),
        QT_TRANSLATE_NOOP("Catalogue", "4 Engines"),
        QT_TRANSLATE_NOOP("Catalogue", "5 Engines"),
        QT_TRANSLATE_NOOP("Catalogue", "6 Engines"),
        QT_TRANSLATE_NOOP("Catalogue", "true"),
        QT_TRANSLATE_NOOP("Catalogue", "false"),
        // The derived figures' names, formulas and unit words.
        QT_TRANSLATE_NOOP("Catalogue", "Wing loading W/S"),
        QT_TRANSLATE_NOOP("Catalogue", "weightEmpty / wingArea"),
        QT_TRANSLATE_NOOP("Catalogue", "lb/ft²"),
        QT_TRANSLATE_NOOP("Catalogue", "Aspect ratio b²/S"),
        QT_TRANSLATE_NOOP("Catalogue", "wingSpan² / wingArea, beside aspectRatio"),
        QT_TRANSLATE_NOOP("Catalogue", "CLmax at alphaStall"),
        QT_TRANSLATE_NOOP("Catalogue", "cl0 + clAlpha × alphaStall, cell by cell"),
        QT_TRANSLATE_NOOP("Catalogue", "Stall speed from CLmax"),
        QT_TRANSLATE_NOOP("Catalogue",
            "√(2 weightEmpty / (ρ wingArea CLmax)), ρ = 0.0023769 slug/ft³ (sea level), "
            "beside stallSpeed"),
        QT_TRANSLATE_NOOP("Catalogue", "knots"),
        QT_TRANSLATE_NOOP("Catalogue", "Static margin"),
        QT_TRANSLATE_NOOP("Catalogue", "−cmAlpha / clAlpha, in mean chords"),
        QT_TRANSLATE_NOOP("Catalogue", "chords"),
        QT_TRANSLATE_NOOP("Catalogue", "Power loading W/P"),
        QT_TRANSLATE_NOOP(
            "Catalogue", "weightEmpty / (maxEnginePower × engines), the power presumably per engine"),
        QT_TRANSLATE_NOOP("Catalogue", "lb/hp"),
        QT_TRANSLATE_NOOP("Catalogue", "Thrust loading T/W"),
        QT_TRANSLATE_NOOP("Catalogue",
            "largest cell of milThrustLookUpTable × engines / weightEmpty, the thrust presumably per engine"),
        QT_TRANSLATE_NOOP("Catalogue", "Span loading W/b"),
        QT_TRANSLATE_NOOP("Catalogue", "weightEmpty / wingSpan"),
        QT_TRANSLATE_NOOP("Catalogue", "lb/ft"),
    };
    // Returns the English keys, not translations, so a caller that wants to show an entry passes
    // it through CatalogueText. The vector is static: it is built on the first call, later calls
    // return the same one, and the reference and the literals it points to stay valid while the
    // program runs. Building it once is harmless when the language changes, because nothing in it
    // depends on the language. The entries are pointers, so compare them by their characters; two
    // equal texts need not share an address.
    return texts;
}
