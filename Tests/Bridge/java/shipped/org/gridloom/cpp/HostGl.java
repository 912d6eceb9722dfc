package org.gridloom.cpp;

/** The host's own GL: an off-screen context that it makes current, loses and reads frames from. */
final class HostGl {
    static native boolean makeContext(int width, int height);
    static native void loseContext();
    static native byte[] readPixels(int width, int height);
}
