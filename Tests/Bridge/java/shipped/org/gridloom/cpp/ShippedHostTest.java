package org.gridloom.cpp;

import static org.gridloom.cpp.ShippedHost.*;

/**
 * A host with none of the methods the game calls and no helper library: it loads the shipped
 * library alone and plays it as a stranger's host would, by what the log says and where the
 * design puts the buttons: home, the map, level 1, then swaps across the board until the level is
 * won or lost.
 */
public final class ShippedHostTest {
    private static final int BOARD_CELLS = 9;
    private static final double SETTLE_SECONDS = 0.8;
    private static final double PLAY_SECONDS = 600;
    private static final String WON = "UmengFinishLevel Error";
    private static final String LOST = "UmengFailLevel Error";

    // Every pair of neighbours in turn, rightwards and upwards, until the level reports its end.
    private static String swapUntilOver() {
        long end = System.nanoTime() + (long) (PLAY_SECONDS * 1e9);
        while (System.nanoTime() < end)
            for (int row = 0; row < BOARD_CELLS; ++row)
                for (int column = 0; column < BOARD_CELLS; ++column)
                    for (int[] step : new int[][] {{1, 0}, {0, 1}}) {
                        tap(cell(column, row));
                        tap(cell(column + step[0], row + step[1]));
                        String over = waitForLine(SETTLE_SECONDS, WON, LOST);
                        if (over != null)
                            return over;
                    }
        return null;
    }

    public static void main(String[] args) {
        readLogFrom(args[3]);
        System.load(args[0]);
        startAtHome(args[1], args[2]);
        if (!logged().contains("showFullPost error"))
            fail("the home screen asks for its promotion");
        homeToMap();
        tap(MAP_LEVEL_ONE);
        play(1.5);
        tap(READY_PLAY);
        if (waitForLine(LOADING_SECONDS, "UmengStartLevel Error") == null)
            fail("level 1 reports its start");
        // The tutorial's swap, once the level-start banner has gone.
        play(4);
        drag(cell(5, 4), cell(5, 5));
        String over = swapUntilOver();
        if (over == null)
            fail("level 1 is won or lost within " + PLAY_SECONDS + " s of swaps");
        if (logged().contains("WARNING in native method"))
            fail("a JNI warning on standard error");
        System.out.println("shipped host test passed: level 1 " + (over.equals(WON) ? "won" : "lost"));
        System.exit(0);
    }
}
