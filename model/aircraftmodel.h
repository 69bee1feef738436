#pragma once

#include "modelmembers.h"
#include "paramvalue.h"

#include <array>
#include <optional>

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

    // A member with its name; used to walk the record generically.
    template <class Value> struct Member
    {
        const char* name;
        Value* value;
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

    CParamValue& GetMember(MemberId id);
    const CParamValue& GetMember(MemberId id) const;
    // Which member pValue is; none for a value outside this model.
    std::optional<MemberId> FindMemberId(const CParamValue* pValue) const;

    // The engine count gives the engine positions their shape: one row of
    // three cells per engine. The engines that remain keep their positions;
    // a new engine's row is 0. Run it whenever the count may have changed.
    void ShapeEnginePositions();
    // Whether this is the value ShapeEnginePositions follows.
    bool IsEngineCount(const CParamValue* pValue) const
    {
        return pValue == &numberOfEngines;
    }

    static const char* const s_engineTypeNames[5];
    static const int s_engineTypeValues[5];
    static const char* const s_numberOfEnginesNames[6];
    static const int s_numberOfEnginesValues[6];

#define SKYLOOM_DECLARE_MEMBER(Type, name, filePlace) Type name;
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_DECLARE_MEMBER)
#undef SKYLOOM_DECLARE_MEMBER
};
