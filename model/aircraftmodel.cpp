#include "aircraftmodel.h"

#include "archive.h"

const char* const CAircraftModel::s_engineTypeNames[5] = {
    "No Engine", "Jet Engine", "Prop Engine", "Const Speed Prop Engine", "Turbo Jet Engine",
};
const int CAircraftModel::s_engineTypeValues[5] = {0, 1, 2, 3, 4};

const char* const CAircraftModel::s_numberOfEnginesNames[6] = {
    "Single Engine", "Twin Engine", "3 Engines", "4 Engines", "5 Engines", "6 Engines",
};
const int CAircraftModel::s_numberOfEnginesValues[6] = {1, 2, 3, 4, 5, 6};

namespace {

template <class Value, class Model>
std::array<CAircraftModel::Member<Value>, CAircraftModel::kMemberCount> declarationOrder(Model& m)
{
    using Member = CAircraftModel::Member<Value>;
    return {{
        Member{"wingSpan", &m.wingSpan},
        Member{"wingMeanChord", &m.wingMeanChord},
        Member{"wingArea", &m.wingArea},
        Member{"aspectRatio", &m.aspectRatio},
        Member{"propellerRadius", &m.propellerRadius},
        Member{"maxG", &m.maxG},
        Member{"minG", &m.minG},
        Member{"trimGFactor", &m.trimGFactor},
        Member{"xCG", &m.xCG},
        Member{"xCGAtMach0", &m.xCGAtMach0},
        Member{"xCGAtMach2", &m.xCGAtMach2},
        Member{"maxRollRate", &m.maxRollRate},
        Member{"maxPitchRate", &m.maxPitchRate},
        Member{"stallSpeed", &m.stallSpeed},
        Member{"landingSpeed", &m.landingSpeed},
        Member{"minimumTakeOffSpeed", &m.minimumTakeOffSpeed},
        Member{"Ix", &m.Ix},
        Member{"Iy", &m.Iy},
        Member{"Iz", &m.Iz},
        Member{"Ixz", &m.Ixz},
        Member{"weightEmpty", &m.weightEmpty},
        Member{"engineType", &m.engineType},
        Member{"numberOfEngines", &m.numberOfEngines},
        Member{"fuelFlow", &m.fuelFlow},
        Member{"engineAngularMoment", &m.engineAngularMoment},
        Member{"engineInstallAngle", &m.engineInstallAngle},
        Member{"thrustVectorAngleLimit", &m.thrustVectorAngleLimit},
        Member{"engineFlameoutHeight", &m.engineFlameoutHeight},
        Member{"maxEnginePower", &m.maxEnginePower},
        Member{"maxEngineRPM", &m.maxEngineRPM},
        Member{"vibrationPower", &m.vibrationPower},
        Member{"starterMoment", &m.starterMoment},
        Member{"numberOfEnginePistons", &m.numberOfEnginePistons},
        Member{"propellerInertia", &m.propellerInertia},
        Member{"powerAtDesignPoint", &m.powerAtDesignPoint},
        Member{"airspeedAtDesignPoint", &m.airspeedAtDesignPoint},
        Member{"rpmAtDesignPoint", &m.rpmAtDesignPoint},
        Member{"densityAtDesignPoint", &m.densityAtDesignPoint},
        Member{"minPropPitch", &m.minPropPitch},
        Member{"maxPropPitch", &m.maxPropPitch},
        Member{"elevatorLimitHigh", &m.elevatorLimitHigh},
        Member{"elevatorLimitLow", &m.elevatorLimitLow},
        Member{"aileronLimitHigh", &m.aileronLimitHigh},
        Member{"aileronLimitLow", &m.aileronLimitLow},
        Member{"rudderLimit", &m.rudderLimit},
        Member{"spoilerLimit", &m.spoilerLimit},
        Member{"flapsLimit", &m.flapsLimit},
        Member{"gearsLimit", &m.gearsLimit},
        Member{"gearsDoorsLimit", &m.gearsDoorsLimit},
        Member{"fwdGearsLimit", &m.fwdGearsLimit},
        Member{"fwdGearsDoorLimit", &m.fwdGearsDoorLimit},
        Member{"bayDoorsLimit", &m.bayDoorsLimit},
        Member{"airBrakesLimit", &m.airBrakesLimit},
        Member{"flapsLiftFactor", &m.flapsLiftFactor},
        Member{"flapsDragFactor", &m.flapsDragFactor},
        Member{"controlLag", &m.controlLag},
        Member{"pitchCmdGain", &m.pitchCmdGain},
        Member{"rollCmdGain", &m.rollCmdGain},
        Member{"yawCmdGain", &m.yawCmdGain},
        Member{"pitchRateGain", &m.pitchRateGain},
        Member{"rollRateGain", &m.rollRateGain},
        Member{"yawRateGain", &m.yawRateGain},
        Member{"pitchFwdGain", &m.pitchFwdGain},
        Member{"rollFwdGain", &m.rollFwdGain},
        Member{"yawFwdGain", &m.yawFwdGain},
        Member{"thrustVectorGain", &m.thrustVectorGain},
        Member{"constantSpeedPropellerGain", &m.constantSpeedPropellerGain},
        Member{"gearsDragFactor", &m.gearsDragFactor},
        Member{"wheelsRollingFriction", &m.wheelsRollingFriction},
        Member{"wheelsMaxBrake", &m.wheelsMaxBrake},
        Member{"wheelsMaxSlidingFriction", &m.wheelsMaxSlidingFriction},
        Member{"wheelsSlidingFriction", &m.wheelsSlidingFriction},
        Member{"wheelsVelBkOut", &m.wheelsVelBkOut},
        Member{"wheelsVelSkid", &m.wheelsVelSkid},
        Member{"alphaZeroLift", &m.alphaZeroLift},
        Member{"fwdWheelSteerLimit", &m.fwdWheelSteerLimit},
        Member{"fixedGears", &m.fixedGears},
        Member{"isThrustvector", &m.isThrustvector},
        Member{"isSingleRudder", &m.isSingleRudder},
        Member{"hasSpoiler", &m.hasSpoiler},
        Member{"isFlaperon", &m.isFlaperon},
        Member{"useElevatorsAsAilerons", &m.useElevatorsAsAilerons},
        Member{"useRuddersForSpeedBrakes", &m.useRuddersForSpeedBrakes},
        Member{"areForcesInBodyFrame", &m.areForcesInBodyFrame},
        Member{"enginePositions", &m.enginePositions},
        Member{"fwdWheelPos", &m.fwdWheelPos},
        Member{"rgtWheelPos", &m.rgtWheelPos},
        Member{"lftWheelPos", &m.lftWheelPos},
        Member{"gearsSpringCoeff", &m.gearsSpringCoeff},
        Member{"gearsDumperCoeff", &m.gearsDumperCoeff},
        Member{"wingEfficiency", &m.wingEfficiency},
        Member{"abThrustLookUpTable", &m.abThrustLookUpTable},
        Member{"milThrustLookUpTable", &m.milThrustLookUpTable},
        Member{"idlThrustLookUpTable", &m.idlThrustLookUpTable},
        Member{"FlightHeightConditions", &m.FlightHeightConditions},
        Member{"flightMachConditions", &m.flightMachConditions},
        Member{"cl0", &m.cl0},
        Member{"alphaStall", &m.alphaStall},
        Member{"clAlpha", &m.clAlpha},
        Member{"clElevators", &m.clElevators},
        Member{"clAlphaDot", &m.clAlphaDot},
        Member{"clq", &m.clq},
        Member{"clBrakes", &m.clBrakes},
        Member{"cd0", &m.cd0},
        Member{"cdAlpha", &m.cdAlpha},
        Member{"cdBrakes", &m.cdBrakes},
        Member{"cyBeta", &m.cyBeta},
        Member{"cyp", &m.cyp},
        Member{"cyr", &m.cyr},
        Member{"cyRudders", &m.cyRudders},
        Member{"cyAilerons", &m.cyAilerons},
        Member{"cySpoiler", &m.cySpoiler},
        Member{"cyElevators", &m.cyElevators},
        Member{"CLBeta", &m.CLBeta},
        Member{"cLp", &m.cLp},
        Member{"cLr", &m.cLr},
        Member{"cLRudders", &m.cLRudders},
        Member{"cLAilerons", &m.cLAilerons},
        Member{"cLSpoiler", &m.cLSpoiler},
        Member{"cLElevators", &m.cLElevators},
        Member{"cm0", &m.cm0},
        Member{"cmAlpha", &m.cmAlpha},
        Member{"cmAlphaDot", &m.cmAlphaDot},
        Member{"cmq", &m.cmq},
        Member{"cmElevators", &m.cmElevators},
        Member{"cmBrakes", &m.cmBrakes},
        Member{"cnBeta", &m.cnBeta},
        Member{"cnp", &m.cnp},
        Member{"cnr", &m.cnr},
        Member{"cnRudders", &m.cnRudders},
        Member{"cnAilerons", &m.cnAilerons},
        Member{"cnSpoiler", &m.cnSpoiler},
        Member{"cnElevators", &m.cnElevators},
        Member{"betaSpin", &m.betaSpin},
    }};
}

template <class Value, class Model>
std::array<CAircraftModel::Member<Value>, CAircraftModel::kMemberCount> fileOrder(Model& m)
{
    using Member = CAircraftModel::Member<Value>;
    return {{
        Member{"wingSpan", &m.wingSpan},
        Member{"wingMeanChord", &m.wingMeanChord},
        Member{"wingArea", &m.wingArea},
        Member{"aspectRatio", &m.aspectRatio},
        Member{"propellerRadius", &m.propellerRadius},
        Member{"maxG", &m.maxG},
        Member{"minG", &m.minG},
        Member{"trimGFactor", &m.trimGFactor},
        Member{"xCG", &m.xCG},
        Member{"xCGAtMach0", &m.xCGAtMach0},
        Member{"xCGAtMach2", &m.xCGAtMach2},
        Member{"maxRollRate", &m.maxRollRate},
        Member{"maxPitchRate", &m.maxPitchRate},
        Member{"stallSpeed", &m.stallSpeed},
        Member{"landingSpeed", &m.landingSpeed},
        Member{"minimumTakeOffSpeed", &m.minimumTakeOffSpeed},
        Member{"Ix", &m.Ix},
        Member{"Iy", &m.Iy},
        Member{"Iz", &m.Iz},
        Member{"Ixz", &m.Ixz},
        Member{"weightEmpty", &m.weightEmpty},
        Member{"wingEfficiency", &m.wingEfficiency},
        Member{"engineType", &m.engineType},
        Member{"numberOfEngines", &m.numberOfEngines},
        Member{"enginePositions", &m.enginePositions},
        Member{"fuelFlow", &m.fuelFlow},
        Member{"engineAngularMoment", &m.engineAngularMoment},
        Member{"engineInstallAngle", &m.engineInstallAngle},
        Member{"isThrustvector", &m.isThrustvector},
        Member{"thrustVectorAngleLimit", &m.thrustVectorAngleLimit},
        Member{"abThrustLookUpTable", &m.abThrustLookUpTable},
        Member{"milThrustLookUpTable", &m.milThrustLookUpTable},
        Member{"idlThrustLookUpTable", &m.idlThrustLookUpTable},
        Member{"engineFlameoutHeight", &m.engineFlameoutHeight},
        Member{"maxEnginePower", &m.maxEnginePower},
        Member{"maxEngineRPM", &m.maxEngineRPM},
        Member{"vibrationPower", &m.vibrationPower},
        Member{"starterMoment", &m.starterMoment},
        Member{"numberOfEnginePistons", &m.numberOfEnginePistons},
        Member{"propellerInertia", &m.propellerInertia},
        Member{"powerAtDesignPoint", &m.powerAtDesignPoint},
        Member{"airspeedAtDesignPoint", &m.airspeedAtDesignPoint},
        Member{"rpmAtDesignPoint", &m.rpmAtDesignPoint},
        Member{"densityAtDesignPoint", &m.densityAtDesignPoint},
        Member{"minPropPitch", &m.minPropPitch},
        Member{"maxPropPitch", &m.maxPropPitch},
        Member{"elevatorLimitHigh", &m.elevatorLimitHigh},
        Member{"elevatorLimitLow", &m.elevatorLimitLow},
        Member{"aileronLimitHigh", &m.aileronLimitHigh},
        Member{"aileronLimitLow", &m.aileronLimitLow},
        Member{"rudderLimit", &m.rudderLimit},
        Member{"spoilerLimit", &m.spoilerLimit},
        Member{"flapsLimit", &m.flapsLimit},
        Member{"gearsLimit", &m.gearsLimit},
        Member{"gearsDoorsLimit", &m.gearsDoorsLimit},
        Member{"fwdGearsLimit", &m.fwdGearsLimit},
        Member{"fwdGearsDoorLimit", &m.fwdGearsDoorLimit},
        Member{"bayDoorsLimit", &m.bayDoorsLimit},
        Member{"airBrakesLimit", &m.airBrakesLimit},
        Member{"flapsLiftFactor", &m.flapsLiftFactor},
        Member{"flapsDragFactor", &m.flapsDragFactor},
        Member{"controlLag", &m.controlLag},
        Member{"pitchCmdGain", &m.pitchCmdGain},
        Member{"rollCmdGain", &m.rollCmdGain},
        Member{"yawCmdGain", &m.yawCmdGain},
        Member{"pitchRateGain", &m.pitchRateGain},
        Member{"rollRateGain", &m.rollRateGain},
        Member{"yawRateGain", &m.yawRateGain},
        Member{"pitchFwdGain", &m.pitchFwdGain},
        Member{"rollFwdGain", &m.rollFwdGain},
        Member{"yawFwdGain", &m.yawFwdGain},
        Member{"thrustVectorGain", &m.thrustVectorGain},
        Member{"constantSpeedPropellerGain", &m.constantSpeedPropellerGain},
        Member{"hasSpoiler", &m.hasSpoiler},
        Member{"areForcesInBodyFrame", &m.areForcesInBodyFrame},
        Member{"isSingleRudder", &m.isSingleRudder},
        Member{"isFlaperon", &m.isFlaperon},
        Member{"useElevatorsAsAilerons", &m.useElevatorsAsAilerons},
        Member{"useRuddersForSpeedBrakes", &m.useRuddersForSpeedBrakes},
        Member{"fwdWheelPos", &m.fwdWheelPos},
        Member{"rgtWheelPos", &m.rgtWheelPos},
        Member{"lftWheelPos", &m.lftWheelPos},
        Member{"gearsDragFactor", &m.gearsDragFactor},
        Member{"wheelsRollingFriction", &m.wheelsRollingFriction},
        Member{"wheelsMaxBrake", &m.wheelsMaxBrake},
        Member{"wheelsMaxSlidingFriction", &m.wheelsMaxSlidingFriction},
        Member{"wheelsSlidingFriction", &m.wheelsSlidingFriction},
        Member{"wheelsVelBkOut", &m.wheelsVelBkOut},
        Member{"wheelsVelSkid", &m.wheelsVelSkid},
        Member{"gearsSpringCoeff", &m.gearsSpringCoeff},
        Member{"gearsDumperCoeff", &m.gearsDumperCoeff},
        Member{"fwdWheelSteerLimit", &m.fwdWheelSteerLimit},
        Member{"fixedGears", &m.fixedGears},
        Member{"FlightHeightConditions", &m.FlightHeightConditions},
        Member{"flightMachConditions", &m.flightMachConditions},
        Member{"alphaZeroLift", &m.alphaZeroLift},
        Member{"cl0", &m.cl0},
        Member{"alphaStall", &m.alphaStall},
        Member{"clAlpha", &m.clAlpha},
        Member{"clElevators", &m.clElevators},
        Member{"clAlphaDot", &m.clAlphaDot},
        Member{"clq", &m.clq},
        Member{"clBrakes", &m.clBrakes},
        Member{"cd0", &m.cd0},
        Member{"cdAlpha", &m.cdAlpha},
        Member{"cdBrakes", &m.cdBrakes},
        Member{"cyBeta", &m.cyBeta},
        Member{"cyp", &m.cyp},
        Member{"cyr", &m.cyr},
        Member{"cyRudders", &m.cyRudders},
        Member{"cyAilerons", &m.cyAilerons},
        Member{"cySpoiler", &m.cySpoiler},
        Member{"cyElevators", &m.cyElevators},
        Member{"betaSpin", &m.betaSpin},
        Member{"CLBeta", &m.CLBeta},
        Member{"cLp", &m.cLp},
        Member{"cLr", &m.cLr},
        Member{"cLRudders", &m.cLRudders},
        Member{"cLAilerons", &m.cLAilerons},
        Member{"cLSpoiler", &m.cLSpoiler},
        Member{"cLElevators", &m.cLElevators},
        Member{"cm0", &m.cm0},
        Member{"cmAlpha", &m.cmAlpha},
        Member{"cmAlphaDot", &m.cmAlphaDot},
        Member{"cmq", &m.cmq},
        Member{"cmElevators", &m.cmElevators},
        Member{"cmBrakes", &m.cmBrakes},
        Member{"cnBeta", &m.cnBeta},
        Member{"cnp", &m.cnp},
        Member{"cnr", &m.cnr},
        Member{"cnRudders", &m.cnRudders},
        Member{"cnAilerons", &m.cnAilerons},
        Member{"cnSpoiler", &m.cnSpoiler},
        Member{"cnElevators", &m.cnElevators},
    }};
}

} // namespace

CAircraftModel::CAircraftModel()
{
    for (CTableParam* table : {&enginePositions, &fwdWheelPos, &rgtWheelPos, &lftWheelPos,
                               &gearsSpringCoeff, &gearsDumperCoeff})
        table->Resize(3, 1);

    engineType.BindChoices(s_engineTypeNames, s_engineTypeValues, 5);
    numberOfEngines.BindChoices(s_numberOfEnginesNames, s_numberOfEnginesValues, 6);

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
            enginePositions.Resize(3, numberOfEngines.GetValue());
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
