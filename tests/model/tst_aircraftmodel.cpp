/*
 * Pins down the model's members and its file format byte by byte. The table kFileLayout states by
 * hand where each member starts, and the tests hold the model's own walks, names and stored bytes
 * against it. Several tests store a model to bytes with the fixtures, change, cut or extend those
 * bytes and load them again. The engine count matters throughout, since it sets the rows of
 * enginePositions and so moves whatever is stored after them. Qt Test calls a slot ending in _data
 * first and then runs its namesake once for each row.
 */
#include "aircraftmodel.h"
#include "archive.h"
#include "modelfixtures.h"

#include <QtTest>

#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>

using fixtures::LoadModel;
using fixtures::StoreModel;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Where each member starts in a file with one engine, in file order.
struct Placement
{
    const char* name;
    // Counted in bytes from the start of the file, with 12 bytes taken by the single position row.
    int offset;
};
// Offsets grow by the stored size of the member before: 4 bytes for a number, 1 for a flag, 12 or
// 36 for a table of 3 or 9 floats. So wingEfficiency at 84 fills 36 bytes and engineType follows
// at 120. Nothing is padded, which leaves thrustVectorAngleLimit at the odd offset 153. The last
// table starts at 1932 and ends at 1968, the size of a one-engine file. The order matters too, as
// membersByName takes a row's index for the member's place.
const Placement kFileLayout[] = {
    { "wingSpan", 0 },
    { "wingMeanChord", 4 },
    { "wingArea", 8 },
    { "aspectRatio", 12 },
    { "propellerRadius", 16 },
    { "maxG", 20 },
    { "minG", 24 },
    { "trimGFactor", 28 },
    { "xCG", 32 },
    { "xCGAtMach0", 36 },
    { "xCGAtMach2", 40 },
    { "maxRollRate", 44 },
    { "maxPitchRate", 48 },
    { "stallSpeed", 52 },
    { "landingSpeed", 56 },
    { "minimumTakeOffSpeed", 60 },
    { "Ix", 64 },
    { "Iy", 68 },
    { "Iz", 72 },
    { "Ixz", 76 },
    { "weightEmpty", 80 },
    { "wingEfficiency", 84 },
    { "engineType", 120 },
    { "numberOfEngines", 124 },
    { "enginePositions", 128 },
    { "fuelFlow", 140 },
    { "engineAngularMoment", 144 },
    { "engineInstallAngle", 148 },
    { "isThrustvector", 152 },
    { "thrustVectorAngleLimit", 153 },
    { "abThrustLookUpTable", 157 },
    { "milThrustLookUpTable", 193 },
    { "idlThrustLookUpTable", 229 },
    { "engineFlameoutHeight", 265 },
    { "maxEnginePower", 269 },
    { "maxEngineRPM", 273 },
    { "vibrationPower", 277 },
    { "starterMoment", 281 },
    { "numberOfEnginePistons", 285 },
    { "propellerInertia", 289 },
    { "powerAtDesignPoint", 293 },
    { "airspeedAtDesignPoint", 297 },
    { "rpmAtDesignPoint", 301 },
    { "densityAtDesignPoint", 305 },
    { "minPropPitch", 309 },
    { "maxPropPitch", 313 },
    { "elevatorLimitHigh", 317 },
    { "elevatorLimitLow", 321 },
    { "aileronLimitHigh", 325 },
    { "aileronLimitLow", 329 },
    { "rudderLimit", 333 },
    { "spoilerLimit", 337 },
    { "flapsLimit", 341 },
    { "gearsLimit", 345 },
    { "gearsDoorsLimit", 349 },
    { "fwdGearsLimit", 353 },
    { "fwdGearsDoorLimit", 357 },
    { "bayDoorsLimit", 361 },
    { "airBrakesLimit", 365 },
    { "flapsLiftFactor", 369 },
    { "flapsDragFactor", 373 },
    { "controlLag", 377 },
    { "pitchCmdGain", 381 },
    { "rollCmdGain", 385 },
    { "yawCmdGain", 389 },
    { "pitchRateGain", 393 },
    { "rollRateGain", 397 },
    { "yawRateGain", 401 },
    { "pitchFwdGain", 405 },
    { "rollFwdGain", 409 },
    { "yawFwdGain", 413 },
    { "thrustVectorGain", 417 },
    { "constantSpeedPropellerGain", 421 },
    { "hasSpoiler", 425 },
    { "areForcesInBodyFrame", 426 },
    { "isSingleRudder", 427 },
    { "isFlaperon", 428 },
    { "useElevatorsAsAilerons", 429 },
    { "useRuddersForSpeedBrakes", 430 },
    { "fwdWheelPos", 431 },
    { "rgtWheelPos", 443 },
    { "lftWheelPos", 455 },
    { "gearsDragFactor", 467 },
    { "wheelsRollingFriction", 471 },
    { "wheelsMaxBrake", 475 },
    { "wheelsMaxSlidingFriction", 479 },
    { "wheelsSlidingFriction", 483 },
    { "wheelsVelBkOut", 487 },
    { "wheelsVelSkid", 491 },
    { "gearsSpringCoeff", 495 },
    { "gearsDumperCoeff", 507 },
    { "fwdWheelSteerLimit", 519 },
    { "fixedGears", 523 },
    { "FlightHeightConditions", 524 },
    { "flightMachConditions", 560 },
    { "alphaZeroLift", 596 },
    { "cl0", 600 },
    { "alphaStall", 636 },
    { "clAlpha", 672 },
    { "clElevators", 708 },
    { "clAlphaDot", 744 },
    { "clq", 780 },
    { "clBrakes", 816 },
    { "cd0", 852 },
    { "cdAlpha", 888 },
    { "cdBrakes", 924 },
    { "cyBeta", 960 },
    { "cyp", 996 },
    { "cyr", 1032 },
    { "cyRudders", 1068 },
    { "cyAilerons", 1104 },
    { "cySpoiler", 1140 },
    { "cyElevators", 1176 },
    { "betaSpin", 1212 },
    { "CLBeta", 1248 },
    { "cLp", 1284 },
    { "cLr", 1320 },
    { "cLRudders", 1356 },
    { "cLAilerons", 1392 },
    { "cLSpoiler", 1428 },
    { "cLElevators", 1464 },
    { "cm0", 1500 },
    { "cmAlpha", 1536 },
    { "cmAlphaDot", 1572 },
    { "cmq", 1608 },
    { "cmElevators", 1644 },
    { "cmBrakes", 1680 },
    { "cnBeta", 1716 },
    { "cnp", 1752 },
    { "cnr", 1788 },
    { "cnRudders", 1824 },
    { "cnAilerons", 1860 },
    { "cnSpoiler", 1896 },
    { "cnElevators", 1932 },
};

