// The host bridge: every call reaches its host method with its arguments, and a missing method
// gives its logged default; the analytics facade lets only level progress through; the host's
// entries relay notifications and continue the level.
#include "Common/Bridge/ADCall.h"
#include "Common/Bridge/HostEntries.h"
#include "Common/Bridge/PaymentStubs.h"
#include "Common/Bridge/QJStatistics.h"
#include "Common/Bridge/StatisticsIntegration.h"
#include "Common/Bridge/SystemFeature.h"
#include "Common/Bridge/VideoAds.h"
#include "Common/Notification/NotificationCenter.h"
#include "Engine/base/Log.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using engine::HostValue;
using Values = std::vector<HostValue>;

namespace
{

// Class paths are in the slash form that JNI uses, and they are compared with what the host
// recorded, so a dotted name would fail the row.
constexpr const char* kActivity = "org/gridloom/cpp/AppActivity";
// Only the shareGame row goes to this class; the others go to the activity.
constexpr const char* kSdk = "org/gridloom/cpp/GameSdk";

// One bridge call and what it must do in both cases: with the host method there, one call with
// this class, name, signature and arguments; with it absent, this log line. Rows need not be
// unique by host method: commitEvent and commentApp each serve two of them.
struct Row
{
    // Label for failure messages, naming the row that broke inside a loop. It may differ from the
    // host method: hideNativeAd calls nativeAdHide.
    const char* call;
    // The argument values are fixed inside the lambda, so a change to them must be matched in
    // arguments below.
    std::function<void()> invoke;
    const char* classPath;
    const char* method;
    const char* signature;
    // In the order of the signature, as the host receives them after the bridge's own conversions;
    // empty for a method that takes nothing.
    Values arguments;
    // Compared as a whole line, so odd spellings, a trailing space (as in the UnityVideoAdsReady
    // row) and the non-ASCII slash are all part of the expected text.
    const char* missingLine;
};

// Built at the first call and shared by the three tests that walk it. The lambdas capture nothing,
// so they can outlive any one fixture, and a new row is picked up by all three tests.
const std::vector<Row>& rows()
{
    // Some rows pin a conversion. LevelOver picks finishLevel or failLevel by its flag and sends
    // just the two numbers. CalcStatistics turns -5 into the text "-5" and sends true, where
    // CalcStatisticsStr sends the same text with false. The QJStatistics rows pad the level to at
    // least three digits and drop the 101: 7 gives Level_007, while 1000 stays whole as
    // Level_1000.
    static const std::vector<Row> table = {
        {"hideFullAd", [] { ADCall::hideFullAd(); }, kActivity, "hideFullAd", "()V", {}, "hideFullAd error"},
        {"hideBanner", [] { ADCall::hideBanner(); }, kActivity, "hideBanner", "()V", {}, "hideBanner error"},
        {"showBanner", [] { ADCall::showBanner(); }, kActivity, "showBanner", "()V", {}, "showBanner error"},
        {"canPlayVideo",
         [] { ADCall::canPlayVideo(); },
         kActivity,
         "canPlayVideo",
         "()I",
         {},
         "jni: canPlayVideo 未找到"},
        {"playVideo",
         [] { ADCall::playVideo(); },
         kActivity,
         "playVideo",
         "()V",
         {},
         "jni: playVideo 未找到"},
        {"canPlayNativeAd",
         [] { ADCall::canPlayNativeAd(); },
         kActivity,
         "canPlayNativeAd",
         "()I",
         {},
         "jni:canPlayNativeAd not fond⁄"},
        {"playNativeAd",
         [] { ADCall::playNativeAd(300, 200, 10, 20); },
         kActivity,
         "playNativeAd",
         "(IIII)V",
         {300, 200, 10, 20},
         "playNativeAd not fond"},
        {"hideNativeAd",
         [] { ADCall::hideNativeAd(); },
         kActivity,
         "nativeAdHide",
         "()V",
         {},
         "nativeAdHide not fond"},
        {"showFullScreenADDirectly",
         [] { ADCall::showFullScreenADDirectly(1, "pause"); },
         kActivity,
         "showFullScreenADDirectly",
         "(ILjava/lang/String;)V",
         {1, std::string("pause")},
         "showFullScreenADDirectly error"},
        {"getNativeWithBanner",
         [] { ADCall::getNativeWithBanner(); },
         kActivity,
         "getNativeWithBanner",
         "()I",
         {},
         "jni:未找到⁄"},
        {"getNativeWithNgs",
         [] { ADCall::getNativeWithNgs(); },
         kActivity,
         "getNativeWithNgs",
         "()I",
         {},
         "jni:未找到⁄"},
        {"getDevAdSwitch",
         [] { ADCall::getDevAdSwitch(); },
         kActivity,
         "getDevAdSwitch",
         "()I",
         {},
         "jni:未找到⁄"},
        {"decAdClick",
         [] { ADCall::decAdClick(); },
         kActivity,
         "decAdClick",
         "()V",
         {},
         "decAdClick not fond"},
        {"showFullPost",
         [] { ADCall::showFullPost("home"); },
         kActivity,
         "showFullPost",
         "(Ljava/lang/String;)V",
         {std::string("home")},
         "showFullPost error"},
        {"setResumeAdOffNextTime",
         [] { ADCall::setResumeAdOffNextTime(); },
         kActivity,
         "setResumeAdOffNextTime",
         "()V",
         {},
         "setResumeAdOffNextTime error"},
        {"isGiftAdAvailable",
         [] { ADCall::isGiftAdAvailable(); },
         kActivity,
         "isGiftAdAvailable",
         "()I",
         {},
         "isGiftAdAvailable error"},
        {"showGiftAd", [] { ADCall::showGiftAd(); }, kActivity, "showGiftAd", "()V", {}, "showGiftAd error"},
        {"SceneEnter",
         [] { Common::StatisticsIntegration::SceneEnter("HomeScene", 101); },
         kActivity,
         "startPage",
         "(Ljava/lang/String;I)V",
         {std::string("HomeScene"), 101},
         "startPage error"},
        {"SceneExit",
         [] { Common::StatisticsIntegration::SceneExit("HomeScene", 101); },
         kActivity,
         "endPage",
         "(Ljava/lang/String;I)V",
         {std::string("HomeScene"), 101},
         "endPage error"},
        {"CountStatistics",
         [] { Common::StatisticsIntegration::CountStatistics("gift", 7); },
         kActivity,
         "countEvent",
         "(Ljava/lang/String;I)V",
         {std::string("gift"), 7},
         "countEvent error"},
        {"ButtonClickStatistics",
         [] { Common::StatisticsIntegration::ButtonClickStatistics("L/B", 3); },
         kActivity,
         "buttonEvent",
         "(Ljava/lang/String;I)V",
         {std::string("L/B"), 3},
         "buttonEvent error"},
        {"CalcStatistics int",
         [] { Common::StatisticsIntegration::CalcStatistics("coins", -5, 9); },
         kActivity,
         "commitEvent",
         "(Ljava/lang/String;Ljava/lang/String;ZI)V",
         {std::string("coins"), std::string("-5"), true, 9},
         "commitEvent error"},
        {"CalcStatisticsStr",
         [] { Common::StatisticsIntegration::CalcStatisticsStr("coins", "-5", 9); },
         kActivity,
         "commitEvent",
         "(Ljava/lang/String;Ljava/lang/String;ZI)V",
         {std::string("coins"), std::string("-5"), false, 9},
         "commitEvent error"},
        {"LevelStart",
         [] { Common::StatisticsIntegration::LevelStart(12, 101); },
         kActivity,
         "startLevel",
         "(II)V",
         {12, 101},
         "startlevel error"},
        {"LevelOver won",
         [] { Common::StatisticsIntegration::LevelOver(12, true, 101); },
         kActivity,
         "finishLevel",
         "(II)V",
         {12, 101},
         "finishLevel error"},
        {"LevelOver lost",
         [] { Common::StatisticsIntegration::LevelOver(12, false, 101); },
         kActivity,
         "failLevel",
         "(II)V",
         {12, 101},
         "failLevel error"},
        {"LevelStar",
         [] { Common::StatisticsIntegration::LevelStar(1, 2, 3); },
         kActivity,
         "levelStar",
         "(III)V",
         {1, 2, 3},
         "levelStar error"},
        {"appUpdate",
         [] { Common::StatisticsIntegration::appUpdate(1, 102); },
         kActivity,
         "appUpdate",
         "(II)V",
         {1, 102},
         "appUpdate error"},
        {"LevelQuit",
         [] { Common::StatisticsIntegration::LevelQuit(4, 5); },
         kActivity,
         "quitLevel",
         "(II)V",
         {4, 5},
         "quitLevel error"},
        {"FinishTime",
         [] { Common::StatisticsIntegration::FinishTime(1, 2, 3); },
         kActivity,
         "finishTime",
         "(III)V",
         {1, 2, 3},
         "finishTime error"},
        {"PayProduct",
         [] { Common::StatisticsIntegration::PayProduct(1, 2, 3); },
         kActivity,
         "payProduct",
         "(III)V",
         {1, 2, 3},
         "payProduct error"},
        {"UseGold",
         [] { Common::StatisticsIntegration::UseGold(1, 2, 3); },
         kActivity,
         "useGold",
         "(III)V",
         {1, 2, 3},
         "useGold error"},
        {"FailTime",
         [] { Common::StatisticsIntegration::FailTime(1, 2, 3); },
         kActivity,
         "failTime",
         "(III)V",
         {1, 2, 3},
         "failTime error"},
        {"QuitTime",
         [] { Common::StatisticsIntegration::QuitTime(1, 2, 3); },
         kActivity,
         "quitTime",
         "(III)V",
         {1, 2, 3},
         "quitTime error"},
        {"PromoCode",
         [] { Common::StatisticsIntegration::PromoCode("ABC"); },
         kActivity,
         "exchangeCode",
         "(Ljava/lang/String;)V",
         {std::string("ABC")},
         "exchangeCode error"},
        {"GameExit",
         [] { Common::SystemFeature::GameExit(); },
         kActivity,
         "openQuitAlert",
         "()V",
         {},
         "openQuitAlert error"},
        {"SubmitScore",
         [] { Common::SystemFeature::SubmitScore(900); },
         kActivity,
         "submitscore",
         "(I)V",
         {900},
         "submitscore error"},
        {"OpenRank",
         [] { Common::SystemFeature::OpenRank(); },
         kActivity,
         "openRank",
         "()V",
         {},
         "openRank error"},
        {"moreGame",
         [] { Common::SystemFeature::moreGame(); },
         kActivity,
         "moreGame",
         "()V",
         {},
         "moreGame error"},
        {"SystemFeature::gotoRate",
         [] { Common::SystemFeature::gotoRate(); },
         kActivity,
         "commentApp",
         "()V",
         {},
         "commentApp error"},
        {"getPackageName",
         [] { Common::SystemFeature::getPackageName(); },
         kActivity,
         "getPackName",
         "()Ljava/lang/String;",
         {},
         "getPackName error"},
        {"getChannelCode",
         [] { Common::SystemFeature::getChannelCode(); },
         kActivity,
         "getChannel",
         "()Ljava/lang/String;",
         {},
         "getChannel error"},
        {"getVerCode",
         [] { Common::SystemFeature::getVerCode(); },
         kActivity,
         "getVerCode",
         "()Ljava/lang/String;",
         {},
         "getVerCode error"},
        {"PlatformInterface::gotoRate",
         [] { PlatformInterface::gotoRate(); },
         kActivity,
         "commentApp",
         "()V",
         {},
         "commentApp error"},
        {"shareGame",
         [] { PlatformInterface::shareGame(); },
         kSdk,
         "share",
         "()V",
         {},
         "share error,function not exist"},
        {"videoAdsReady",
         [] { UnityVideoAds::videoAdsReady(); },
         kActivity,
         "UnityVideoAdsReady",
         "()I",
         {},
         "Can not find UnityVideoAdsReady "},
        {"playVideoAds",
         [] { UnityVideoAds::playVideoAds(); },
         kActivity,
         "UnityVideoAdsShow",
         "()V",
         {},
         "Can not find UnityVideoAdsShow"},
        {"QJStatistics::StartLevel",
         [] { QJStatistics::StartLevel(7, 101); },
         kActivity,
         "UmengStartLevel",
         "(Ljava/lang/String;)V",
         {std::string("Level_007")},
         "UmengStartLevel Error"},
        {"QJStatistics::VictoryLevel",
         [] { QJStatistics::VictoryLevel(5, 101); },
         kActivity,
         "UmengFinishLevel",
         "(Ljava/lang/String;)V",
         {std::string("Level_005")},
         "UmengFinishLevel Error"},
        {"QJStatistics::DefeatLevel",
         [] { QJStatistics::DefeatLevel(1000, 101); },
         kActivity,
         "UmengFailLevel",
         "(Ljava/lang/String;)V",
         {std::string("Level_1000")},
         "UmengFailLevel Error"},
    };
    return table;
}

// The host under test and the console lines written meanwhile.
class BridgeTest : public ::testing::Test
{
protected:
    // Each test starts with a host that has no answers set, which to the bridge is a host whose
    // methods are all missing. A test adds the methods it wants with answerValue.
    void SetUp() override
    {
        engine::setHost(&host);
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed; the returned number is what removes it.
        sink = engine::addLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Runs even when an ASSERT ends the test body early, so neither the sink nor the pointer to
    // the fixture's host outlives the test.
    void TearDown() override
    {
        engine::removeLogSink(sink);
        engine::setHost(nullptr);
    }
    // Matches an entire line, not a part of one: a line that merely contains the text does not
    // count.
    bool logged(const std::string& text) const
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    // Records the calls it has an answer for; a call to a method without one leaves no entry in
    // calls(), only the bridge's log line.
    testsupport::ScriptedHost host;
    // Grows through the whole test unless the test clears it, so a check that must concern one
    // call alone needs a clear() just before that call.
    std::vector<std::string> lines;
    int sink = 0;
};

} // namespace

TEST_F(BridgeTest, EveryCallReachesItsHostMethodWithItsArguments)
{
    // An empty value still counts as an answer, which makes the method exist. Without this loop
    // nothing would be recorded and the first row would stop at the size check.
    for (const Row& row : rows())
        host.answerValue(row.classPath, row.method, row.signature, HostValue{});
    for (const Row& row : rows())
    {
        // Leaves the row's own call as the only entry, so that the count of one also catches a
        // bridge function that calls the host twice.
        host.clearCalls();
        row.invoke();
        // Has to be an ASSERT: front() on an empty list is undefined, so the test must stop here
        // if no call was recorded.
        ASSERT_EQ(host.calls().size(), 1u) << row.call;
        const auto& call = host.calls().front();
        EXPECT_EQ(call.classPath, row.classPath) << row.call;
        EXPECT_EQ(call.name, row.method) << row.call;
        EXPECT_EQ(call.signature, row.signature) << row.call;
        EXPECT_EQ(call.arguments, row.arguments) << row.call;
        // The log is not cleared between rows, so this also fails if an earlier row wrote the same
        // line.
        EXPECT_FALSE(logged(row.missingLine)) << row.call;
    }
}

TEST_F(BridgeTest, AMissingMethodLogsItsLineAndAnswersTheNeutralDefault)
{
    for (const Row& row : rows())
    {
        // Needed because rows share lines: both gotoRate rows expect "commentApp error", and
        // getNativeWithBanner, getNativeWithNgs and getDevAdSwitch expect one common text. A line
        // left by an earlier row would let a silent later one pass.
        lines.clear();
        row.invoke();
        // Other lines may stand beside it: canPlayNativeAd, for one, also writes a closing line.
        EXPECT_TRUE(logged(row.missingLine)) << row.call;
    }
    // The loop discards return values, so the defaults are checked here on a sample: 0 for a
    // number, false for a flag, empty for a text.
    EXPECT_EQ(ADCall::canPlayVideo(), 0);
    EXPECT_EQ(ADCall::getDevAdSwitch(), 0);
    EXPECT_FALSE(ADCall::isGiftAdAvailable());
    EXPECT_FALSE(UnityVideoAds::videoAdsReady());
    EXPECT_EQ(Common::SystemFeature::getPackageName(), "");
    // Holds for all the calls above, the loop's included, since unanswered methods are not
    // recorded.
    EXPECT_TRUE(host.calls().empty());
}

// Differs from a missing method in that there is no host object to ask at all. The rows only have
// to return; what they log is left open.
TEST_F(BridgeTest, WithNoHostAtAllEveryCallAnswersItsDefault)
{
    // Undoes the SetUp registration for this test; TearDown then sets null a second time.
    engine::setHost(nullptr);
    for (const Row& row : rows())
        row.invoke();
    EXPECT_EQ(ADCall::canPlayNativeAd(), 0);
    EXPECT_EQ(Common::SystemFeature::getVerCode(), "");
}

TEST_F(BridgeTest, QueriesPassTheHostsAnswerOnAndFlagsAreAnyNonZeroInt)
{
    // The 7 must come back as 7, which shows that canPlayVideo hands on the raw number instead of
    // reducing it to 0 or 1.
    host.answerValue(kActivity, "canPlayVideo", "()I", 7);
    // A negative and a value above 1 are chosen on purpose: a test for "> 0" would fail on -1, and
    // one for "== 1" would fail on both.
    host.answerValue(kActivity, "isGiftAdAvailable", "()I", -1);
    host.answerValue(kActivity, "UnityVideoAdsReady", "()I", 2);
    host.answerValue(kActivity, "getPackName", "()Ljava/lang/String;",
                     std::string("org.gridloom.tamberwhisk"));
    host.answerValue(kActivity, "getChannel", "()Ljava/lang/String;", HostValue{});
    EXPECT_EQ(ADCall::canPlayVideo(), 7);
    EXPECT_TRUE(ADCall::isGiftAdAvailable());
    EXPECT_TRUE(UnityVideoAds::videoAdsReady());
    EXPECT_EQ(Common::SystemFeature::getPackageName(), "org.gridloom.tamberwhisk");
    lines.clear();
    // A null text from the host is empty, and is no missing method.
    EXPECT_EQ(Common::SystemFeature::getChannelCode(), "");
    // An absent method gives the same empty text, so the log line is what tells the two cases
    // apart.
    EXPECT_FALSE(logged("getChannel error"));
}

// Compares the complete list of lines, so order and number count too: first the outcome, then the
// closing line, which comes whether or not the method was found.
TEST_F(BridgeTest, NativeAdvertisementQueriesLogAroundTheCall)
{
    ADCall::canPlayNativeAd();
    EXPECT_EQ(lines, (std::vector<std::string>{"jni:canPlayNativeAd not fond⁄", "jni-java 运行结束"}));
    host.answerValue(kActivity, "canPlayNativeAd", "()I", 1);
    host.answerValue(kActivity, "getNativeWithNgs", "()I", 1);
    lines.clear();
    EXPECT_EQ(ADCall::canPlayNativeAd(), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"jni:canPlayNativeAd run⁄", "jni-java 运行结束"}));
    lines.clear();
    // This query has its own wording for a method that runs, but ends with the same closing line.
    ADCall::getNativeWithNgs();
    EXPECT_EQ(lines, (std::vector<std::string>{"jni:运行⁄", "jni-java 运行结束"}));
}

