/*
 * Keeps the model's members in one macro that applies a caller's three-argument macro to each row,
 * so the same list can yield different code. A user defines a row macro, expands the list with it
 * and undefines it again, as the enumeration at the end does. Until then the rows are plain
 * tokens, so the value classes must be declared only where an expansion uses the first argument.
 * The 134 rows take the file places 0 to 133 once each, but not in row order. Code that walks the
 * file must go by place, code that indexes by MemberId by row.
 */
#pragma once

// Every member of the aircraft model, written once. Each row gives the
// member's value class, its name and its place in the model file (0 first).
// The rows stand in declaration order; the class's members, the file order
// and the member ids are all derived from this list, so adding or renaming
// a member is one row here.
#define SKYLOOM_MODEL_MEMBERS(X)                   \
    X(CFloatParam, wingSpan, 0)                    \
    X(CFloatParam, wingMeanChord, 1)               \
    X(CFloatParam, wingArea, 2)                    \
    X(CFloatParam, aspectRatio, 3)                 \
    X(CFloatParam, propellerRadius, 4)             \
    X(CFloatParam, maxG, 5)                        \
    X(CFloatParam, minG, 6)                        \
    X(CFloatParam, trimGFactor, 7)                 \
    X(CFloatParam, xCG, 8)                         \
    X(CFloatParam, xCGAtMach0, 9)                  \
    X(CFloatParam, xCGAtMach2, 10)                 \
    X(CFloatParam, maxRollRate, 11)                \
    X(CFloatParam, maxPitchRate, 12)               \
    X(CFloatParam, stallSpeed, 13)                 \
    X(CFloatParam, landingSpeed, 14)               \
    X(CFloatParam, minimumTakeOffSpeed, 15)        \
    X(CFloatParam, Ix, 16)                         \
    X(CFloatParam, Iy, 17)                         \
    X(CFloatParam, Iz, 18)                         \
    X(CFloatParam, Ixz, 19)                        \
    X(CFloatParam, weightEmpty, 20)                \
    X(CEnumParam, engineType, 22)                  \
    X(CEnumParam, numberOfEngines, 23)             \
    X(CFloatParam, fuelFlow, 25)                   \
    X(CFloatParam, engineAngularMoment, 26)        \
    X(CFloatParam, engineInstallAngle, 27)         \
    X(CFloatParam, thrustVectorAngleLimit, 29)     \
    X(CFloatParam, engineFlameoutHeight, 33)       \
    X(CFloatParam, maxEnginePower, 34)             \
    X(CFloatParam, maxEngineRPM, 35)               \
    X(CFloatParam, vibrationPower, 36)             \
    X(CFloatParam, starterMoment, 37)              \
    X(CIntParam, numberOfEnginePistons, 38)        \
    X(CFloatParam, propellerInertia, 39)           \
    X(CFloatParam, powerAtDesignPoint, 40)         \
    X(CFloatParam, airspeedAtDesignPoint, 41)      \
    X(CFloatParam, rpmAtDesignPoint, 42)           \
    X(CFloatParam, densityAtDesignPoint, 43)       \
    X(CFloatParam, minPropPitch, 44)               \
    X(CFloatParam, maxPropPitch, 45)               \
    X(CFloatParam, elevatorLimitHigh, 46)          \
    X(CFloatParam, elevatorLimitLow, 47)           \
    X(CFloatParam, aileronLimitHigh, 48)           \
    X(CFloatParam, aileronLimitLow, 49)            \
    X(CFloatParam, rudderLimit, 50)                \
    X(CFloatParam, spoilerLimit, 51)               \
    X(CFloatParam, flapsLimit, 52)                 \
    X(CFloatParam, gearsLimit, 53)                 \
    X(CFloatParam, gearsDoorsLimit, 54)            \
    X(CFloatParam, fwdGearsLimit, 55)              \
    X(CFloatParam, fwdGearsDoorLimit, 56)          \
    X(CFloatParam, bayDoorsLimit, 57)              \
    X(CFloatParam, airBrakesLimit, 58)             \
    X(CFloatParam, flapsLiftFactor, 59)            \
    X(CFloatParam, flapsDragFactor, 60)            \
    X(CFloatParam, controlLag, 61)                 \
    X(CFloatParam, pitchCmdGain, 62)               \
    X(CFloatParam, rollCmdGain, 63)                \
    X(CFloatParam, yawCmdGain, 64)                 \
    X(CFloatParam, pitchRateGain, 65)              \
    X(CFloatParam, rollRateGain, 66)               \
    X(CFloatParam, yawRateGain, 67)                \
    X(CFloatParam, pitchFwdGain, 68)               \
    X(CFloatParam, rollFwdGain, 69)                \
    X(CFloatParam, yawFwdGain, 70)                 \
    X(CFloatParam, thrustVectorGain, 71)           \
    X(CFloatParam, constantSpeedPropellerGain, 72) \
    X(CFloatParam, gearsDragFactor, 82)            \
    X(CFloatParam, wheelsRollingFriction, 83)      \
    X(CFloatParam, wheelsMaxBrake, 84)             \
    X(CFloatParam, wheelsMaxSlidingFriction, 85)   \
    X(CFloatParam, wheelsSlidingFriction, 86)      \
    X(CFloatParam, wheelsVelBkOut, 87)             \
    X(CFloatParam, wheelsVelSkid, 88)              \
    X(CFloatParam, alphaZeroLift, 95)              \
    X(CFloatParam, fwdWheelSteerLimit, 91)         \
    X(CBoolParam, fixedGears, 92)                  \
    X(CBoolParam, isThrustvector, 28)              \
    X(CBoolParam, isSingleRudder, 75)              \
    X(CBoolParam, hasSpoiler, 73)                  \
    X(CBoolParam, isFlaperon, 76)                  \
    X(CBoolParam, useElevatorsAsAilerons, 77)      \
    X(CBoolParam, useRuddersForSpeedBrakes, 78)    \
    X(CBoolParam, areForcesInBodyFrame, 74)        \
    X(CTableParam, enginePositions, 24)            \
    X(CTableParam, fwdWheelPos, 79)                \
    X(CTableParam, rgtWheelPos, 80)                \
    X(CTableParam, lftWheelPos, 81)                \
    X(CTableParam, gearsSpringCoeff, 89)           \
    X(CTableParam, gearsDumperCoeff, 90)           \
    X(CTableParam, wingEfficiency, 21)             \
    X(CTableParam, abThrustLookUpTable, 30)        \
    X(CTableParam, milThrustLookUpTable, 31)       \
    X(CTableParam, idlThrustLookUpTable, 32)       \
    X(CTableParam, FlightHeightConditions, 93)     \
    X(CTableParam, flightMachConditions, 94)       \
    X(CTableParam, cl0, 96)                        \
    X(CTableParam, alphaStall, 97)                 \
    X(CTableParam, clAlpha, 98)                    \
    X(CTableParam, clElevators, 99)                \
    X(CTableParam, clAlphaDot, 100)                \
    X(CTableParam, clq, 101)                       \
    X(CTableParam, clBrakes, 102)                  \
    X(CTableParam, cd0, 103)                       \
    X(CTableParam, cdAlpha, 104)                   \
    X(CTableParam, cdBrakes, 105)                  \
    X(CTableParam, cyBeta, 106)                    \
    X(CTableParam, cyp, 107)                       \
    X(CTableParam, cyr, 108)                       \
    X(CTableParam, cyRudders, 109)                 \
    X(CTableParam, cyAilerons, 110)                \
    X(CTableParam, cySpoiler, 111)                 \
    X(CTableParam, cyElevators, 112)               \
    X(CTableParam, CLBeta, 114)                    \
    X(CTableParam, cLp, 115)                       \
    X(CTableParam, cLr, 116)                       \
    X(CTableParam, cLRudders, 117)                 \
    X(CTableParam, cLAilerons, 118)                \
    X(CTableParam, cLSpoiler, 119)                 \
    X(CTableParam, cLElevators, 120)               \
    X(CTableParam, cm0, 121)                       \
    X(CTableParam, cmAlpha, 122)                   \
    X(CTableParam, cmAlphaDot, 123)                \
    X(CTableParam, cmq, 124)                       \
    X(CTableParam, cmElevators, 125)               \
    X(CTableParam, cmBrakes, 126)                  \
    X(CTableParam, cnBeta, 127)                    \
    X(CTableParam, cnp, 128)                       \
    X(CTableParam, cnr, 129)                       \
    X(CTableParam, cnRudders, 130)                 \
    X(CTableParam, cnAilerons, 131)                \
    X(CTableParam, cnSpoiler, 132)                 \
    X(CTableParam, cnElevators, 133)               \
    X(CTableParam, betaSpin, 113)

// Names a member of CAircraftModel without a pointer to it, in declaration
// order: MemberId::wingSpan is 0.
enum class MemberId : int {
// Keeps only the name of a row and drops its class and file place, so this header needs no
// declaration of the value classes. The comma belongs to the row macro because the list puts
// nothing between its rows; the one left after the last name is allowed in an enumerator list. A
// name used in two rows fails to compile here as a repeated enumerator, but a file place used
// twice, or one left out, goes unnoticed by this expansion, so check the numbers by hand when the
// list changes.
#define SKYLOOM_MEMBER_ID(Type, name, filePlace) name,
    // The enumerators count up from 0 by row, whatever the file place says. The two agree for the
    // first 21 rows, wingSpan to weightEmpty, and part after that: engineType has the id 21 but
    // the file place 22, and betaSpin, the last row, has the id 133 but the place 113. An id must
    // therefore never be used as a file place, or the other way round. A row put in the middle
    // raises the id of every row below it by one, so a number kept from an id holds only while the
    // rows before it stay as they are.
    SKYLOOM_MODEL_MEMBERS(SKYLOOM_MEMBER_ID)
#undef SKYLOOM_MEMBER_ID
};