// Hands back a pointer into the model itself, so writing through it changes the model. An unknown
// name gives null, which memberOffsets checks for before using it.
CParamValue* memberNamed(CAircraftModel& model, const std::string& name)
{
    for (const auto& member : model.Members())
        if (name == member.name)
            return member.value;
    return nullptr;
}

// Bytes a member takes in the file, worked out from its kind rather than by storing it. A table
// counts 4 bytes a cell in its present shape, so enginePositions must be resized first: 3 by 6
// cells give 72 bytes.
int storedSize(const CParamValue& value)
{
    switch (value.GetKind()) {
    case PARAM_BOOL:
        return 1;
    case PARAM_TABLE: {
        const auto& table = static_cast<const CTableParam&>(value);
        return 4 * table.GetDimension(0) * table.GetDimension(1);
    }
    // Floats, integers and enumerations alike are stored in 4 bytes.
    default:
        return 4;
    }
}

// Gives every byte of a member's stored form a non-zero value.
void markMember(CAircraftModel& model, CParamValue* value)
{
    // The bytes 3F, 11, 22 and 33 are all non-zero, so each differs from the zero a new model
    // stores there. Together they form an ordinary number, about 0.57, and not a NaN.
    const float marker = std::bit_cast<float>(quint32(0x3F112233));
    switch (value->GetKind()) {
    case PARAM_FLOAT:
        static_cast<CFloatParam*>(value)->SetValue(marker);
        break;
    case PARAM_BOOL:
        static_cast<CBoolParam*>(value)->SetValue(0xAB);
        break;
    case PARAM_INT:
        static_cast<CIntParam*>(value)->SetValue(0x01020304);
        break;
    case PARAM_ENUM:
        // The engine count cannot change here without moving everything after it.
        if (value == &model.engineType)
            model.engineType.SetValue(4);
        break;
    case PARAM_TABLE: {
        auto* table = static_cast<CTableParam*>(value);
        // Dimension 0 is the columns and dimension 1 the rows, and SetCell takes the column first.
        for (int r = 0; r < table->GetDimension(1); ++r)
            for (int c = 0; c < table->GetDimension(0); ++c)
                table->SetCell(c, r, marker);
        break;
    }
    }
}

