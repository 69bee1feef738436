/*
 * Tests how a catalogue sorts the members of an aircraft model into twelve numbered sections,
 * labels them and formats their values as text. A hand-written table of member, section and label
 * is the reference: one test builds the rows for five engine types in two modes and compares
 * everything it saw with that table, another looks the same members up by id. Further tests pin
 * row counts and positions, the sections shown or editable in a mode, and input outside the
 * ranges. The last group pins the text of float, int, bool, enum and table values. Tests that need
 * a model build their own, so they share nothing but the constant table and do not depend on
 * running order.
 */
#include "sectioncatalogue.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace {

// One line of the reference table. A member added to the model needs a line here too, because the
// table's size is compared with the model's member count.
struct ExpectedBinding
{
    // Used as a string key against the names the model reports, so the spelling must match to the
    // letter: the table has "CLBeta" next to "cLp", and "FlightHeightConditions" next to
    // "flightMachConditions".
    const char* member;
    // Held as a plain int from 1 to 12, so it can be compared with a loop counter or a converted
    // ModelSection without naming the enumerators.
    int section;
    // The full text of the row, unit included. No two members may share a label;
    // everyMemberBoundByOneLabel checks this in both directions.
    const char* label;
};

// Section and label of every member, keyed by member rather than by row, so
// a label bound to the wrong member shows up.
const ExpectedBinding kBindings[] = {
    { "wingSpan", 2, "wingSpan [ft]" },
    { "wingMeanChord", 2, "wingMeanChord [ft]" },
    { "wingArea", 2, "wingArea [ft^2]" },
    { "aspectRatio", 2, "aspectRatio [N/A]" },
    { "propellerRadius", 2, "Propeller Radius [ft]" },
    { "maxG", 3, "maxG [g]" },
    { "minG", 3, "minG [g]" },
    { "trimGFactor", 3, "Trim G Factor [n/a]" },
    { "xCG", 3, "xCG [m]" },
    { "xCGAtMach0", 3, "xCG at Mach 0 [m]" },
    { "xCGAtMach2", 3, "xCG at Mach 2 [m]" },
    { "maxRollRate", 3, "Max Roll rate [rad/s]" },
    { "maxPitchRate", 3, "Max Pitch rate [rad/s]" },
    { "stallSpeed", 3, "Stall Speed [knots]" },
    { "landingSpeed", 3, "Landing Speed [knots]" },
    { "minimumTakeOffSpeed", 3, "Minimum TakeOff Speed [knots]" },
    { "Ix", 3, "Ix [slug*ft^2]" },
    { "Iy", 3, "Iy [slug*ft^2]" },
    { "Iz", 3, "Iz [slug*ft^2]" },
    { "Ixz", 3, "Ixz [slug*ft^2]" },
    { "weightEmpty", 3, "weightEmpty [lb]" },
    { "engineType", 4, "Engine Type" },
    { "numberOfEngines", 4, "Number of Engines" },
    { "fuelFlow", 4, "Fuel Flow" },
    { "engineAngularMoment", 4, "Engine Angular Moment" },
    { "engineInstallAngle", 4, "Engine Install Angle [rad]" },
    { "thrustVectorAngleLimit", 4, "Thrust Vector Angle Limit [rad]" },
    { "engineFlameoutHeight", 4, "Engine Flameout Height [ft]" },
    { "maxEnginePower", 4, "Max Engine Power [hp]" },
    { "maxEngineRPM", 4, "Max Engine RPM [RPM]" },
    { "vibrationPower", 4, "Vibration Power [hp]" },
    { "starterMoment", 4, "Starter Moment [lbf * ft]" },
    { "numberOfEnginePistons", 4, "Number Of Engine Pistons [N/A]" },
    { "propellerInertia", 4, "Propeller Inertia [slug*ft^2]" },
    { "powerAtDesignPoint", 4, "Power at Design Point [hp]" },
    { "airspeedAtDesignPoint", 4, "Airspeed at Design Point [knot]" },
    { "rpmAtDesignPoint", 4, "RPM at Design Point [RPM]" },
    { "densityAtDesignPoint", 4, "Density at Design Point []" },
    { "minPropPitch", 4, "Min Prop Pitch []" },
    { "maxPropPitch", 4, "Max Prop Pitch []" },
    { "elevatorLimitHigh", 5, "Elevator Limit High [rad]" },
    { "elevatorLimitLow", 5, "Elevator Limit Low [rad]" },
    { "aileronLimitHigh", 5, "Aileron Limit High [rad]" },
    { "aileronLimitLow", 5, "Aileron Limit Low [rad]" },
    { "rudderLimit", 5, "Rudder Limit [rad]" },
    { "spoilerLimit", 5, "Spoiler Limit [rad]" },
    { "flapsLimit", 5, "Flaps Limit [rad]" },
    { "gearsLimit", 6, "Gears Limit [rad]" },
    { "gearsDoorsLimit", 6, "Gears Doors Limit [rad]" },
    { "fwdGearsLimit", 6, "Fwd Gears Limit [rad]" },
    { "fwdGearsDoorLimit", 6, "Fwd Gears Door Limit [rad]" },
    { "bayDoorsLimit", 5, "Bay Doors Limit [rad]" },
    { "airBrakesLimit", 5, "Air Brakes Limit [rad]" },
    { "flapsLiftFactor", 5, "Flaps Lift Factor" },
    { "flapsDragFactor", 5, "Flaps Drag Factor" },
    { "controlLag", 5, "Control Lag [s]" },
    { "pitchCmdGain", 5, "Pitch Cmd Gain [rad]" },
    { "rollCmdGain", 5, "Roll Cmd Gain [rad]" },
    { "yawCmdGain", 5, "Yaw Cmd Gain [rad]" },
    { "pitchRateGain", 5, "Pitch Rate Gain [s]" },
    { "rollRateGain", 5, "Roll Rate Gain [s]" },
    { "yawRateGain", 5, "Yaw Rate Gain [s]" },
    { "pitchFwdGain", 5, "Pitch Fwd Gain [N/A]" },
    { "rollFwdGain", 5, "Roll Fwd Gain [N/A]" },
    { "yawFwdGain", 5, "Yaw Fwd Gain [N/A]" },
    { "thrustVectorGain", 5, "Thrust vector Gain [N/A]" },
    { "constantSpeedPropellerGain", 5, "Constant Speed Propeller Gain [N/A]" },
    { "gearsDragFactor", 6, "Gears Drag Factor" },
    { "wheelsRollingFriction", 6, "Wheels Rolling Friction" },
    { "wheelsMaxBrake", 6, "Wheels Max Brake" },
    { "wheelsMaxSlidingFriction", 6, "Wheels Max Sliding Friction" },
    { "wheelsSlidingFriction", 6, "Wheels Sliding Friction" },
    { "wheelsVelBkOut", 6, "Wheels Vel BkOut" },
    { "wheelsVelSkid", 6, "Wheels Vel Skid" },
    { "alphaZeroLift", 7, "alphaZeroLift" },
    { "fwdWheelSteerLimit", 6, "Fwd Wheel Steer Limit" },
    { "fixedGears", 6, "Fixed Gears ?" },
    { "isThrustvector", 4, "isThrustvector" },
    { "isSingleRudder", 5, "Is Single Rudder ?" },
    { "hasSpoiler", 5, "Has Spoiler ?" },
    { "isFlaperon", 5, "Is Flaperon ?" },
    { "useElevatorsAsAilerons", 5, "Use Elevators as Ailerons ?" },
    { "useRuddersForSpeedBrakes", 5, "Use Rudders for Speed Brakes ?" },
    { "areForcesInBodyFrame", 3, "Are Forces In Body Frame ?" },
    { "enginePositions", 4, "Engine Positions [m]" },
    { "fwdWheelPos", 6, "Fwd Wheel Pos [m]" },
    { "rgtWheelPos", 6, "Rgt Wheel Pos [m]" },
    { "lftWheelPos", 6, "Lft Wheel Pos [m]" },
    { "gearsSpringCoeff", 6, "Gears Spring Coeff" },
    { "gearsDumperCoeff", 6, "Gears Dumper Coeff" },
    { "wingEfficiency", 3, "wingEfficiency [lb]" },
    { "abThrustLookUpTable", 4, "AB Thrust LookUp Table [lbf]" },
    { "milThrustLookUpTable", 4, "MIL Thrust LookUp Table [lbf]" },
    { "idlThrustLookUpTable", 4, "IDL Thrust LookUp Table [lbf]" },
    { "FlightHeightConditions", 1, "FlightHeightConditions [ft]" },
    { "flightMachConditions", 1, "flightMachConditions" },
    { "cl0", 7, "cl0" },
    { "alphaStall", 7, "alphaStall" },
    { "clAlpha", 7, "clAlpha" },
    { "clElevators", 7, "clElevators" },
    { "clAlphaDot", 7, "clAlphaDot" },
    { "clq", 7, "clq" },
    { "clBrakes", 7, "clBrakes" },
    { "cd0", 8, "cd0" },
    { "cdAlpha", 8, "cdAlpha" },
    { "cdBrakes", 8, "cdBrakes" },
    { "cyBeta", 9, "cyBeta" },
    { "cyp", 9, "cyp" },
    { "cyr", 9, "cyr" },
    { "cyRudders", 9, "cyRudders" },
    { "cyAilerons", 9, "cyAilerons" },
    { "cySpoiler", 9, "cySpoiler" },
    { "cyElevators", 9, "cyElevators" },
    { "CLBeta", 10, "CLBeta" },
    { "cLp", 10, "cLp" },
    { "cLr", 10, "cLr" },
    { "cLRudders", 10, "cLRudders" },
    { "cLAilerons", 10, "cLAilerons" },
    { "cLSpoiler", 10, "cLSpoiler" },
    { "cLElevators", 10, "cLElevators" },
    { "cm0", 11, "cm0" },
    { "cmAlpha", 11, "cmAlpha" },
    { "cmAlphaDot", 11, "cmAlphaDot" },
    { "cmq", 11, "cmq" },
    { "cmElevators", 11, "cmElevators" },
    { "cmBrakes", 11, "cmBrakes" },
    { "cnBeta", 12, "cnBeta" },
    { "cnp", 12, "cnp" },
    { "cnr", 12, "cnr" },
    { "cnRudders", 12, "cnRudders" },
    { "cnAilerons", 12, "cnAilerons" },
    { "cnSpoiler", 12, "cnSpoiler" },
    { "cnElevators", 12, "cnElevators" },
    { "betaSpin", 9, "betaSpin" },
};