TEST_F(BridgeTest, TheFacadeSendsOnlyLevelProgress)
{
    // Only this method gets an answer. Any other host call would go unrecorded but would log its
    // missing line, so the empty log checked at the end is what shows that the remaining facade
    // calls stop before the host.
    host.answerValue(kActivity, "UmengFinishLevel", "(Ljava/lang/String;)V", HostValue{});
    QJStatistics::VictoryLevel(5, 101);
    QJStatistics::LevelStar(5, 3, 101);
    QJStatistics::VictoryTime(5, 12.5, 101);
    QJStatistics::FinishQuotiety(5, 2, 101);
    QJStatistics::SceneEnter("GameScene");
    QJStatistics::LayerEnter("LayerRate");
    QJStatistics::ButtonClick("LayerRate/close");
    QJStatistics::IapStart("energy", 0.99, 101);
    // Guards the index on the next line.
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].arguments, (Values{std::string("Level_005")}));
    EXPECT_EQ(lines.size(), 0u);
}

TEST_F(BridgeTest, APaymentRecordsAndReportsOnceAndOnlyKindOneVideosReachTheHost)
{
    std::vector<Common::PayStateType> states;
    // No callback is set yet, so this payment only leaves its record.
    Common::SDKPay::Pay(3, "energy", 0.99, 0, 0);
    EXPECT_EQ(Common::SDKPay::lastPayItemType, 3);
    EXPECT_DOUBLE_EQ(Common::SDKPay::lastPayItemMoney, 0.99);
    // The lambda refers to a local of this test, hence the reset to nullptr right after the
    // payment; a later payment would otherwise write into a destroyed vector.
    Common::SDKPay::payStateCallBack = [&states](Common::PayStateType state)
    {
        // Seeing 4 here, not the 3 of the first payment, proves that the record is updated before
        // the callback runs.
        EXPECT_EQ(Common::SDKPay::lastPayItemType, 4);
        states.push_back(state);
    };
    Common::SDKPay::Pay(4, "", 1.99, 0, 0);
    Common::SDKPay::payStateCallBack = nullptr;
    EXPECT_EQ(states, (std::vector<Common::PayStateType>{Common::PayStateReported}));

    host.answerValue(kActivity, "UnityVideoAdsReady", "()I", 1);
    // The host would answer 1, so a 0 for kinds 0 and 2 comes from the bridge itself.
    EXPECT_EQ(RewardVideoAds::videoAdsReady(0), 0);
    EXPECT_EQ(RewardVideoAds::videoAdsReady(2), 0);
    // Must stay ahead of the kind 1 query, which does reach the host and is recorded.
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(RewardVideoAds::videoAdsReady(1), 1);
    // Callers get null from here and have to check before using it.
    EXPECT_EQ(ZollyIapManager::getInstance(), nullptr);
}

