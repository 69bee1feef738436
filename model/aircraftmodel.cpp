/*
 * Expands the one member list into compile-time tables of file places, names and kinds, and into
 * arrays that pair a given model's members with their names and ids. Everything is indexed by
 * declaration index, and the code relies on a MemberId having that same number. Serialize walks
 * the members by file place, with one loop for storing and loading; lookups go by id through a
 * generated switch or by name through a sorted table. The engine count gives the engine positions
 * their rows, so it has to be set first.
 */
#include "aircraftmodel.h"

#include "archive.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

const char* const CAircraftModel::s_engineTypeNames[5] = {
    "No Engine",
    "Jet Engine",
    "Prop Engine",
    "Const Speed Prop Engine",
    "Turbo Jet Engine",
};
const int CAircraftModel::s_engineTypeValues[5] = { 0, 1, 2, 3, 4 };

const char* const CAircraftModel::s_numberOfEnginesNames[6] = {
    "Single Engine",
    "Twin Engine",
    "3 Engines",
    "4 Engines",
    "5 Engines",
    "6 Engines",
};
// Pairs by position with the names above. The values start at 1, so choice 0 is one engine and a
// choice's index is not its engine count.
const int CAircraftModel::s_numberOfEnginesValues[6] = { 1, 2, 3, 4, 5, 6 };

namespace {

constexpr int kCount = CAircraftModel::kMemberCount;

// Each member's place in the file, by declaration index.
constexpr std::array<int, kCount> kFilePlaces = {
#define SKYLOOM_FILE_PLACE(Type, name, filePlace) filePlace,
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_FILE_PLACE)
#undef SKYLOOM_FILE_PLACE
};

// Every place of the file, 0 to kCount - 1, is claimed by exactly one member.
constexpr bool claimsEveryPlaceOnce(const std::array<int, kCount>& places)
{
    std::array<int, kCount> claims {};
    for (int place : places) {
        // Checked before the place is used as an index below.
        if (place < 0 || place >= kCount)
            return false;
        ++claims[place];
    }
    // With three members, places 0, 2, 2 give the counts 1, 0, 2 and are refused.
    for (int count : claims) {
        if (count != 1)
            return false;
    }
    return true;
}

static_assert(claimsEveryPlaceOnce(kFilePlaces), "every member needs a place of its own in the file");

// The declaration index of the member at each place of the file.
constexpr std::array<int, kCount> kFileOrder = [] {
    // The inverse of kFilePlaces: a member with index 5 and file place 2 gives order[2] = 5. The
    // assertion above guarantees that each slot is written once.
    std::array<int, kCount> order {};
    for (int member = 0; member < kCount; ++member)
        order[kFilePlaces[member]] = member;
    return order;
}();

// The views cover string literals, so their data() ends in a null character; MemberName relies on
// that.
constexpr std::array<std::string_view, kCount> kNames = {
#define SKYLOOM_MEMBER_NAME(Type, name, filePlace) #name,
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_MEMBER_NAME)
#undef SKYLOOM_MEMBER_NAME
};

// The kind each value class is made with.
constexpr ParamKind kindOf(const CFloatParam*)
{
    return PARAM_FLOAT;
}
constexpr ParamKind kindOf(const CBoolParam*)
{
    return PARAM_BOOL;
}
constexpr ParamKind kindOf(const CTableParam*)
{
    return PARAM_TABLE;
}
constexpr ParamKind kindOf(const CEnumParam*)
{
    return PARAM_ENUM;
}
constexpr ParamKind kindOf(const CIntParam*)
{
    return PARAM_INT;
}

// The null pointer only selects the overload by its type and is never dereferenced. A member type
// that fits no overload does not compile.
constexpr std::array<ParamKind, kCount> kKinds = {
#define SKYLOOM_MEMBER_KIND(Type, name, filePlace) kindOf(static_cast<const Type*>(nullptr)),
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_MEMBER_KIND)
#undef SKYLOOM_MEMBER_KIND
};

// The ids sorted by name, for a lookup in log n.
constexpr std::array<MemberId, kCount> kByName = [] {
    std::array<MemberId, kCount> ids {};
    for (int i = 0; i < kCount; ++i)
        ids[i] = static_cast<MemberId>(i);
    // FindMember's binary search must compare names the same way as this sort.
    std::sort(ids.begin(), ids.end(),
        [](MemberId a, MemberId b) { return kNames[std::size_t(a)] < kNames[std::size_t(b)]; });
    return ids;
}();

constexpr bool namesAreUnique()
{
    // Equal names are neighbours once sorted, so comparing each with the one before is enough.
    for (std::size_t i = 1; i < kByName.size(); ++i) {
        if (kNames[std::size_t(kByName[i - 1])] == kNames[std::size_t(kByName[i])])
            return false;
    }
    return true;
}

static_assert(namesAreUnique(), "a name must find one member");

// Model is deduced as const or not, so one body serves both kinds of list. The entries point into
// m and are valid only while it lives.
template <class Value, class Model>
std::array<CAircraftModel::Member<Value>, kCount> declarationOrder(Model& m)
{
    using Member = CAircraftModel::Member<Value>;
    return { {
#define SKYLOOM_MEMBER_ENTRY(Type, name, filePlace) Member { #name, &m.name, MemberId::name },
        SKYLOOM_MODEL_MEMBERS(SKYLOOM_MEMBER_ENTRY)
#undef SKYLOOM_MEMBER_ENTRY
    } };
}