// Compares addresses, not contents: many members of a new model hold equal values, so only the
// address tells them apart. The pointer must therefore come from this same model. One that points
// into another model, or to a copied value, gives null, and callers have to handle that.
const char* memberName(CAircraftModel& model, const CParamValue* value)
{
    for (const auto& member : model.Members()) {
        if (member.value == value)
            return member.name;
    }
    return nullptr;
}

// A kind tag the list does not know.
class OddValue : public CParamValue
{
public:
    // The base class is told its kind by the constructor, so a number cast to ParamKind is enough
    // to make a value that matches none of the kinds the formatter handles.
    OddValue()
        : CParamValue(static_cast<ParamKind>(7))
    {
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name without the suffix, which then runs once per
// row. QFETCH finds a column by its name and type, so both must agree with the addColumn call in
// the matching _data slot.
class TestSectionCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void sectionNames_data();
    void sectionNames();
    void shownSections();
    void everyMemberBoundByOneLabel();
    void rowCounts_data();
    void rowCounts();
    void rowAt_data();
    void rowAt();
    void noRowsOutsideTheSections_data();
    void noRowsOutsideTheSections();
    void buildingRowsChangesNothing();
    void memberRows_data();
    void memberRows();
    void memberSections_data();
    void memberSections();
    void editableSections_data();
    void editableSections();
    void floatText_data();
    void floatText();
    void intText_data();
    void intText();
    void boolText_data();
    void boolText();
    void enumText_data();
    void enumText();
    void tableText_data();
    void tableText();
    void newModelTexts();
    void unknownKindText();
};

void TestSectionCatalogue::sectionNames_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "Flight conditions";
    QTest::newRow("2") << 2 << "Geometric data";
    QTest::newRow("3") << 3 << "Performance data";
    QTest::newRow("4") << 4 << "Engine data";
    QTest::newRow("5") << 5 << "Control surfaces data";
    QTest::newRow("6") << 6 << "Gears mechanism data";
    QTest::newRow("7") << 7 << "Lift coefficients data";
    QTest::newRow("8") << 8 << "Drag coefficients data";
    QTest::newRow("9") << 9 << "Side force coefficients data";
    QTest::newRow("10") << 10 << "Roll Moment coefficients data";
    QTest::newRow("11") << 11 << "Pitch Moment coefficients data";
    QTest::newRow("12") << 12 << "Yaw Moment coefficients data";
    // The last three rows probe just outside the valid range of 1 to 12 on both sides: 0 and -1
    // below, 13 above.
    QTest::newRow("none") << 0 << "";
    QTest::newRow("13") << 13 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestSectionCatalogue::sectionNames()
{
    QFETCH(int, section);
    QFETCH(QString, name);
    QCOMPARE(QString::fromUtf8(GetSectionName(ModelSection(section))), name);
}

void TestSectionCatalogue::shownSections()
{
    // Turns the enumerators into ints, so the expected lists can be written as section numbers.
    auto numbers = [](const std::vector<ModelSection>& sections) {
        return std::vector<int>(sections.begin(), sections.end());
    };
    // Normal mode leaves out 7, 9, 10 and 12. The extra parentheses around the vector are needed:
    // the preprocessor does not treat braces as grouping, so it would split the list at its commas
    // into extra macro arguments.
    QCOMPARE(numbers(GetShownSections(false)), (std::vector<int> { 1, 2, 3, 4, 5, 6, 8, 11 }));
    QCOMPARE(numbers(GetShownSections(true)), (std::vector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
}

// Across jet and propeller engines in both modes, every member is listed,
// always under the same label in the same section, never twice in one list.
void TestSectionCatalogue::everyMemberBoundByOneLabel()
{
    // Maps a member name to its section and label. The same type is used for what the catalogue
    // delivers, so the two maps can be compared as a whole at the end.
    std::map<std::string, std::pair<int, std::string>> expected;
    for (const ExpectedBinding& binding : kBindings)
        expected[binding.member] = { binding.section, binding.label };
    // A repeated name collapses into one map entry, so this equality fails for a duplicate line as
    // well as for a missing one. A misspelt name still passes here and is caught by the final
    // comparison.
    QCOMPARE(expected.size(), std::size_t(CAircraftModel::kMemberCount));

    // Both maps live across all ten combinations of engine type and mode, so a member that changes
    // its label or section from one combination to another is noticed.
    std::map<std::string, std::pair<int, std::string>> seen;
    std::map<std::string, std::string> memberOfLabel;
    for (int engineType : { 0, 1, 2, 3, 4 }) {
        for (bool advanceMode : { false, true }) {
            CAircraftModel model;
            model.engineType.SetValue(engineType);
            // Starts empty for each combination but spans all twelve sections, so a member listed
            // in two different sections fails just like one listed twice in the same section.
            std::map<std::string, int> inThisCase;
            // Walks all twelve sections in normal mode too. BuildSectionRows still delivers rows
            // for sections that GetShownSections leaves out of that mode; rowCounts expects 8 rows
            // for section 7 in both.
            for (int section = 1; section <= 12; ++section) {
                for (const SectionRow& row : BuildSectionRows(ModelSection(section), model, advanceMode)) {
                    const char* name = memberName(model, row.value);
                    // Has to come before the name is used as a map key, since building a
                    // std::string from a null pointer is undefined. On failure the row's label is
                    // printed, as there is no member name to show.
                    QVERIFY2(name, row.label); // bound to a member of this very model
                    QVERIFY2(++inThisCase[name] == 1, name);
                    const std::pair<int, std::string> binding { section, row.label };
                    // emplace leaves an existing entry alone, so the first sighting sets the
                    // binding and later ones are compared with it. For example, propellerRadius is
                    // first seen with engine type 2 and must come back with the same section and
                    // label for type 3.
                    const auto [it, inserted] = seen.emplace(name, binding);
                    QVERIFY2(inserted || it->second == binding, name);
                    // The reverse check: without it, two members shown under one label would each
                    // look consistent on their own.
                    const auto [labelIt, labelNew] = memberOfLabel.emplace(row.label, name);
                    QVERIFY2(labelNew || labelIt->second == name, row.label);
                }
            }
        }
    }
    // Catches what the loop cannot: a member that no combination lists, and a label or section
    // that is consistent but differs from the table.
    QCOMPARE(seen, expected);
}

void TestSectionCatalogue::rowCounts_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("engineType");
    QTest::addColumn<bool>("advanceMode");
    QTest::addColumn<int>("count");

    // One line per section with the four possible sizes. Section 4 has 24 members in kBindings; a
    // jet shows 12 and a propeller 18, so 12 + 18 - 24 = 6 rows are common to both. Section 5 has
    // 28 members but shows 27 either way, because one row swaps its member with the engine type.
    // Section 11 is the one whose size depends on the mode.
    struct Counts
    {
        int section, jetNormal, jetAdvance, propNormal, propAdvance;
    };
    const Counts counts[] = {
        { 1, 2, 2, 2, 2 },
        { 2, 4, 4, 5, 5 },
        { 3, 18, 18, 18, 18 },
        { 4, 12, 12, 18, 18 },
        { 5, 27, 27, 27, 27 },
        { 6, 18, 18, 18, 18 },
        { 7, 8, 8, 8, 8 },
        { 8, 3, 3, 3, 3 },
        { 9, 8, 8, 8, 8 },
        { 10, 7, 7, 7, 7 },
        { 11, 2, 6, 2, 6 },
        { 12, 7, 7, 7, 7 },
    };
    // Expands the 12 lines into 12 * 5 * 2 = 120 test rows.
    for (const Counts& c : counts) {
        for (int engineType : { 0, 1, 2, 3, 4 }) {
            // Types 2 and 3 are the two propeller engines. Type 0, no engine, takes the jet
            // numbers along with types 1 and 4.
            const bool propeller = engineType == 2 || engineType == 3;
            for (bool advanceMode : { false, true }) {
                const int count = propeller ? (advanceMode ? c.propAdvance : c.propNormal)
                                            : (advanceMode ? c.jetAdvance : c.jetNormal);
                // addRow builds the name from a printf-style format, giving each combination a
                // name of its own that tells which one failed.
                QTest::addRow(
                    "section %d, engine %d, %s", c.section, engineType, advanceMode ? "advance" : "normal")
                    << c.section << engineType << advanceMode << count;
            }
        }
    }
}

void TestSectionCatalogue::rowCounts()
{
    QFETCH(int, section);
    QFETCH(int, engineType);
    QFETCH(bool, advanceMode);
    QFETCH(int, count);
    CAircraftModel model;
    model.engineType.SetValue(engineType);
    // Makes sure the model took the engine type. Otherwise a row count for the wrong type could
    // pass or fail for a reason that has nothing to do with the catalogue.
    QCOMPARE(model.engineType.GetValue(), engineType);
    QCOMPARE(int(BuildSectionRows(ModelSection(section), model, advanceMode).size()), count);
}

// Picks rows where an order mistake would show: first and last rows, and the places where engine
// type or mode changes the list. Indexes count from 0, so the last of 18 rows is 17. The order of
// kBindings is not the row order; gearsLimit opens its section there but is expected at index 13.
void TestSectionCatalogue::rowAt_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("engineType");
    QTest::addColumn<bool>("advanceMode");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("member");

    QTest::newRow("flight heights first") << 1 << 0 << false << 0 << "FlightHeightConditions [ft]"
                                          << "FlightHeightConditions";
    // Index 3 is the last row for a jet, which has 4 rows here. With a propeller engine the radius
    // follows at index 4, so the rows before it keep their places.
    QTest::newRow("jet geometry ends with aspect ratio") << 2 << 0 << true << 3 << "aspectRatio [N/A]"
                                                         << "aspectRatio";
    QTest::newRow("propeller radius") << 2 << 3 << true << 4 << "Propeller Radius [ft]"
                                      << "propellerRadius";
    QTest::newRow("wing efficiency table") << 3 << 0 << true << 13 << "wingEfficiency [lb]"
                                           << "wingEfficiency";
    QTest::newRow("body frame last") << 3 << 0 << true << 17 << "Are Forces In Body Frame ?"
                                     << "areForcesInBodyFrame";
    QTest::newRow("number of engines") << 4 << 0 << true << 1 << "Number of Engines"
                                       << "numberOfEngines";
    QTest::newRow("positions") << 4 << 2 << true << 2 << "Engine Positions [m]"
                               << "enginePositions";
    QTest::newRow("flameout height") << 4 << 1 << true << 5 << "Engine Flameout Height [ft]"
                                     << "engineFlameoutHeight";
    // Rows 0 to 5 of the engine section are common to all types, and the list branches at index 6:
    // the angular moment for no engine or a jet, the maximum power for a propeller. A new common
    // row would shift everything from here on.
    QTest::newRow("no engine: jet rows") << 4 << 0 << true << 6 << "Engine Angular Moment"
                                         << "engineAngularMoment";
    QTest::newRow("no engine: idle thrust last") << 4 << 0 << true << 11 << "IDL Thrust LookUp Table [lbf]"
                                                 << "idlThrustLookUpTable";
    QTest::newRow("turbo jet: thrust vector") << 4 << 4 << false << 7 << "isThrustvector"
                                              << "isThrustvector";
    QTest::newRow("prop: power first") << 4 << 2 << true << 6 << "Max Engine Power [hp]"
                                       << "maxEnginePower";
    QTest::newRow("prop: pistons") << 4 << 2 << true << 10 << "Number Of Engine Pistons [N/A]"
                                   << "numberOfEnginePistons";
    QTest::newRow("const speed prop: max pitch last") << 4 << 3 << false << 17 << "Max Prop Pitch []"
                                                      << "maxPropPitch";
    // Index 21 holds the thrust vector gain for jets and the constant speed propeller gain for
    // propellers. One replaces the other, so the rows after it, starting with the spoiler at 22,
    // do not move.
    QTest::newRow("jet: row 21") << 5 << 1 << true << 21 << "Thrust vector Gain [N/A]"
                                 << "thrustVectorGain";
    QTest::newRow("turbo jet: row 21") << 5 << 4 << true << 21 << "Thrust vector Gain [N/A]"
                                       << "thrustVectorGain";
    QTest::newRow("prop: row 21") << 5 << 2 << true << 21 << "Constant Speed Propeller Gain [N/A]"
                                  << "constantSpeedPropellerGain";
    QTest::newRow("const speed prop: row 21")
        << 5 << 3 << false << 21 << "Constant Speed Propeller Gain [N/A]"
        << "constantSpeedPropellerGain";
    QTest::newRow("spoiler after row 21") << 5 << 0 << true << 22 << "Has Spoiler ?"
                                          << "hasSpoiler";
    QTest::newRow("gears limit") << 6 << 0 << true << 13 << "Gears Limit [rad]"
                                 << "gearsLimit";
    QTest::newRow("alpha zero lift first") << 7 << 0 << true << 0 << "alphaZeroLift"
                                           << "alphaZeroLift";
    QTest::newRow("beta spin last") << 9 << 0 << true << 7 << "betaSpin"
                                    << "betaSpin";
    // Normal mode keeps two of the six pitch rows and closes the gap: cmElevators is at index 1
    // here but at 4 in advance mode. An index therefore means nothing without the mode it was
    // taken in.
    QTest::newRow("normal pitch: cm0") << 11 << 0 << false << 0 << "cm0"
                                       << "cm0";
    QTest::newRow("normal pitch: cmElevators") << 11 << 0 << false << 1 << "cmElevators"
                                               << "cmElevators";
    QTest::newRow("advance pitch: cmAlphaDot") << 11 << 0 << true << 2 << "cmAlphaDot"
                                               << "cmAlphaDot";
    QTest::newRow("advance pitch: cmq") << 11 << 0 << true << 3 << "cmq"
                                        << "cmq";
    QTest::newRow("advance pitch: cmElevators") << 11 << 2 << true << 4 << "cmElevators"
                                                << "cmElevators";
    QTest::newRow("advance pitch: cmBrakes") << 11 << 2 << true << 5 << "cmBrakes"
                                             << "cmBrakes";
    QTest::newRow("yaw: cnElevators last") << 12 << 0 << true << 6 << "cnElevators"
                                           << "cnElevators";
}

void TestSectionCatalogue::rowAt()
{
    QFETCH(int, section);
    QFETCH(int, engineType);
    QFETCH(bool, advanceMode);
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, member);
    CAircraftModel model;
    model.engineType.SetValue(engineType);
    const std::vector<SectionRow> rows = BuildSectionRows(ModelSection(section), model, advanceMode);
    // Ends the test before the vector is indexed, since operator[] does no range check and a list
    // that is too short would be read past its end.
    QVERIFY(index < int(rows.size()));
    QCOMPARE(QString::fromUtf8(rows[index].label), label);
    // If the row points outside this model, memberName returns null, which becomes a null QString
    // and cannot equal the expected name.
    QCOMPARE(QString::fromUtf8(memberName(model, rows[index].value)), member);
}

