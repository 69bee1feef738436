#pragma once

#include "modelmembers.h"
#include "paramvalue.h"

#include <array>
#include <optional>
#include <string_view>

// One aircraft's complete flight-model data. Members are public: the list
// binds each row to one of them, and the dialogs change them in place.
class CAircraftModel : public CObject
{
public:
    static constexpr int kMemberCount = [] {
        int count = 0;
#define SKYLOOM_COUNT_MEMBER(Type, name, filePlace) ++count;
        SKYLOOM_MODEL_MEMBERS(SKYLOOM_COUNT_MEMBER)
#undef SKYLOOM_COUNT_MEMBER
        return count;
    }();

    // A member with its name and id; used to walk the record generically.
    template <class Value> struct Member
    {
        const char* name;
        Value* value;
        MemberId id;
    };
    using MemberList = std::array<Member<CParamValue>, kMemberCount>;
    using ConstMemberList = std::array<Member<const CParamValue>, kMemberCount>;

    CAircraftModel();
    ~CAircraftModel() override = default;

    // Stores or loads every member in file order. While loading, the engine
    // positions get one row per engine before they are read.
    void Serialize(CArchive& ar) override;

    // All members in declaration order, and in the order of the file.
    MemberList Members();
    ConstMemberList Members() const;
    MemberList MembersInFileOrder();
    ConstMemberList MembersInFileOrder() const;

    // Throws std::out_of_range for an id that names no member.
    CParamValue& GetMember(MemberId id);
    const CParamValue& GetMember(MemberId id) const;

    // The engine count gives the engine positions their shape: one row of
    // three cells per engine. The engines that remain keep their positions;
    // a new engine's row is 0. Run it whenever the count may have changed
    // (IsEngineCount).
    void ShapeEnginePositions();

    static const char* const s_engineTypeNames[5];
    static const int s_engineTypeValues[5];
    static const char* const s_numberOfEnginesNames[6];
    static const int s_numberOfEnginesValues[6];

#define SKYLOOM_DECLARE_MEMBER(Type, name, filePlace) Type name;
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_DECLARE_MEMBER)
#undef SKYLOOM_DECLARE_MEMBER
};

// Whether the id names a member: ids come from outside as numbers too.
constexpr bool IsModelMember(MemberId id)
{
    return static_cast<int>(id) >= 0 && static_cast<int>(id) < CAircraftModel::kMemberCount;
}

// The member's name in the model and the file formats, as "wingSpan"; ""
// for an id that names no member.
const char* MemberName(MemberId id);
// The member of this exact name, case and all; none for any other text.
std::optional<MemberId> FindMember(std::string_view name);
// The kind of value the member holds, without a model to ask.
ParamKind MemberKind(MemberId id);
// Every id in the order the file stores the members.
const std::array<MemberId, CAircraftModel::kMemberCount>& MemberIdsInFileOrder();

// Whether the member is the engine count, whose value gives the engine
// positions their shape (CAircraftModel::ShapeEnginePositions): whoever sets
// it sets it before the positions and reshapes them.
constexpr bool IsEngineCount(MemberId id)
{
    return id == MemberId::numberOfEngines;
}