// The count and the table's shape are set by separate calls, because setting the count alone
// leaves the rows as they were. With both in step the file has 1968 + 12 * (engines - 1) bytes, so
// 1992 for three engines.
Bytes newModelFile(int engines)
{
    CAircraftModel model;
    model.numberOfEngines.SetValue(engines);
    model.enginePositions.Resize(3, engines);
    return StoreModel(model);
}

} // namespace

// The slots run in the order declared, each on models of its own, so no test depends on what
// another left behind.
class TestAircraftModel : public QObject
{
    Q_OBJECT

private slots:
    void newModel();
    void memberKinds();
    void membersByName_data();
    void membersByName();
    void refusedNames_data();
    void refusedNames();
    void engineCountIsOneMember();

    void goldenFiles_data();
    void goldenFiles();
    void memberOffsets_data();
    void memberOffsets();

    void roundTripKeepsEveryByte_data();
    void roundTripKeepsEveryByte();
    void everyPrefixIsEndOfFile();
    void extraBytesAreIgnored();
    void unknownEngineTypeReadsOn();
    void engineCountDecidesPositionRows();
};

// What a fresh model holds before anything is loaded. The selected index counts from 0 while the
// engine count starts at 1, so index 5 stands for six engines.
void TestAircraftModel::newModel()
{
    CAircraftModel model;
    QCOMPARE(model.engineType.GetValue(), 0);
    QCOMPARE(QByteArray(model.engineType.GetText()), QByteArray("No Engine"));
    QCOMPARE(model.engineType.GetChoiceCount(), 5);
    QCOMPARE(QByteArray(model.engineType.GetChoiceName(3)), QByteArray("Const Speed Prop Engine"));
    QCOMPARE(model.numberOfEngines.GetValue(), 1);
    QCOMPARE(model.numberOfEngines.GetSelectedIndex(), 0);
    QCOMPARE(QByteArray(model.numberOfEngines.GetText()), QByteArray("Single Engine"));
    QCOMPARE(model.numberOfEngines.GetChoiceCount(), 6);
    QCOMPARE(model.numberOfEngines.GetChoiceValue(5), 6);
    QCOMPARE(model.numberOfEnginePistons.GetValue(), 0);

    // Setting the count alone leaves the positions as they are.
    model.enginePositions.SetCell(0, 0, 3.0f);
    model.numberOfEngines.SetValue(4);
    QCOMPARE(model.enginePositions.GetDimension(1), 1);
    QCOMPARE(model.enginePositions.GetCell(0, 0), 3.0f);
}

// Sets collect names and object addresses, so a name or object listed twice would leave them short
// of 134. The kinds must add up to the same number, 73 + 1 + 2 + 8 + 50, and their stored sizes to
// a one-engine file: 76 values of four bytes are 304, 8 flags are 8, 6 small tables are 72 and 44
// large ones are 1584, in all 1968.
void TestAircraftModel::memberKinds()
{
    CAircraftModel model;
    std::map<int, int> kinds;
    std::map<std::pair<int, int>, int> shapes;
    std::set<std::string> names;
    std::set<const CParamValue*> objects;
    for (const auto& member : model.Members()) {
        names.insert(member.name);
        objects.insert(member.value);
        ++kinds[member.value->GetKind()];
        if (member.value->GetKind() == PARAM_TABLE) {
            const auto* table = static_cast<const CTableParam*>(member.value);
            ++shapes[{ table->GetDimension(0), table->GetDimension(1) }];
            // Three columns are assumed here. The shape counts below confirm it, as 6 and 44 make
            // up all 50 tables.
            for (int r = 0; r < table->GetDimension(1); ++r)
                for (int c = 0; c < 3; ++c)
                    QCOMPARE(table->GetCell(c, r), 0.0f);
        }
    }
    QCOMPARE(names.size(), std::size_t(134));
    QCOMPARE(objects.size(), std::size_t(134));
    QCOMPARE(kinds[PARAM_FLOAT], 73);
    QCOMPARE(kinds[PARAM_INT], 1);
    QCOMPARE(kinds[PARAM_ENUM], 2);
    QCOMPARE(kinds[PARAM_BOOL], 8);
    QCOMPARE(kinds[PARAM_TABLE], 50);
    QCOMPARE((shapes[{ 3, 1 }]), 6);
    QCOMPARE((shapes[{ 3, 3 }]), 44);
    for (const char* small : { "enginePositions", "fwdWheelPos", "rgtWheelPos", "lftWheelPos",
             "gearsSpringCoeff", "gearsDumperCoeff" })
        QCOMPARE(static_cast<CTableParam*>(memberNamed(model, small))->GetDimension(1), 1);

    // Both walks name the same objects.
    std::set<const CParamValue*> inFileOrder;
    // The order may differ from that of Members(), so members are matched by name first and the
    // two sets of addresses compared afterwards.
    for (const auto& member : model.MembersInFileOrder()) {
        QCOMPARE(memberNamed(model, member.name), member.value);
        inFileOrder.insert(member.value);
    }
    QVERIFY(inFileOrder == objects);
}