void TestSectionCatalogue::noRowsOutsideTheSections_data()
{
    QTest::addColumn<int>("section");
    QTest::newRow("none") << int(SECTION_NONE);
    QTest::newRow("13") << 13;
    QTest::newRow("-1") << -1;
    // The two extremes catch arithmetic done ahead of a range check: section - 1 overflows for the
    // smallest int, as section + 1 does for the largest.
    QTest::newRow("min") << std::numeric_limits<int>::min();
    QTest::newRow("max") << std::numeric_limits<int>::max();
}

void TestSectionCatalogue::noRowsOutsideTheSections()
{
    QFETCH(int, section);
    CAircraftModel model;
    QVERIFY(BuildSectionRows(ModelSection(section), model, false).empty());
    QVERIFY(BuildSectionRows(ModelSection(section), model, true).empty());
}

// Sets a few members to values a new model does not have, builds the rows of all sections in both
// modes and reads the values back. The rows are thrown away, as only side effects matter here.
void TestSectionCatalogue::buildingRowsChangesNothing()
{
    CAircraftModel model;
    model.engineType.SetValue(2);
    // Four engines against a position table that still has one row. This mismatch is the point: a
    // builder that tried to bring the table in line with the count would be caught below.
    model.numberOfEngines.SetValue(4);
    model.wingSpan.SetValue(12.5f);
    model.enginePositions.SetCell(1, 0, 3.0f);
    for (int section = 1; section <= 12; ++section) {
        BuildSectionRows(ModelSection(section), model, false);
        BuildSectionRows(ModelSection(section), model, true);
    }
    QCOMPARE(model.engineType.GetValue(), 2);
    QCOMPARE(model.numberOfEngines.GetValue(), 4);
    QCOMPARE(model.wingSpan.GetValue(), 12.5f);
    // Dimension 1 is the number of table rows, one per engine, so 1 means the table kept its size
    // although the count says 4.
    QCOMPARE(model.enginePositions.GetDimension(1), 1); // not resized to the engine count
    QCOMPARE(model.enginePositions.GetCell(1, 0), 3.0f);
}

