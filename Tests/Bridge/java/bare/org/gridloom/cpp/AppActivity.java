package org.gridloom.cpp;

/** A host activity without any of the methods the game calls: only the game's native methods. */
public final class AppActivity {
    public static native void onPaySucess();
    public static native void onPayFailed();
    public static native void musicOn();
    public static native void musicOff();
    public static native void provideItem(String item, int value);
    public static native void broadcastNotification(String name);
    public static native void playsuccess();
}