// The place is the row's index in kFileLayout, passed on so that the test can look up the same
// index in the file-order walk.
void TestAircraftModel::membersByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("place");
    int place = 0;
    for (const Placement& p : kFileLayout)
        QTest::newRow(p.name) << QString(p.name) << place++;
}

// Every name of the file layout finds the member stored at its place, and
// the id gives the same name and the kind the value has.
void TestAircraftModel::membersByName()
{
    QFETCH(QString, name);
    QFETCH(int, place);
    // Ties the table's length to the model: a member added to one and not to the other fails here,
    // before the place is used as an index.
    QCOMPARE(int(std::size(kFileLayout)), CAircraftModel::kMemberCount);

    CAircraftModel model;
    const std::string text = name.toStdString();
    const std::optional<MemberId> id = FindMember(text);
    QVERIFY(id);
    QVERIFY(IsModelMember(*id));
    QCOMPARE(QString(MemberName(*id)), name);
    const CParamValue* value = model.MembersInFileOrder()[std::size_t(place)].value;
    QCOMPARE(&model.GetMember(*id), value);
    QCOMPARE(MemberKind(*id), value->GetKind());
    // An id doubles as an index into Members(), so that walk must stay in id order.
    QCOMPARE(model.Members()[std::size_t(*id)].id, *id);
}

// Names that come close to a real one and still must not match: the lookup is exact in case,
// length and spacing. AAA sorts before each name in the model and zzz after, which tries both ends
// should the search rely on order.
void TestAircraftModel::refusedNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("other case") << QByteArray("wingspan");
    QTest::newRow("capital first") << QByteArray("WingSpan");
    QTest::newRow("space after") << QByteArray("wingSpan ");
    QTest::newRow("space before") << QByteArray(" wingSpan");
    QTest::newRow("prefix") << QByteArray("wingSpa");
    QTest::newRow("longer") << QByteArray("wingSpann");
    QTest::newRow("with an index") << QByteArray("cd0[1]");
    QTest::newRow("a label") << QByteArray("wingSpan [ft]");
    QTest::newRow("before the first") << QByteArray("AAA");
    QTest::newRow("after the last") << QByteArray("zzz");
    // The length is given because the text holds a NUL. Compared as a C string it would end there
    // and pass for cd0.
    QTest::newRow("embedded NUL") << QByteArray("cd0\0x", 5);
}

void TestAircraftModel::refusedNames()
{
    QFETCH(QByteArray, name);
    QVERIFY(!FindMember(std::string_view(name.constData(), std::size_t(name.size()))));
}

// One member sets the engine positions' shape, and an id outside the model
// has no name.
void TestAircraftModel::engineCountIsOneMember()
{
    CAircraftModel model;
    std::vector<MemberId> counts;
    for (const auto& member : model.Members()) {
        if (IsEngineCount(member.id))
            counts.push_back(member.id);
    }
    QCOMPARE(counts.size(), std::size_t(1));
    // Compared by address: the id has to lead to the very object the model holds, not to an equal
    // one.
    QCOMPARE(&model.GetMember(counts.front()), static_cast<CParamValue*>(&model.numberOfEngines));

    // The table takes its rows from the count when ShapeEnginePositions is called, so the count is
    // set first.
    static_cast<CIntParam&>(model.GetMember(counts.front())).SetValue(4);
    model.ShapeEnginePositions();
    QCOMPARE(model.enginePositions.GetDimension(1), 4);

    // The nearest ids outside the range, one below 0 and one past the last, as valid ids run from
    // 0 to kMemberCount - 1.
    for (int outside : { -1, CAircraftModel::kMemberCount }) {
        QVERIFY(!IsModelMember(MemberId(outside)));
        QCOMPARE(MemberName(MemberId(outside)), "");
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.GetMember(MemberId(outside)));
    }
}