void TestSectionCatalogue::memberRows_data()
{
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("label");
    for (const ExpectedBinding& binding : kBindings) {
        // Ids are looked up by name instead of being written out as numbers, so a change in the
        // numbering of the members leaves this table valid.
        const std::optional<MemberId> member = FindMember(binding.member);
        // Must stay ahead of the dereference below, because reading an empty optional is
        // undefined.
        QVERIFY2(member, binding.member);
        QTest::newRow(binding.member) << int(*member) << binding.section << binding.label;
    }
    // Ids run from 0 to kMemberCount - 1, so the count itself is the first one past the end.
    QTest::newRow("outside the model") << CAircraftModel::kMemberCount << int(SECTION_NONE) << "";
    QTest::newRow("negative") << -1 << int(SECTION_NONE) << "";
}

// Every member's row by id, whatever the engine type and mode hide.
void TestSectionCatalogue::memberRows()
{
    QFETCH(int, member);
    QFETCH(int, section);
    QFETCH(QString, label);
    const MemberRow row = GetMemberRow(MemberId(member));
    QCOMPARE(int(row.section), section);
    QCOMPARE(QString::fromUtf8(row.label), label);
    // An id outside the model belongs to no section, so there is no list to search for it.
    if (section == SECTION_NONE)
        return;
    // Takes no model and no mode, so the list has to contain members that some engine types would
    // hide. The count below must be exactly 1: 0 means the two lookups disagree, 2 means a
    // duplicate.
    const std::vector<MemberId> listed = GetSectionMembers(row.section);
    QCOMPARE(std::count(listed.begin(), listed.end(), MemberId(member)), 1);
}

