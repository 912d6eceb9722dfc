/*
 * Forwards analytics events to the host, with one constant row for each host method. A function
 * packs its arguments in the order of the row's JNI signature and returns nothing, so a caller
 * never learns whether the host had the method. Counted values and plain texts share commitEvent,
 * while a level's result chooses between two rows. No state is kept here, and no call depends on
 * an earlier one.
 */
#include "Common/Bridge/StatisticsIntegration.h"

#include "Common/Bridge/HostCall.h"

#include <cstdio>

namespace Common
{

namespace
{

constexpr const char* kActivity = kHostActivityClass;
constexpr const char* kNameVersion = "(Ljava/lang/String;I)V";
constexpr const char* kTwoInts = "(II)V";
constexpr const char* kThreeInts = "(III)V";

// A missing method in this row is reported through the error log; the rows below that name no log
// target write to the console instead.
const HostMethodRow kStartPage{kActivity, "startPage", kNameVersion, "startPage error", HostLog::Error};
const HostMethodRow kEndPage{kActivity, "endPage", kNameVersion, "endPage error", HostLog::Error};
const HostMethodRow kCountEvent{kActivity, "countEvent", kNameVersion, "countEvent error", HostLog::Error};
const HostMethodRow kButtonEvent{kActivity, "buttonEvent", kNameVersion, "buttonEvent error", HostLog::Error};
// Z is the JNI boolean, so the flag must be passed as a bool in third place, between value and
// version.
const HostMethodRow kCommitEvent{kActivity, "commitEvent", "(Ljava/lang/String;Ljava/lang/String;ZI)V",
                                 "commitEvent error", HostLog::Error};
const HostMethodRow kStartLevel{kActivity, "startLevel", kTwoInts, "startlevel error", HostLog::Error};
const HostMethodRow kFinishLevel{kActivity, "finishLevel", kTwoInts, "finishLevel error", HostLog::Error};
const HostMethodRow kFailLevel{kActivity, "failLevel", kTwoInts, "failLevel error", HostLog::Error};
const HostMethodRow kLevelStar{kActivity, "levelStar", kThreeInts, "levelStar error"};
const HostMethodRow kAppUpdate{kActivity, "appUpdate", kTwoInts, "appUpdate error"};
const HostMethodRow kQuitLevel{kActivity, "quitLevel", kTwoInts, "quitLevel error"};
const HostMethodRow kFinishTime{kActivity, "finishTime", kThreeInts, "finishTime error"};
const HostMethodRow kPayProduct{kActivity, "payProduct", kThreeInts, "payProduct error"};
const HostMethodRow kUseGold{kActivity, "useGold", kThreeInts, "useGold error"};
const HostMethodRow kFailTime{kActivity, "failTime", kThreeInts, "failTime error"};
const HostMethodRow kQuitTime{kActivity, "quitTime", kThreeInts, "quitTime error"};
const HostMethodRow kExchangeCode{kActivity, "exchangeCode", "(Ljava/lang/String;)V", "exchangeCode error",
                                  HostLog::Error};

} // namespace

void StatisticsIntegration::SceneEnter(const std::string& name, int version)
{
    // The braces build the argument vector, name first and version second, as kNameVersion
    // demands.
    HostCall::callVoid(kStartPage, {name, version});
}

void StatisticsIntegration::SceneExit(const std::string& name, int version)
{
    HostCall::callVoid(kEndPage, {name, version});
}

void StatisticsIntegration::CountStatistics(const std::string& name, int version)
{
    HostCall::callVoid(kCountEvent, {name, version});
}

void StatisticsIntegration::ButtonClickStatistics(const std::string& name, int version)
{
    HostCall::callVoid(kButtonEvent, {name, version});
}

// The host tells counted values (true) from plain texts (false) by the flag.
void StatisticsIntegration::CalcStatistics(const std::string& name, const std::string& value, int version)
{
    HostCall::callVoid(kCommitEvent, {name, value, true, version});
}

void StatisticsIntegration::CalcStatistics(const std::string& name, int value, int version)
{
    // Room for the longest int, -2147483648, which takes 11 characters and a closing zero. The
    // text then goes through the string overload, so 42 is sent as "42" with the flag true.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    CalcStatistics(name, std::string(text), version);
}

void StatisticsIntegration::CalcStatisticsStr(const std::string& name, const std::string& value, int version)
{
    // Same host method as CalcStatistics; only the flag differs.
    HostCall::callVoid(kCommitEvent, {name, value, false, version});
}

void StatisticsIntegration::LevelStart(int level, int version)
{
    HostCall::callVoid(kStartLevel, {level, version});
}

void StatisticsIntegration::LevelOver(int level, bool won, int version)
{
    // LevelOver(12, false, 3) calls failLevel with 12 and 3; with true the same pair goes to
    // finishLevel.
    HostCall::callVoid(won ? kFinishLevel : kFailLevel, {level, version});
}

void StatisticsIntegration::LevelStar(int a, int b, int c)
{
    HostCall::callVoid(kLevelStar, {a, b, c});
}
void StatisticsIntegration::appUpdate(int result, int version)
{
    HostCall::callVoid(kAppUpdate, {result, version});
}
void StatisticsIntegration::LevelQuit(int level, int version)
{
    HostCall::callVoid(kQuitLevel, {level, version});
}
void StatisticsIntegration::FinishTime(int a, int b, int c)
{
    HostCall::callVoid(kFinishTime, {a, b, c});
}
void StatisticsIntegration::PayProduct(int a, int b, int c)
{
    HostCall::callVoid(kPayProduct, {a, b, c});
}
void StatisticsIntegration::UseGold(int a, int b, int c)
{
    HostCall::callVoid(kUseGold, {a, b, c});
}
void StatisticsIntegration::FailTime(int a, int b, int c)
{
    HostCall::callVoid(kFailTime, {a, b, c});
}
void StatisticsIntegration::QuitTime(int a, int b, int c)
{
    HostCall::callVoid(kQuitTime, {a, b, c});
}
void StatisticsIntegration::PromoCode(const std::string& code)
{
    // Sends the code alone; this row's signature has no int for a version.
    HostCall::callVoid(kExchangeCode, {code});
}

} // namespace Common
