package org.gridloom.cpp;

/** The library's native methods by which a host drives the game; all are called on one thread. */
final class GameSurface {
    static native void setFolders(String packageFolder, String dataFolder);
    static native void surfaceCreated(int width, int height);
    static native void surfaceChanged(int width, int height);
    static native void drawFrame();
    static native void touchBegan(int id, float x, float y);
    static native void touchMoved(int id, float x, float y);
    static native void touchEnded(int id, float x, float y);
    static native void touchCancelled(int id, float x, float y);
    static native void backKey();
    static native void enterBackground();
    static native void enterForeground();
}