void TestSectionCatalogue::memberSections_data()
{
    QTest::addColumn<int>("engineType");
    QTest::addColumn<bool>("advanceMode");
    for (int engineType : { 0, 1, 2, 3, 4 }) {
        for (bool advanceMode : { false, true })
            QTest::addRow("engine %d, %s", engineType, advanceMode ? "advance" : "normal")
                << engineType << advanceMode;
    }
}

// The section found by id is the shown section whose rows list the member,
// and none for a member no shown row lists.
void TestSectionCatalogue::memberSections()
{
    QFETCH(int, engineType);
    QFETCH(bool, advanceMode);
    CAircraftModel model;
    model.engineType.SetValue(engineType);
    // Built from the rows themselves, as an independent answer to compare FindMemberSection with.
    // A member missing from this map is one the user would not see.
    std::map<MemberId, ModelSection> listedIn;
    // Goes through the shown sections only, unlike the tests above. In normal mode the members of
    // the lift section are therefore missing here, although BuildSectionRows could still list
    // them.
    for (ModelSection section : GetShownSections(advanceMode)) {
        for (const SectionRow& row : BuildSectionRows(section, model, advanceMode))
            listedIn.emplace(row.member, section);
    }
    // Guards against a check that passes without ever meeting a hidden member. In normal mode four
    // sections drop out with 8 + 8 + 7 + 7 = 30 members, and section 11 hides 4 more. The engine
    // type hides 14 for a jet (1 in section 2, 12 in section 4, 1 in section 5) or 7 for a
    // propeller. That gives 48 or 41 in normal mode and 14 or 7 in advance mode.
    int hidden = 0;
    for (int i = 0; i < CAircraftModel::kMemberCount; ++i) {
        const auto it = listedIn.find(MemberId(i));
        const ModelSection expected = it == listedIn.end() ? SECTION_NONE : it->second;
        hidden += expected == SECTION_NONE ? 1 : 0;
        QCOMPARE(int(FindMemberSection(MemberId(i), model, advanceMode)), int(expected));
    }
    // Normal mode hides whole sections, and every engine type some rows.
    QVERIFY(hidden > (advanceMode ? 0 : 20));
    // Advance mode shows the most, so an id past the end must give no section even there.
    QCOMPARE(FindMemberSection(MemberId(CAircraftModel::kMemberCount), model, true), SECTION_NONE);
}

