package org.gridloom.cpp;

/**
 * A host activity for the surface's rules: it records the calls that mark the game's screens, its
 * start-up promotion throws with a message of two lines, and its quit dialog calls back into the game as a careless host would.
 */
public final class AppActivity {
    // Set by the test: what the quit dialog calls back into the game.
    static Runnable onQuitAlert = () -> {};

    public static void nativeAdHide() { HostRecord.call("nativeAdHide"); }
    public static void showFullPost(String placement) {
        HostRecord.call("showFullPost", placement);
        throw new IllegalStateException("no promotion today\nnor tomorrow");
    }
    public static void openQuitAlert() {
        HostRecord.call("openQuitAlert");
        onQuitAlert.run();
    }

    public static native void onPaySucess();
    public static native void onPayFailed();
    public static native void musicOn();
    public static native void musicOff();
    public static native void provideItem(String item, int value);
    public static native void broadcastNotification(String name);
    public static native void playsuccess();
}
