package org.gridloom.cpp;

/**
 * The test's look into the game: the screen, the level and its clock, read only, and the seed of
 * the boards. Points are surface pixels.
 */
final class GameProbe {
    static native void pinBoardSeed(long seed);
    static native String scene();
    static native float[] node(String name);
    static native String drawableSize();
    static native float[] mapLevel(int level);
    static native float[] readyStart();
    static native boolean continueOffered();
    static native float[] continueClose();
    static native int level();
    static native boolean tutorialShown();
    static native int movesLeft();
    static native boolean waitsForInput();
    static native boolean pauseEnabled();
    static native int matchState();
    static native boolean levelOver();
    static native float[] cell(int column, int row);
    static native int[] losingSwap();
    static native boolean resumeAdAllowed();
    static native double gameSeconds();
}