void TestSectionCatalogue::editableSections_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("normal");
    QTest::addColumn<bool>("advance");
    // The one section in this table whose answer depends on the mode: it is shown in both but can
    // be edited in advance mode only.
    QTest::newRow("flight conditions") << int(SECTION_FLIGHT_CONDITIONS) << false << true;
    QTest::newRow("geometric") << int(SECTION_GEOMETRIC) << true << true;
    QTest::newRow("engine") << int(SECTION_ENGINE) << true << true;
    // Normal mode does not show this section, yet it counts as editable there. Being editable does
    // not imply being shown, so a caller needs both answers.
    QTest::newRow("lift, advance only") << int(SECTION_LIFT) << true << true;
    QTest::newRow("yaw moment, last") << int(SECTION_YAW_MOMENT) << true << true;
    QTest::newRow("the root") << int(SECTION_NONE) << false << false;
    QTest::newRow("13") << 13 << false << false;
}

void TestSectionCatalogue::editableSections()
{
    QFETCH(int, section);
    QFETCH(bool, normal);
    QFETCH(bool, advance);
    QCOMPARE(IsSectionEditable(ModelSection(section), false), normal);
    QCOMPARE(IsSectionEditable(ModelSection(section), true), advance);
}

void TestSectionCatalogue::floatText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // Every value shows as the shortest text that reads back to its bits: a
    // tiny coefficient is not zero, a large value no row of digits.
    QTest::newRow("zero") << 0.0f << "0";
    // Zero and negative zero compare equal but differ in their sign bit, so the sign has to appear
    // for the text to read back to the same bits.
    QTest::newRow("negative zero") << -0.0f << "-0";
    QTest::newRow("2.5") << 2.5f << "2.5";
    QTest::newRow("-0.25") << -0.25f << "-0.25";
    QTest::newRow("0.1") << 0.1f << "0.1";
    // No float is exactly 97.85. The text is the shortest one that leads back to the same float,
    // not the long decimal expansion of the stored value.
    QTest::newRow("nearest to 97.85") << 97.85f << "97.85";
    QTest::newRow("small coefficient") << 1.5e-7f << "1.5e-07";
    QTest::newRow("small negative") << -2.5e-9f << "-2.5e-09";
    // This row and the next three mark the switch between the two notations: plain digits from
    // 1e-4 up to below 1e7, an exponent of at least two digits outside that.
    QTest::newRow("plain from 1e-4") << 0.0001f << "0.0001";
    QTest::newRow("exponent below 1e-4") << 0.0000999f << "9.99e-05";
    QTest::newRow("plain below 1e7") << 1e6f << "1000000";
    QTest::newRow("exponent from 1e7") << 1e7f << "1e+07";
    // Nine significant digits are the most a float ever needs to read back exactly, so fixed
    // output with fewer digits would fail here.
    QTest::newRow("nine digits") << 13.6866665f << "13.6866665";
    QTest::newRow("large") << 3e20f << "3e+20";
    // The smallest positive float is about 1.4e-45, but a single digit is enough: 1e-45 is nearer
    // to it than to zero or to the next float up.
    QTest::newRow("tiny") << std::numeric_limits<float>::denorm_min() << "1e-45";
    QTest::newRow("largest") << std::numeric_limits<float>::max() << "3.4028235e+38";
    QTest::newRow("lowest") << std::numeric_limits<float>::lowest() << "-3.4028235e+38";
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << "inf";
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity() << "-inf";
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << "nan";
}

