#pragma once

#include "paramvalue.h"

#include <array>

// One aircraft's complete flight-model data. Members are public: the list
// binds each row to one of them, and the dialogs change them in place.
class CAircraftModel : public CObject
{
public:
    static constexpr int kMemberCount = 134;

    // A member with its name; used to walk the record generically.
    template <class Value>
    struct Member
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

    static const char* const s_engineTypeNames[5];
    static const int s_engineTypeValues[5];
    static const char* const s_numberOfEnginesNames[6];
    static const int s_numberOfEnginesValues[6];

    CFloatParam wingSpan;
    CFloatParam wingMeanChord;
    CFloatParam wingArea;
    CFloatParam aspectRatio;
    CFloatParam propellerRadius;
    CFloatParam maxG;
    CFloatParam minG;
    CFloatParam trimGFactor;
    CFloatParam xCG;
    CFloatParam xCGAtMach0;
    CFloatParam xCGAtMach2;
    CFloatParam maxRollRate;
    CFloatParam maxPitchRate;
    CFloatParam stallSpeed;
    CFloatParam landingSpeed;
    CFloatParam minimumTakeOffSpeed;
    CFloatParam Ix;
    CFloatParam Iy;
    CFloatParam Iz;
    CFloatParam Ixz;
    CFloatParam weightEmpty;
    CEnumParam engineType;
    CEnumParam numberOfEngines;
    CFloatParam fuelFlow;
    CFloatParam engineAngularMoment;
    CFloatParam engineInstallAngle;
    CFloatParam thrustVectorAngleLimit;
    CFloatParam engineFlameoutHeight;
    CFloatParam maxEnginePower;
    CFloatParam maxEngineRPM;
    CFloatParam vibrationPower;
    CFloatParam starterMoment;
    CIntParam numberOfEnginePistons;
    CFloatParam propellerInertia;
    CFloatParam powerAtDesignPoint;
    CFloatParam airspeedAtDesignPoint;
    CFloatParam rpmAtDesignPoint;
    CFloatParam densityAtDesignPoint;
    CFloatParam minPropPitch;
    CFloatParam maxPropPitch;
    CFloatParam elevatorLimitHigh;
    CFloatParam elevatorLimitLow;
    CFloatParam aileronLimitHigh;
    CFloatParam aileronLimitLow;
    CFloatParam rudderLimit;
    CFloatParam spoilerLimit;
    CFloatParam flapsLimit;
    CFloatParam gearsLimit;
    CFloatParam gearsDoorsLimit;
    CFloatParam fwdGearsLimit;
    CFloatParam fwdGearsDoorLimit;
    CFloatParam bayDoorsLimit;
    CFloatParam airBrakesLimit;
    CFloatParam flapsLiftFactor;
    CFloatParam flapsDragFactor;
    CFloatParam controlLag;
    CFloatParam pitchCmdGain;
    CFloatParam rollCmdGain;
    CFloatParam yawCmdGain;
    CFloatParam pitchRateGain;
    CFloatParam rollRateGain;
    CFloatParam yawRateGain;
    CFloatParam pitchFwdGain;
    CFloatParam rollFwdGain;
    CFloatParam yawFwdGain;
    CFloatParam thrustVectorGain;
    CFloatParam constantSpeedPropellerGain;
    CFloatParam gearsDragFactor;
    CFloatParam wheelsRollingFriction;
    CFloatParam wheelsMaxBrake;
    CFloatParam wheelsMaxSlidingFriction;
    CFloatParam wheelsSlidingFriction;
    CFloatParam wheelsVelBkOut;
    CFloatParam wheelsVelSkid;
    CFloatParam alphaZeroLift;
    CFloatParam fwdWheelSteerLimit;
    CBoolParam fixedGears;
    CBoolParam isThrustvector;
    CBoolParam isSingleRudder;
    CBoolParam hasSpoiler;
    CBoolParam isFlaperon;
    CBoolParam useElevatorsAsAilerons;
    CBoolParam useRuddersForSpeedBrakes;
    CBoolParam areForcesInBodyFrame;
    CTableParam enginePositions;
    CTableParam fwdWheelPos;
    CTableParam rgtWheelPos;
    CTableParam lftWheelPos;
    CTableParam gearsSpringCoeff;
    CTableParam gearsDumperCoeff;
    CTableParam wingEfficiency;
    CTableParam abThrustLookUpTable;
    CTableParam milThrustLookUpTable;
    CTableParam idlThrustLookUpTable;
    CTableParam FlightHeightConditions;
    CTableParam flightMachConditions;
    CTableParam cl0;
    CTableParam alphaStall;
    CTableParam clAlpha;
    CTableParam clElevators;
    CTableParam clAlphaDot;
    CTableParam clq;
    CTableParam clBrakes;
    CTableParam cd0;
    CTableParam cdAlpha;
    CTableParam cdBrakes;
    CTableParam cyBeta;
    CTableParam cyp;
    CTableParam cyr;
    CTableParam cyRudders;
    CTableParam cyAilerons;
    CTableParam cySpoiler;
    CTableParam cyElevators;
    CTableParam CLBeta;
    CTableParam cLp;
    CTableParam cLr;
    CTableParam cLRudders;
    CTableParam cLAilerons;
    CTableParam cLSpoiler;
    CTableParam cLElevators;
    CTableParam cm0;
    CTableParam cmAlpha;
    CTableParam cmAlphaDot;
    CTableParam cmq;
    CTableParam cmElevators;
    CTableParam cmBrakes;
    CTableParam cnBeta;
    CTableParam cnp;
    CTableParam cnr;
    CTableParam cnRudders;
    CTableParam cnAilerons;
    CTableParam cnSpoiler;
    CTableParam cnElevators;
    CTableParam betaSpin;
};