// Each further engine adds a row of three floats, 12 bytes, so the sizes run from 1968 to 2028.
void TestAircraftModel::goldenFiles_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<int>("size");
    for (int engines = 1; engines <= 6; ++engines)
        QTest::addRow("%d engines", engines) << engines << 1968 + 12 * (engines - 1);
}

// A new model is zero throughout but for its engine count. That is a 4-byte integer at 124 with
// the low byte first, so a count up to 6 shows in byte 124 alone and bytes 125 to 127 stay 0.
void TestAircraftModel::goldenFiles()
{
    QFETCH(int, engines);
    QFETCH(int, size);
    const Bytes bytes = newModelFile(engines);
    QCOMPARE(int(bytes.size()), size);
    for (int i = 0; i < size; ++i) {
        if (i == 124)
            QCOMPARE(int(bytes[i]), engines);
        else if (bytes[i] != 0)
            QFAIL(qPrintable(QString("byte %1 is %2, expected 0").arg(i).arg(bytes[i])));
    }
}

void TestAircraftModel::memberOffsets_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    for (int engines : { 1, 3, 6 }) {
        bool afterPositions = false;
        for (const Placement& p : kFileLayout) {
            // Members after the positions move by 12 bytes for each engine beyond the first: with
            // three engines fuelFlow goes from 140 to 164.
            const int offset = p.offset + (afterPositions ? 12 * (engines - 1) : 0);
            QTest::addRow("%s, %d engines", p.name, engines) << engines << QString(p.name) << offset;
            // Set only after the row is added, because enginePositions itself still starts at 128.
            afterPositions = afterPositions || std::strcmp(p.name, "enginePositions") == 0;
        }
    }
}

// Finds a member's place by changing that member alone. The same model is stored once untouched
// and once with the member marked, and the bytes that differ must fill exactly the range worked
// out from kFileLayout.
void TestAircraftModel::memberOffsets()
{
    QFETCH(int, engines);
    QFETCH(QString, name);
    QFETCH(int, offset);

    const Bytes baseline = newModelFile(engines);
    CAircraftModel model;
    model.numberOfEngines.SetValue(engines);
    model.enginePositions.Resize(3, engines);
    CParamValue* value = memberNamed(model, name.toStdString());
    QVERIFY(value);
    const int size = storedSize(*value);
    markMember(model, value);
    const Bytes marked = StoreModel(model);
    QCOMPARE(marked.size(), baseline.size());

    // markMember leaves the count as it is, so the two files are equal and the byte itself is
    // checked instead.
    if (value == &model.numberOfEngines) {
        QCOMPARE(int(marked[offset]), engines);
        return;
    }
    int changedInside = 0;
    for (int i = 0; i < int(marked.size()); ++i) {
        // The end is exclusive: isThrustvector at 152 with size 1 covers byte 152 only.
        const bool inside = i >= offset && i < offset + size;
        if (marked[i] != baseline[i]) {
            if (!inside)
                QFAIL(qPrintable(
                    QString("byte %1 changed, outside %2..%3").arg(i).arg(offset).arg(offset + size - 1)));
            ++changedInside;
        }
    }
    // Every byte of a marked value differs, but for the enumeration's 3 high zero bytes.
    QCOMPARE(changedInside, value->GetKind() == PARAM_ENUM ? 1 : size);
}

void TestAircraftModel::roundTripKeepsEveryByte_data()
{
    QTest::addColumn<int>("engines");
    QTest::addColumn<unsigned>("seed");
    for (int engines = 1; engines <= 6; ++engines)
        for (unsigned seed : { 1u, 77u })
            QTest::addRow("%d engines, seed %u", engines, seed) << engines << seed;
}