void TestSectionCatalogue::floatText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    CFloatParam param;
    param.SetValue(value);
    QCOMPARE(QString::fromStdString(FormatValueText(param)), text);
}

void TestSectionCatalogue::intText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("-3") << -3 << "-3";
    QTest::newRow("max") << std::numeric_limits<int>::max() << "2147483647";
    // Its magnitude does not fit in an int, so a formatter that negated the value before printing
    // the digits would overflow.
    QTest::newRow("min") << std::numeric_limits<int>::min() << "-2147483648";
}

void TestSectionCatalogue::intText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    CIntParam param;
    param.SetValue(value);
    QCOMPARE(QString::fromStdString(FormatValueText(param)), text);
}

void TestSectionCatalogue::boolText_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "false";
    QTest::newRow("1") << 1 << "true";
    // Any byte other than zero counts as true. The rows 2 and 255 would fail if the formatter
    // compared with 1.
    QTest::newRow("2") << 2 << "true";
    QTest::newRow("255") << 255 << "true";
}

void TestSectionCatalogue::boolText()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    CBoolParam param;
    param.SetValue(static_cast<std::uint8_t>(byte));
    QCOMPARE(QString::fromStdString(FormatValueText(param)), text);
}

void TestSectionCatalogue::enumText_data()
{
    // Chooses which of the model's two enum members the row is about, because the same number
    // reads differently: 2 is "Prop Engine" as a type and "Twin Engine" as a count.
    QTest::addColumn<bool>("engineCount");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no engine") << false << 0 << "No Engine";
    QTest::newRow("jet") << false << 1 << "Jet Engine";
    QTest::newRow("prop") << false << 2 << "Prop Engine";
    QTest::newRow("const speed prop") << false << 3 << "Const Speed Prop Engine";
    QTest::newRow("turbo jet") << false << 4 << "Turbo Jet Engine";
    // 9 is none of the five types. A new model starts with "No Engine", and the text must still
    // say so after the attempt to set 9.
    QTest::newRow("unlisted type keeps the choice") << false << 9 << "No Engine";
    QTest::newRow("one engine") << true << 1 << "Single Engine";
    QTest::newRow("two engines") << true << 2 << "Twin Engine";
    // One and two engines have words of their own, while the counts tested from three up are
    // written with the digit.
    QTest::newRow("three engines") << true << 3 << "3 Engines";
    QTest::newRow("six engines") << true << 6 << "6 Engines";
}

