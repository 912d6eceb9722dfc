/*
 * Passes requests for platform features to static host methods and returns the host's text where
 * one is asked for. If a method is missing, a call without a result simply returns, and the three
 * text queries give an empty string. SystemFeature and PlatformInterface are two entrances to one
 * set of rows and hold no state.
 */
#include "Common/Bridge/SystemFeature.h"

#include "Common/Bridge/HostCall.h"

namespace
{

using Common::HostCall;
using Common::HostMethodRow;

constexpr const char* kActivity = Common::kHostActivityClass;
constexpr const char* kText = "()Ljava/lang/String;";

const HostMethodRow kQuitAlert{kActivity, "openQuitAlert", "()V", "openQuitAlert error"};
const HostMethodRow kSubmitScore{kActivity, "submitscore", "(I)V", "submitscore error"};
const HostMethodRow kOpenRank{kActivity, "openRank", "()V", "openRank error"};
const HostMethodRow kMoreGame{kActivity, "moreGame", "()V", "moreGame error"};
const HostMethodRow kCommentApp{kActivity, "commentApp", "()V", "commentApp error"};
const HostMethodRow kPackName{kActivity, "getPackName", kText, "getPackName error"};
const HostMethodRow kChannel{kActivity, "getChannel", kText, "getChannel error"};
const HostMethodRow kVerCode{kActivity, "getVerCode", kText, "getVerCode error"};
// The only row on the SDK class instead of the activity, so share must be a static method there.
const HostMethodRow kShare{Common::kHostSdkClass, "share", "()V", "share error,function not exist"};

} // namespace

namespace Common
{

void SystemFeature::GameExit()
{
    // Runs openQuitAlert on the host; nothing here ends the program itself.
    HostCall::callVoid(kQuitAlert);
}
void SystemFeature::SubmitScore(int score)
{
    HostCall::callVoid(kSubmitScore, {score});
}
void SystemFeature::OpenRank()
{
    HostCall::callVoid(kOpenRank);
}
void SystemFeature::moreGame()
{
    HostCall::callVoid(kMoreGame);
}
void SystemFeature::gotoRate()
{
    HostCall::callVoid(kCommentApp);
}
std::string SystemFeature::getPackageName()
{
    return HostCall::callString(kPackName);
}
std::string SystemFeature::getChannelCode()
{
    return HostCall::callString(kChannel);
}
std::string SystemFeature::getVerCode()
{
    return HostCall::callString(kVerCode);
}

} // namespace Common

void PlatformInterface::gotoRate()
{
    // Same row as SystemFeature::gotoRate, so both ask the host for commentApp.
    HostCall::callVoid(kCommentApp);
}
void PlatformInterface::shareGame()
{
    HostCall::callVoid(kShare);
}
