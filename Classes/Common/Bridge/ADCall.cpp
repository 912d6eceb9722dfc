/*
 * Turns each advertising request into one static method call on the host's activity class. A
 * constant row holds the method's name, its JNI signature and its log lines, and the matching
 * function passes that row to HostCall with any arguments. No answer is kept, so a query asks the
 * host afresh every time. A signature must agree with both the Java method and the arguments
 * passed, because the lookup uses it and the arguments follow its order.
 */
#include "Common/Bridge/ADCall.h"

#include "Common/Bridge/HostCall.h"

using Common::HostCall;
using Common::HostMethodRow;

namespace
{

constexpr const char* kActivity = Common::kHostActivityClass;
// Shared by four query rows; HostCall logs it after the call, and also when the method was not
// found.
constexpr const char* kFinished = "jni-java 运行结束";
constexpr const char* kQueryCalling = "jni:运行⁄";
constexpr const char* kQueryMissing = "jni:未找到⁄";

// Rows that stop after the missing-method line take the defaults: that line goes to the console,
// and nothing is logged around the call.
const HostMethodRow kHideFullAd{kActivity, "hideFullAd", "()V", "hideFullAd error"};
const HostMethodRow kHideBanner{kActivity, "hideBanner", "()V", "hideBanner error"};
const HostMethodRow kShowBanner{kActivity, "showBanner", "()V", "showBanner error"};
const HostMethodRow kCanPlayVideo{kActivity, "canPlayVideo", "()I", "jni: canPlayVideo 未找到"};
const HostMethodRow kPlayVideo{kActivity, "playVideo", "()V", "jni: playVideo 未找到"};
// The log target is spelled out although it equals the default, because the fields are filled by
// position and two more lines follow it.
const HostMethodRow kCanPlayNativeAd{kActivity,
                                     "canPlayNativeAd",
                                     "()I",
                                     "jni:canPlayNativeAd not fond⁄",
                                     Common::HostLog::Console,
                                     "jni:canPlayNativeAd run⁄",
                                     kFinished};
const HostMethodRow kPlayNativeAd{kActivity, "playNativeAd", "(IIII)V", "playNativeAd not fond"};
const HostMethodRow kHideNativeAd{kActivity, "nativeAdHide", "()V", "nativeAdHide not fond"};
const HostMethodRow kShowFullScreen{kActivity, "showFullScreenADDirectly", "(ILjava/lang/String;)V",
                                    "showFullScreenADDirectly error"};
const HostMethodRow kNativeWithBanner{kActivity,     "getNativeWithBanner",    "()I",
                                      kQueryMissing, Common::HostLog::Console, kQueryCalling,
                                      kFinished};
const HostMethodRow kNativeWithNgs{
    kActivity, "getNativeWithNgs", "()I", kQueryMissing, Common::HostLog::Console, kQueryCalling, kFinished};
const HostMethodRow kDevAdSwitch{
    kActivity, "getDevAdSwitch", "()I", kQueryMissing, Common::HostLog::Console, kQueryCalling, kFinished};
const HostMethodRow kDecAdClick{kActivity, "decAdClick", "()V", "decAdClick not fond"};
const HostMethodRow kShowFullPost{kActivity, "showFullPost", "(Ljava/lang/String;)V", "showFullPost error"};
const HostMethodRow kResumeAdOff{kActivity, "setResumeAdOffNextTime", "()V", "setResumeAdOffNextTime error"};
const HostMethodRow kGiftAdAvailable{kActivity, "isGiftAdAvailable", "()I", "isGiftAdAvailable error"};
const HostMethodRow kShowGiftAd{kActivity, "showGiftAd", "()V", "showGiftAd error"};

} // namespace

ADCall* ADCall::getInstance()
{
    // Created on the first request and never deleted. The advertising functions are static and do
    // not need it.
    static ADCall* instance = new ADCall();
    return instance;
}

void ADCall::hideFullAd()
{
    HostCall::callVoid(kHideFullAd);
}
void ADCall::hideBanner()
{
    HostCall::callVoid(kHideBanner);
}
void ADCall::showBanner()
{
    HostCall::callVoid(kShowBanner);
}
int ADCall::canPlayVideo()
{
    return HostCall::callInt(kCanPlayVideo);
}
void ADCall::playVideo()
{
    HostCall::callVoid(kPlayVideo);
}
int ADCall::canPlayNativeAd()
{
    return HostCall::callInt(kCanPlayNativeAd);
}

void ADCall::playNativeAd(int width, int height, int left, int bottom)
{
    // The signature cannot tell four ints apart, so a swapped pair would still be called; width
    // and height go first, then left and bottom.
    HostCall::callVoid(kPlayNativeAd, {width, height, left, bottom});
}

void ADCall::hideNativeAd()
{
    HostCall::callVoid(kHideNativeAd);
}

void ADCall::showFullScreenADDirectly(int mode, const std::string& placement)
{
    HostCall::callVoid(kShowFullScreen, {mode, placement});
}

int ADCall::getNativeWithBanner()
{
    return HostCall::callInt(kNativeWithBanner);
}
int ADCall::getNativeWithNgs()
{
    return HostCall::callInt(kNativeWithNgs);
}
int ADCall::getDevAdSwitch()
{
    return HostCall::callInt(kDevAdSwitch);
}
void ADCall::decAdClick()
{
    HostCall::callVoid(kDecAdClick);
}
void ADCall::showFullPost(const std::string& placement)
{
    HostCall::callVoid(kShowFullPost, {placement});
}
void ADCall::setResumeAdOffNextTime()
{
    HostCall::callVoid(kResumeAdOff);
}
bool ADCall::isGiftAdAvailable()
{
    // The host answers with an int, and a non-zero value counts as available: 2 gives true, 0
    // gives false.
    return HostCall::callBool(kGiftAdAvailable);
}
void ADCall::showGiftAd()
{
    HostCall::callVoid(kShowGiftAd);
}
