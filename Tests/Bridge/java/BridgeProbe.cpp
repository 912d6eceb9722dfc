// The calls test's own native methods, beside the game's library: they make the game call every
// host method, and tell the Java side what reached the game from the host. No game is launched.
#include "Common/Bridge/ADCall.h"
#include "Common/Bridge/HostEntries.h"
#include "Common/Bridge/QJStatistics.h"
#include "Common/Bridge/StatisticsIntegration.h"
#include "Common/Bridge/SystemFeature.h"
#include "Common/Bridge/VideoAds.h"
#include "Common/Notification/NotificationCenter.h"
#include "Jni/JniHost.h"

#include <jni.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// What came from the host into the game, gathered between the native calls until watched() reports
// it.
struct Watch
{
    std::vector<std::string> broadcasts;
    int videos = 0;
    // Owned here because the observer has to go on receiving after the native call that created it
    // has returned.
    std::unique_ptr<Common::Observer> observer;
};

Watch& watch()
{
    // One object for the whole process, built at the first call. The callbacks keep references to
    // it, which is why it must not be a local of the native method.
    static Watch w;
    return w;
}

jstring text(JNIEnv* env, const std::string& value)
{
    return jnihost::toJava(env, value);
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string all;
    // The separator goes before each part but the first: "a" and "b" with ";" give "a;b", and no
    // parts give an empty text.
    for (size_t i = 0; i < parts.size(); ++i)
        all += (i ? separator : "") + parts[i];
    return all;
}

} // namespace

extern "C"
{

    // Its own, so that loading it does not run the game's start hook a second time.
    JNIEXPORT jint JNI_OnLoad(JavaVM*, void*)
    {
        return JNI_VERSION_1_6;
    }

    JNIEXPORT void JNICALL Java_org_gridloom_cpp_BridgeProbe_watch(JNIEnv*, jclass)
    {
        Watch& w = watch();
        // The data arrive as an untyped pointer and are read as zero-terminated text, so a
        // broadcast to this name must carry such text. It is copied at once and need not outlive
        // the call. Watching again replaces the observer but keeps what was gathered.
        w.observer =
            std::make_unique<Common::Observer>("ObserverProbe", [&w](Common::MsgType, std::string, void* data)
                                               { w.broadcasts.push_back(static_cast<const char*>(data)); });
        Common::HostEntries::setVideoSuccessHandler([&w] { ++w.videos; });
    }

    JNIEXPORT jstring JNICALL Java_org_gridloom_cpp_BridgeProbe_callEverything(JNIEnv* env, jclass)
    {
        // Calls that return something add a name=value entry, in the order of the calls. The
        // others leave no trace here and can be checked only where the host receives them.
        std::vector<std::string> answers;
        ADCall::hideFullAd();
        ADCall::hideBanner();
        ADCall::showBanner();
        answers.push_back("canPlayVideo=" + std::to_string(ADCall::canPlayVideo()));
        ADCall::playVideo();
        answers.push_back("canPlayNativeAd=" + std::to_string(ADCall::canPlayNativeAd()));
        // Four different numbers, so that arguments passed on in the wrong order would be noticed.
        ADCall::playNativeAd(300, 200, 10, 20);
        ADCall::hideNativeAd();
        ADCall::showFullScreenADDirectly(1, "pause");
        answers.push_back("getNativeWithBanner=" + std::to_string(ADCall::getNativeWithBanner()));
        answers.push_back("getNativeWithNgs=" + std::to_string(ADCall::getNativeWithNgs()));
        answers.push_back("getDevAdSwitch=" + std::to_string(ADCall::getDevAdSwitch()));
        ADCall::decAdClick();
        ADCall::showFullPost("home");
        ADCall::setResumeAdOffNextTime();
        answers.push_back(std::string("isGiftAdAvailable=") +
                          (ADCall::isGiftAdAvailable() ? "true" : "false"));
        ADCall::showGiftAd();

        using Common::StatisticsIntegration;
        StatisticsIntegration::SceneEnter("HomeScene", 101);
        StatisticsIntegration::SceneExit("HomeScene", 101);
        StatisticsIntegration::CountStatistics("gift", 7);
        StatisticsIntegration::ButtonClickStatistics("L/B", 3);
        StatisticsIntegration::CalcStatistics("coins", -5, 9);
        StatisticsIntegration::CalcStatisticsStr("coins", "x", 9);
        StatisticsIntegration::LevelStart(12, 101);
        // Both outcomes with the same level and number, so the two calls differ in the flag alone.
        StatisticsIntegration::LevelOver(12, true, 101);
        StatisticsIntegration::LevelOver(12, false, 101);
        StatisticsIntegration::LevelStar(1, 2, 3);
        StatisticsIntegration::appUpdate(1, 102);
        StatisticsIntegration::LevelQuit(4, 5);
        StatisticsIntegration::FinishTime(1, 2, 3);
        StatisticsIntegration::PayProduct(1, 2, 3);
        StatisticsIntegration::UseGold(1, 2, 3);
        StatisticsIntegration::FailTime(1, 2, 3);
        StatisticsIntegration::QuitTime(1, 2, 3);
        // The emoji takes four bytes in UTF-8 and two char units in Java, so it tests the text
        // conversion where plain letters would pass either way.
        StatisticsIntegration::PromoCode("ABC😀");

        using Common::SystemFeature;
        SystemFeature::GameExit();
        SystemFeature::SubmitScore(900);
        SystemFeature::OpenRank();
        SystemFeature::moreGame();
        SystemFeature::gotoRate();
        answers.push_back("package=" + SystemFeature::getPackageName());
        answers.push_back("channel=" + SystemFeature::getChannelCode());
        answers.push_back("version=" + SystemFeature::getVerCode());
        PlatformInterface::gotoRate();
        PlatformInterface::shareGame();
        answers.push_back(std::string("videoAdsReady=") +
                          (UnityVideoAds::videoAdsReady() ? "true" : "false"));
        UnityVideoAds::playVideoAds();
        QJStatistics::StartLevel(7, 101);
        QJStatistics::VictoryLevel(5, 101);
        QJStatistics::DefeatLevel(1000, 101);
        return text(env, joined(answers, ";"));
    }

    // A host method called from a thread of the game's own, which Java does not know yet.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_BridgeProbe_callFromNativeThread(JNIEnv*, jclass)
    {
        // A JNIEnv belongs to one thread, so the caller's can not be used in the new one; the
        // bridge has to obtain its own there. join() makes sure the host call is over before Java
        // goes on to check it.
        std::thread([] { ADCall::hideFullAd(); }).join();
    }

    JNIEXPORT jstring JNICALL Java_org_gridloom_cpp_BridgeProbe_watched(JNIEnv* env, jclass)
    {
        // Broadcasts "a" and "b" and one video give "broadcasts=a|b;videos=1". Reading clears
        // nothing, so later calls report the running totals.
        return text(env, "broadcasts=" + joined(watch().broadcasts, "|") +
                             ";videos=" + std::to_string(watch().videos));
    }

} // extern "C"