template <class Value, class Model> std::array<CAircraftModel::Member<Value>, kCount> fileOrder(Model& m)
{
    const auto members = declarationOrder<Value>(m);
    std::array<CAircraftModel::Member<Value>, kCount> ordered;
    for (int place = 0; place < kCount; ++place)
        ordered[place] = members[kFileOrder[place]];
    return ordered;
}

} // namespace

CAircraftModel::CAircraftModel()
{
    engineType.BindChoices(s_engineTypeNames, s_engineTypeValues, 5);
    numberOfEngines.BindChoices(s_numberOfEnginesNames, s_numberOfEnginesValues, 6);

    ShapeEnginePositions();
    for (CTableParam* table :
        { &fwdWheelPos, &rgtWheelPos, &lftWheelPos, &gearsSpringCoeff, &gearsDumperCoeff })
        table->Resize(3, 1);

    // Every other table is 3 x 3.
    for (const Member<CParamValue>& member : Members()) {
        if (member.value->GetKind() != PARAM_TABLE)
            continue;
        auto* table = static_cast<CTableParam*>(member.value);
        // Tables that already have rows keep their shape, so one that needs another size must get
        // it before this loop.
        if (table->GetDimension(1) == 0)
            table->Resize(3, 3);
    }
}

// The engine count needs an earlier file place than the engine positions, or a load would shape
// them by the old count. A load that throws is not rolled back here.
void CAircraftModel::Serialize(CArchive& ar)
{
    for (const Member<CParamValue>& member : MembersInFileOrder()) {
        // The positions store no shape: the engine count read just before
        // them says how many rows follow.
        if (member.id == MemberId::enginePositions && ar.IsLoading())
            ShapeEnginePositions();
        // Set before the read, so that an end-of-file error can name the member.
        ar.SetCurrentMember(member.name);
        member.value->Serialize(ar);
    }
    ar.SetCurrentMember(nullptr);
}

CAircraftModel::MemberList CAircraftModel::Members()
{
    return declarationOrder<CParamValue>(*this);
}

CAircraftModel::ConstMemberList CAircraftModel::Members() const
{
    return declarationOrder<const CParamValue>(*this);
}

CAircraftModel::MemberList CAircraftModel::MembersInFileOrder()
{
    return fileOrder<CParamValue>(*this);
}

CAircraftModel::ConstMemberList CAircraftModel::MembersInFileOrder() const
{
    return fileOrder<const CParamValue>(*this);
}

CParamValue& CAircraftModel::GetMember(MemberId id)
{
    switch (id) {
#define SKYLOOM_MEMBER_CASE(Type, name, filePlace) \
    case MemberId::name:                           \
        return name;
        SKYLOOM_MODEL_MEMBERS(SKYLOOM_MEMBER_CASE)
#undef SKYLOOM_MEMBER_CASE
    }
    throw std::out_of_range("no model member has id " + std::to_string(static_cast<int>(id)));
}

const CParamValue& CAircraftModel::GetMember(MemberId id) const
{
    // The other overload only picks a member and changes nothing, and the result is const again on
    // return.
    return const_cast<CAircraftModel*>(this)->GetMember(id);
}

void CAircraftModel::ShapeEnginePositions()
{
    const int engines = numberOfEngines.GetValue();
    // Going from 4 engines to 2 keeps rows 0 and 1; going from 2 to 4 keeps both old rows.
    const int kept = std::min(engines, enginePositions.GetDimension(1));
    std::vector<float> cells;
    for (int row = 0; row < kept; ++row) {
        for (int column = 0; column < 3; ++column)
            cells.push_back(enginePositions.GetCell(column, row));
    }
    // The kept cells were copied out first, so nothing depends on what Resize does to them. They
    // lie row by row: row 1, column 2 is cells[5].
    enginePositions.Resize(3, engines);
    for (int row = 0; row < kept; ++row) {
        for (int column = 0; column < 3; ++column)
            enginePositions.SetCell(column, row, cells[static_cast<std::size_t>(row) * 3 + column]);
    }
}

const char* MemberName(MemberId id)
{
    return IsModelMember(id) ? kNames[std::size_t(id)].data() : "";
}

std::optional<MemberId> FindMember(std::string_view name)
{
    const auto it = std::lower_bound(kByName.begin(), kByName.end(), name,
        [](MemberId id, std::string_view wanted) { return kNames[std::size_t(id)] < wanted; });
    // The search stops at the first name not less than the wanted one, which may be a different
    // name or the end.
    if (it == kByName.end() || kNames[std::size_t(*it)] != name)
        return std::nullopt;
    return *it;
}

const std::array<MemberId, kCount>& MemberIdsInFileOrder()
{
    // Static, so the returned reference stays valid for the whole program.
    static constexpr std::array<MemberId, kCount> ids = [] {
        std::array<MemberId, kCount> order {};
        for (int place = 0; place < kCount; ++place)
            order[place] = static_cast<MemberId>(kFileOrder[place]);
        return order;
    }();
    return ids;
}

ParamKind MemberKind(MemberId id)
{
    // Unlike MemberName, which answers "" for such an id, this throws, as no kind could stand for
    // "none".
    if (!IsModelMember(id))
        throw std::out_of_range("no model member has id " + std::to_string(static_cast<int>(id)));
    return kKinds[std::size_t(id)];
}