// Bytes are compared rather than values, as a NaN is not equal to itself and would fail a
// comparison of floats.
void TestAircraftModel::roundTripKeepsEveryByte()
{
    QFETCH(int, engines);
    QFETCH(unsigned, seed);

    CAircraftModel original;
    fixtures::FillArbitrary(original, seed, engines);
    const Bytes file = StoreModel(original);
    QCOMPARE(int(file.size()), 1968 + 12 * (engines - 1));

    CAircraftModel reopened;
    LoadModel(reopened, file);
    QCOMPARE(reopened.enginePositions.GetDimension(1), engines);
    QVERIFY(StoreModel(reopened) == file);

    // The awkward values really are in the file.
    bool sawNaN = false, sawByteAboveOne = false;
    // Without these two checks the test could pass on plain values and no longer show that NaNs
    // and odd flag bytes survive.
    for (const auto& member : reopened.Members()) {
        if (member.value->GetKind() == PARAM_FLOAT)
            sawNaN |= std::isnan(static_cast<CFloatParam*>(member.value)->GetValue());
        if (member.value->GetKind() == PARAM_BOOL)
            sawByteAboveOne |= static_cast<CBoolParam*>(member.value)->GetValue() > 1;
    }
    QVERIFY(sawNaN);
    QVERIFY(sawByteAboveOne);
}

// Cuts a two-engine file of 1980 bytes at every length from 0 to 1979. Each cut must end in the
// archive's exception, with a member named in it.
void TestAircraftModel::everyPrefixIsEndOfFile()
{
    CAircraftModel original;
    fixtures::FillArbitrary(original, 5, 2);
    const Bytes file = StoreModel(original);
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Bytes prefix(file.begin(), file.begin() + std::ptrdiff_t(length));
        CAircraftModel model;
        try {
            LoadModel(model, prefix);
            QFAIL(qPrintable(QString("a file of %1 bytes loaded without error").arg(length)));
        } catch (const CArchiveException& e) {
            QCOMPARE(e.m_cause, CArchiveException::endOfFile);
            // The offset is where the unfinished value starts, not where the file ends, so at most
            // 3 bytes can be left over. A file of 5 bytes holds wingSpan whole and fails at offset
            // 4 on wingMeanChord, with 1 byte left. In a table the offset is that of the cell.
            QVERIFY(e.m_offset <= length);
            QVERIFY(length - e.m_offset < 4);
            QVERIFY(!e.m_member.empty());
        }
    }
}

// Loading ends with the last member the engine count calls for. The 7 bytes added to the 2004 of a
// four-engine file do not reach the model, so storing it gives the shorter file back.
void TestAircraftModel::extraBytesAreIgnored()
{
    CAircraftModel original;
    fixtures::FillArbitrary(original, 9, 4);
    const Bytes file = StoreModel(original);
    Bytes longer = file;
    longer.insert(longer.end(), { 1, 2, 3, 4, 5, 6, 7 });
    CAircraftModel model;
    LoadModel(model, longer);
    QVERIFY(StoreModel(model) == file);
}

// The value 9 is outside the five choices. The type falls back to the first one and the reader
// goes on, which the bits of fuelFlow prove, since they lie further on in the file.
void TestAircraftModel::unknownEngineTypeReadsOn()
{
    Bytes file = newModelFile(1);
    file[120] = 9;
    file[140] = 0x12; // fuelFlow, right after the positions
    CAircraftModel model;
    LoadModel(model, file);
    QCOMPARE(QByteArray(model.engineType.GetText()), QByteArray("No Engine"));
    QCOMPARE(std::bit_cast<quint32>(model.fuelFlow.GetValue()), quint32(0x12));
}

void TestAircraftModel::engineCountDecidesPositionRows()
{
    Bytes file = newModelFile(1);
    // Claims three engines in a file sized for one, so 1992 bytes are needed and 1968 are there.
    file[124] = 3;
    CAircraftModel model;
    try {
        LoadModel(model, file);
        QFAIL("three engines need 24 more bytes");
    } catch (const CArchiveException& e) {
        // cnElevators moves to 1956 and gets only 3 of its 9 cells.
        QCOMPARE(e.m_offset, std::size_t(1968));
        QCOMPARE(
            QByteArray(e.what()), QByteArray("the file ends after 1968 bytes while reading cnElevators"));
    }
    // A failed load does not put the model back: the shape set before the end of the file was met
    // stays.
    QCOMPARE(model.enginePositions.GetDimension(1), 3);

    // A count that is no choice leaves the one row of a new model.
    file[124] = 7;
    // A fresh model, since the first one still has three rows from the failed load.
    CAircraftModel other;
    LoadModel(other, file);
    QCOMPARE(other.numberOfEngines.GetValue(), 1);
    QCOMPARE(other.enginePositions.GetDimension(1), 1);
}

// Runs the slots without an application object. The moc file is included below because the class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestAircraftModel)
#include "tst_aircraftmodel.moc"