TEST_F(BridgeTest, TheHostsEntriesRelayNotificationsAndContinueTheLevel)
{
    std::vector<std::string> received;
    Common::Observer shop("ObserverAddEnergy",
                          [&received](Common::MsgType type, std::string, void* data)
                          {
                              EXPECT_EQ(type, Common::MsgBroadcast);
                              // The payload arrives as an untyped pointer to C text; it is copied
                              // into a string so that the list does not depend on how long that
                              // text lives.
                              received.push_back(static_cast<const char*>(data));
                          });
    // Fills the engine's callback table, through which the hostCallbacks() calls below arrive; the
    // direct HostEntries calls do not go through that table.
    Common::HostEntries::installHostCallbacks();
    Common::HostEntries::broadcastNotification("purchaseSuccess");
    engine::hostCallbacks().broadcastNotification("playVideoSuccess");
    Common::HostEntries::broadcastNotification("");
    // Checked straight after the broadcasts, so delivery has to happen inside each call, in order,
    // by either route.
    EXPECT_EQ(received, (std::vector<std::string>{"purchaseSuccess", "playVideoSuccess", ""}));
    EXPECT_TRUE(logged("broadcastNotification = purchaseSuccess"));
    EXPECT_TRUE(logged("broadcastNotification = "));

    int continued = 0;
    Common::HostEntries::playsuccess(); // no level open: nothing
    // Stays set after use and serves both routes. It refers to a local counter, so it is cleared
    // before the test ends.
    Common::HostEntries::setVideoSuccessHandler([&continued] { ++continued; });
    Common::HostEntries::playsuccess();
    engine::hostCallbacks().videoSucceeded();
    Common::HostEntries::setVideoSuccessHandler(nullptr);
    Common::HostEntries::playsuccess();
    // One from the direct call and one through the callback table; the calls before the handler
    // was set and after it was cleared add nothing.
    EXPECT_EQ(continued, 2);

    lines.clear();
    Common::HostEntries::provideItem("energy_5");
    Common::HostEntries::musicOff();
    // Each entry logs its name and nothing else; the item passed to provideItem does not appear in
    // the line.
    EXPECT_EQ(lines, (std::vector<std::string>{"Java_org_gridloom_cpp_AppActivity_provideItem",
                                               "Java_org_gridloom_cpp_AppActivity_musicOff"}));
}
