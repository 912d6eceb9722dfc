package org.gridloom.cpp;

/** A host activity with every method the game calls; each records its call with its arguments. */
public final class AppActivity {
    public static void hideFullAd() { HostRecord.call("hideFullAd"); }
    public static void hideBanner() { HostRecord.call("hideBanner"); }
    public static void showBanner() { HostRecord.call("showBanner"); }
    public static void playVideo() { HostRecord.call("playVideo"); }
    public static void playNativeAd(int w, int h, int l, int b) { HostRecord.call("playNativeAd", w, h, l, b); }
    public static void nativeAdHide() { HostRecord.call("nativeAdHide"); }
    public static void showFullScreenADDirectly(int mode, String placement) { HostRecord.call("showFullScreenADDirectly", mode, placement); }
    public static void decAdClick() { HostRecord.call("decAdClick"); }
    public static void showFullPost(String placement) { HostRecord.call("showFullPost", placement); }
    public static void setResumeAdOffNextTime() { HostRecord.call("setResumeAdOffNextTime"); }
    public static void showGiftAd() { HostRecord.call("showGiftAd"); }
    public static void startPage(String n, int v) { HostRecord.call("startPage", n, v); }
    public static void endPage(String n, int v) { HostRecord.call("endPage", n, v); }
    public static void countEvent(String n, int v) { HostRecord.call("countEvent", n, v); }
    public static void buttonEvent(String n, int v) { HostRecord.call("buttonEvent", n, v); }
    public static void commitEvent(String n, String value, boolean counted, int v) { HostRecord.call("commitEvent", n, value, counted, v); }
    public static void startLevel(int l, int v) { HostRecord.call("startLevel", l, v); }
    public static void finishLevel(int l, int v) { HostRecord.call("finishLevel", l, v); }
    public static void failLevel(int l, int v) { HostRecord.call("failLevel", l, v); }
    public static void levelStar(int a, int b, int c) { HostRecord.call("levelStar", a, b, c); }
    public static void appUpdate(int r, int v) { HostRecord.call("appUpdate", r, v); }
    public static void quitLevel(int l, int v) { HostRecord.call("quitLevel", l, v); }
    public static void finishTime(int a, int b, int c) { HostRecord.call("finishTime", a, b, c); }
    public static void payProduct(int a, int b, int c) { HostRecord.call("payProduct", a, b, c); }
    public static void useGold(int a, int b, int c) { HostRecord.call("useGold", a, b, c); }
    public static void failTime(int a, int b, int c) { HostRecord.call("failTime", a, b, c); }
    public static void quitTime(int a, int b, int c) { HostRecord.call("quitTime", a, b, c); }
    public static void exchangeCode(String code) { HostRecord.call("exchangeCode", code); }
    public static void openQuitAlert() { HostRecord.call("openQuitAlert"); }
    public static void submitscore(int s) { HostRecord.call("submitscore", s); }
    public static void openRank() { HostRecord.call("openRank"); }
    public static void moreGame() { HostRecord.call("moreGame"); }
    public static void commentApp() { HostRecord.call("commentApp"); }
    public static void UnityVideoAdsShow() { HostRecord.call("UnityVideoAdsShow"); }
    public static void UmengStartLevel(String level) { HostRecord.call("UmengStartLevel", level); }
    public static void UmengFinishLevel(String level) { HostRecord.call("UmengFinishLevel", level); }
    public static void UmengFailLevel(String level) { HostRecord.call("UmengFailLevel", level); }
    public static int canPlayVideo() { HostRecord.call("canPlayVideo"); return 1; }
    public static int canPlayNativeAd() { HostRecord.call("canPlayNativeAd"); return 2; }
    public static int getNativeWithBanner() { HostRecord.call("getNativeWithBanner"); return 3; }
    public static int getNativeWithNgs() { HostRecord.call("getNativeWithNgs"); return 4; }
    public static int getDevAdSwitch() { HostRecord.call("getDevAdSwitch"); return 5; }
    public static int isGiftAdAvailable() { HostRecord.call("isGiftAdAvailable"); return -1; }
    public static int UnityVideoAdsReady() { HostRecord.call("UnityVideoAdsReady"); return 2; }
    public static String getPackName() { HostRecord.call("getPackName"); return "org.gridloom.tamberwhisk"; }
    public static String getChannel() { HostRecord.call("getChannel"); return "渠道😀"; }
    public static String getVerCode() { HostRecord.call("getVerCode"); return null; }

    public static native void onPaySucess();
    public static native void onPayFailed();
    public static native void musicOn();
    public static native void musicOff();
    public static native void provideItem(String item, int value);
    public static native void broadcastNotification(String name);
    public static native void playsuccess();
}
