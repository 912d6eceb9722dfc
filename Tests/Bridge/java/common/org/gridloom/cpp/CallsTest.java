package org.gridloom.cpp;

import java.util.Arrays;
import java.util.List;

/**
 * Loads the game's library into a real JVM, lets the game call every host method once, with
 * arguments of every kind, and calls the game's seven native methods without a game on screen.
 * "full" runs against a host that has every method, "bare" against one that has none, where every
 * call must give its logged default and leave no exception.
 */
public final class CallsTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static void expectEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    static final List<String> FULL_CALLS = Arrays.asList(
        "hideFullAd()", "hideBanner()", "showBanner()", "canPlayVideo()", "playVideo()", "canPlayNativeAd()",
        "playNativeAd(300,200,10,20)", "nativeAdHide()", "showFullScreenADDirectly(1,pause)",
        "getNativeWithBanner()", "getNativeWithNgs()", "getDevAdSwitch()", "decAdClick()", "showFullPost(home)",
        "setResumeAdOffNextTime()", "isGiftAdAvailable()", "showGiftAd()",
        "startPage(HomeScene,101)", "endPage(HomeScene,101)", "countEvent(gift,7)", "buttonEvent(L/B,3)",
        "commitEvent(coins,-5,true,9)", "commitEvent(coins,x,false,9)", "startLevel(12,101)",
        "finishLevel(12,101)", "failLevel(12,101)", "levelStar(1,2,3)", "appUpdate(1,102)", "quitLevel(4,5)",
        "finishTime(1,2,3)", "payProduct(1,2,3)", "useGold(1,2,3)", "failTime(1,2,3)", "quitTime(1,2,3)",
        "exchangeCode(ABC😀)",
        "openQuitAlert()", "submitscore(900)", "openRank()", "moreGame()", "commentApp()", "getPackName()",
        "getChannel()", "getVerCode()", "commentApp()", "share()", "UnityVideoAdsReady()", "UnityVideoAdsShow()",
        "UmengStartLevel(Level_007)", "UmengFinishLevel(Level_005)", "UmengFailLevel(Level_1000)");

    public static void main(String[] args) {
        String mode = args[0];
        System.load(args[1]);
        System.load(args[2]);
        BridgeProbe.watch();

        String answers = BridgeProbe.callEverything();
        String log = StandardError.lines();
        if (mode.equals("full")) {
            expectEqual("canPlayVideo=1;canPlayNativeAd=2;getNativeWithBanner=3;getNativeWithNgs=4;getDevAdSwitch=5;"
                + "isGiftAdAvailable=true;package=org.gridloom.tamberwhisk;channel=渠道😀;version=;videoAdsReady=true",
                answers, "answers of a full host");
            expectEqual(FULL_CALLS, HostRecord.calls, "host calls");
            check(log.contains("jni:canPlayNativeAd run⁄"), "native advertisement query logs its call");
        } else {
            expectEqual("canPlayVideo=0;canPlayNativeAd=0;getNativeWithBanner=0;getNativeWithNgs=0;getDevAdSwitch=0;"
                + "isGiftAdAvailable=false;package=;channel=;version=;videoAdsReady=false",
                answers, "defaults of a bare host");
            check(HostRecord.calls.isEmpty(), "a bare host receives nothing");
            for (String line : new String[] {"hideFullAd error", "hideBanner error", "jni: canPlayVideo 未找到",
                     "jni:canPlayNativeAd not fond⁄", "jni:未找到⁄", "startPage error", "getPackName error",
                     "share error,function not exist", "Can not find UnityVideoAdsReady ", "UmengFailLevel Error"})
                check(log.contains(line), "logged default line: " + line);
        }

        // A thread of the game's own that calls the host is attached to Java for the call and
        // detached when it ends.
        int threads = Thread.getAllStackTraces().size();
        int hosted = HostRecord.calls.size();
        BridgeProbe.callFromNativeThread();
        check(HostRecord.calls.size() == hosted + (mode.equals("full") ? 1 : 0), "the native thread's host call");
        expectEqual(threads, Thread.getAllStackTraces().size(), "Java threads after the native thread ended");

        AppActivity.broadcastNotification("😀");
        AppActivity.onPaySucess();
        AppActivity.onPayFailed();
        AppActivity.musicOn();
        AppActivity.musicOff();
        AppActivity.provideItem("energy_5", 5);
        AppActivity.broadcastNotification("purchaseSuccess");
        AppActivity.broadcastNotification("playVideoSuccess");
        AppActivity.broadcastNotification(null);
        AppActivity.playsuccess();
        expectEqual("broadcasts=😀|purchaseSuccess|playVideoSuccess|;videos=1", BridgeProbe.watched(),
            "what reached the game");
        log = StandardError.lines();
        for (String line : new String[] {"Java_org_gridloom_cpp_AppActivity_onPaySucess",
                 "Java_org_gridloom_cpp_AppActivity_onPayFailed", "Java_org_gridloom_cpp_AppActivity_musicOn",
                 "Java_org_gridloom_cpp_AppActivity_musicOff", "Java_org_gridloom_cpp_AppActivity_provideItem",
                 "broadcastNotification = purchaseSuccess"})
            check(log.contains(line), "native method logged: " + line);

        check(!StandardError.jniWarned(), "no warning of the JVM's checks");
        System.out.println(failures == 0 ? "host calls test passed (" + mode + ")" : failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }
}
