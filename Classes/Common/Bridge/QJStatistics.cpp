/*
 * Formats a level number as text and sends it to the host's start, finish or fail method.
 * QJStatistics drops the version and forwards to QJUmeng, which uses the rows and makes the call.
 */
#include "Common/Bridge/QJStatistics.h"

#include "Common/Bridge/HostCall.h"

#include <cstdio>

namespace
{

using Common::HostMethodRow;

constexpr const char* kLevelSignature = "(Ljava/lang/String;)V";
const HostMethodRow kUmengStart{Common::kHostActivityClass, "UmengStartLevel", kLevelSignature,
                                "UmengStartLevel Error"};
const HostMethodRow kUmengFinish{Common::kHostActivityClass, "UmengFinishLevel", kLevelSignature,
                                 "UmengFinishLevel Error"};
const HostMethodRow kUmengFail{Common::kHostActivityClass, "UmengFailLevel", kLevelSignature,
                               "UmengFailLevel Error"};

} // namespace

std::string QJUmeng::levelText(int level)
{
    // The number is padded to at least three digits: 7 gives Level_007 and 1234 gives Level_1234.
    // The longest int has 11 characters, so 6 + 11 and the closing zero take 18 of the 24 bytes.
    char text[24];
    std::snprintf(text, sizeof text, "Level_%03d", level);
    return text;
}

void QJUmeng::StartLevel(int level)
{
    Common::HostCall::callVoid(kUmengStart, {levelText(level)});
}
void QJUmeng::VictoryLevel(int level)
{
    Common::HostCall::callVoid(kUmengFinish, {levelText(level)});
}
void QJUmeng::DefeatLevel(int level)
{
    Common::HostCall::callVoid(kUmengFail, {levelText(level)});
}

// The version is the screens' habit; the host's level analytics do not take it.
void QJStatistics::StartLevel(int level, int)
{
    QJUmeng::StartLevel(level);
}
void QJStatistics::VictoryLevel(int level, int)
{
    QJUmeng::VictoryLevel(level);
}
void QJStatistics::DefeatLevel(int level, int)
{
    QJUmeng::DefeatLevel(level);
}
