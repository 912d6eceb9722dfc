package org.gridloom.cpp;

/**
 * The host's own GL: an off-screen context that it makes current on the calling thread, loses,
 * turns to a surface of another size, marks before a frame call and reads frames from.
 */
final class HostGl {
    static native boolean makeContext(int width, int height);
    static native void loseContext();
    static native boolean resize(int width, int height);
    static native void mark();
    static native int marked(int width, int height);
    static native byte[] readPixels(int width, int height);
}