void TestSectionCatalogue::enumText()
{
    QFETCH(bool, engineCount);
    QFETCH(int, value);
    QFETCH(QString, text);
    CAircraftModel model;
    // A reference to the model's own member, not a copy or a parameter built by hand, because the
    // texts to choose from differ between the two members.
    CEnumParam& param = engineCount ? model.numberOfEngines : model.engineType;
    param.SetValue(value);
    QCOMPARE(QString::fromStdString(FormatValueText(param)), text);
}

void TestSectionCatalogue::tableText_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("text");
    // The names give columns by rows. A table with a single row is written with one pair of
    // braces; from two rows on, each row has its own pair inside an outer one.
    QTest::newRow("3x1") << 1 << "{1,2,3}";
    QTest::newRow("3x2") << 2 << "{{1,2,3},{4,5,6}}";
    QTest::newRow("3x3") << 3 << "{{1,2,3},{4,5,6},{7,8,-9.5}}";
}

void TestSectionCatalogue::tableText()
{
    QFETCH(int, rows);
    QFETCH(QString, text);
    CTableParam table;
    // Columns come first in Resize and SetCell alike. The cells count up along a row: column 2 of
    // row 1 gets 1 + 2 + 3 * 1 = 6, so swapped axes would change the text.
    table.Resize(3, rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 3; ++column)
            table.SetCell(column, row, float(1 + column + 3 * row));
    table.SetCell(2, 2, -9.5f);
    QCOMPARE(QString::fromStdString(FormatValueText(table)), text);
}

void TestSectionCatalogue::newModelTexts()
{
    CAircraftModel model;
    QCOMPARE(FormatValueText(model.engineType), std::string("No Engine"));
    QCOMPARE(FormatValueText(model.numberOfEngines), std::string("Single Engine"));
    // The position table starts with a row for one engine, hence the single pair of braces, while
    // cm0 starts as 3 by 3 and gets nested ones.
    QCOMPARE(FormatValueText(model.enginePositions), std::string("{0,0,0}"));
    QCOMPARE(FormatValueText(model.cm0), std::string("{{0,0,0},{0,0,0},{0,0,0}}"));
    QCOMPARE(FormatValueText(model.numberOfEnginePistons), std::string("0"));
    QCOMPARE(FormatValueText(model.fixedGears), std::string("false"));

    // Two engines: one brace group per engine, its cells in column order.
    model.enginePositions.Resize(3, 2);
    // The tens digit tells the engine and the units digit the column: row 1, column 2 holds 10 * 2
    // + 2 = 22. Walking the table the wrong way round would start with 10,20 instead of 10,11.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            model.enginePositions.SetCell(column, row, float(10 * (row + 1) + column));
    QCOMPARE(FormatValueText(model.enginePositions), std::string("{{10,11,12},{20,21,22}}"));
}

void TestSectionCatalogue::unknownKindText()
{
    // A kind the formatter does not know has to give an empty text, with no attempt to read a
    // value that this object does not have.
    QCOMPARE(FormatValueText(OddValue()), std::string());
}

// Supplies a main() that creates no application object, which is enough as long as no test needs
// an event loop or a window. The moc output is included after it because the class with Q_OBJECT
// is declared in this .cpp and the generated code needs that declaration.
QTEST_APPLESS_MAIN(TestSectionCatalogue)
#include "tst_sectioncatalogue.moc"
