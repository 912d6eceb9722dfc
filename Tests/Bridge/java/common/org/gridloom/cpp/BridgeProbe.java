package org.gridloom.cpp;

/** The test's native methods: make the game call the host, and tell what reached the game. */
final class BridgeProbe {
    static native void watch();
    static native String callEverything();
    static native String watched();
    static native void callFromNativeThread();
}
