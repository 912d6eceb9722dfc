package org.gridloom.cpp;

import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;

/**
 * A host with none of the methods the game calls and no helper library: it loads the shipped
 * library alone and plays it as a stranger's host would, by what the log says and where the
 * design puts the buttons: home, the map, level 1, then swaps across the board until the level is
 * won or lost. The library's log is read from standard error, which the test sends to a file.
 */
public final class ShippedHostTest {
    private static final int WIDTH = 540;
    private static final int HEIGHT = 960;
    // Design units are two pixels each on a 540 x 960 surface; the points are surface pixels.
    private static final float[] START_BUTTON = {270f, 614.4f};
    private static final float[] MAP_LEVEL_ONE = {428.75f, 685f};
    private static final float[] READY_PLAY = {270f, 665f};
    private static final float CELL_LEFT = 70.5f;
    private static final float CELL_BOTTOM = 793.5f;
    private static final float CELL_PITCH = 57f;
    private static final int BOARD_CELLS = 9;
    private static final long FRAME_MILLIS = 16;
    private static final double LOADING_SECONDS = 120;
    private static final double SETTLE_SECONDS = 0.8;
    private static final double PLAY_SECONDS = 600;

    private static RandomAccessFile logFile;
    private static final StringBuilder log = new StringBuilder();

    private static void fail(String what) {
        System.out.println("FAILED: " + what);
        System.out.println("--- the library's log ---\n" + logged());
        System.exit(1);
    }

    private static String logged() {
        try {
            byte[] bytes = new byte[(int) (logFile.length() - logFile.getFilePointer())];
            logFile.readFully(bytes);
            log.append(new String(bytes, StandardCharsets.UTF_8));
        } catch (IOException e) {
            fail("the log cannot be read: " + e);
        }
        return log.toString();
    }

    // One frame at about the pace of a 60 Hz display.
    private static void frame() {
        GameSurface.drawFrame();
        try {
            Thread.sleep(FRAME_MILLIS);
        } catch (InterruptedException e) {
            fail("interrupted");
        }
    }

    private static void play(double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end)
            frame();
    }

    private static String waitForLine(double seconds, String... lines) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            String text = logged();
            for (String line : lines)
                if (text.contains(line))
                    return line;
            frame();
        }
        return null;
    }

    private static final String LOADED = "nativeAdHide not fond";

    private static int count(String text, String line) {
        int found = 0;
        for (int at = text.indexOf(line); at >= 0; at = text.indexOf(line, at + 1))
            ++found;
        return found;
    }

    private static boolean waitForLines(double seconds, String line, int times) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (count(logged(), line) < times) {
            if (System.nanoTime() > end)
                return false;
            frame();
        }
        return true;
    }

    private static void tap(float[] at) {
        GameSurface.touchBegan(0, at[0], at[1]);
        frame();
        GameSurface.touchEnded(0, at[0], at[1]);
        frame();
    }

    private static float[] cell(int column, int row) {
        return new float[] {CELL_LEFT + CELL_PITCH * column, CELL_BOTTOM - CELL_PITCH * row};
    }

    private static void drag(float[] from, float[] to) {
        GameSurface.touchBegan(0, from[0], from[1]);
        frame();
        for (int i = 1; i <= 10; ++i) {
            GameSurface.touchMoved(0, from[0] + (to[0] - from[0]) * i / 10, from[1] + (to[1] - from[1]) * i / 10);
            frame();
        }
        GameSurface.touchEnded(0, to[0], to[1]);
        frame();
    }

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

    public static void main(String[] args) throws IOException {
        logFile = new RandomAccessFile(args[3], "r");
        System.load(args[0]);
        GameSurface.setFolders(args[1], args[2]);
        GameSurface.surfaceCreated(WIDTH, HEIGHT);
        if (waitForLine(5, "native library loaded") == null)
            fail("the start hook's line on standard error");
        if (waitForLine(LOADING_SECONDS, "showFullPost error") == null)
            fail("the home screen asks for its promotion");
        // The loading screen hides the host's native advertisement as it hands over to the screen.
        if (!waitForLines(LOADING_SECONDS, LOADED, 1))
            fail("the loading screen hands over to the home screen");
        play(2);
        tap(START_BUTTON);
        if (!waitForLines(LOADING_SECONDS, LOADED, 2))
            fail("the loading screen hands over to the map");
        play(2);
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
        System.out.println("shipped host test passed: level 1 " + (over.equals(WON) ? "won" : "lost"));
        System.exit(0);
    }
}
