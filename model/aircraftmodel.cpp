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
        if (place < 0 || place >= kCount)
            return false;
        ++claims[place];
    }
    for (int count : claims) {
        if (count != 1)
            return false;
    }
    return true;
}

static_assert(claimsEveryPlaceOnce(kFilePlaces), "every member needs a place of its own in the file");

// The declaration index of the member at each place of the file.
constexpr std::array<int, kCount> kFileOrder = [] {
    std::array<int, kCount> order {};
    for (int member = 0; member < kCount; ++member)
        order[kFilePlaces[member]] = member;
    return order;
}();

template <class Value, class Model>
std::array<CAircraftModel::Member<Value>, kCount> declarationOrder(Model& m)
{
    using Member = CAircraftModel::Member<Value>;
    return { {
#define SKYLOOM_MEMBER_ENTRY(Type, name, filePlace) Member { #name, &m.name },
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
        if (table->GetDimension(1) == 0)
            table->Resize(3, 3);
    }
}

void CAircraftModel::Serialize(CArchive& ar)
{
    for (const Member<CParamValue>& member : MembersInFileOrder()) {
        // The positions store no shape: the engine count read just before
        // them says how many rows follow.
        if (member.value == &enginePositions && ar.IsLoading())
            ShapeEnginePositions();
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
    return const_cast<CAircraftModel*>(this)->GetMember(id);
}

std::optional<MemberId> CAircraftModel::FindMemberId(const CParamValue* pValue) const
{
    const ConstMemberList members = Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].value == pValue)
            return static_cast<MemberId>(i);
    }
    return std::nullopt;
}

void CAircraftModel::ShapeEnginePositions()
{
    const int engines = numberOfEngines.GetValue();
    const int kept = std::min(engines, enginePositions.GetDimension(1));
    std::vector<float> cells;
    for (int row = 0; row < kept; ++row) {
        for (int column = 0; column < 3; ++column)
            cells.push_back(enginePositions.GetCell(column, row));
    }
    enginePositions.Resize(3, engines);
    for (int row = 0; row < kept; ++row) {
        for (int column = 0; column < 3; ++column)
            enginePositions.SetCell(column, row, cells[static_cast<std::size_t>(row) * 3 + column]);
    }
}
