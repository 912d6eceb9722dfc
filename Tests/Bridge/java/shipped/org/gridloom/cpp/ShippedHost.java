package org.gridloom.cpp;

import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;

/**
 * What a host without any helper library has of the game: its own calls, the library's log on
 * standard error (which the test sends to a file and reads as it grows) and where the design puts
 * the buttons. Points are pixels of a 540 x 960 surface, two design units each.
 */
final class ShippedHost {
    static final int WIDTH = 540;
    static final int HEIGHT = 960;
    static final float[] START_BUTTON = {270f, 614.4f};
    static final float[] MAP_LEVEL_ONE = {428.75f, 685f};
    static final float[] READY_PLAY = {270f, 665f};
    static final double LOADING_SECONDS = 120;
    // The loading screen hides the host's native advertisement as it hands over to the next screen.
    static final String SCREEN_SHOWN = "nativeAdHide not fond";
    private static final float CELL_LEFT = 70.5f;
    private static final float CELL_BOTTOM = 793.5f;
    private static final float CELL_PITCH = 57f;
    private static final long FRAME_MILLIS = 16;

    private static RandomAccessFile logFile;
    private static final StringBuilder log = new StringBuilder();

    private ShippedHost() {}

    static void readLogFrom(String path) {
        try {
            logFile = new RandomAccessFile(path, "r");
        } catch (IOException e) {
            fail("the log cannot be opened: " + e);
        }
    }

    static void fail(String what) {
        System.out.println("FAILED: " + what);
        System.out.println("--- the library's log ---\n" + logged());
        System.exit(1);
    }

    static String logged() {
        try {
            byte[] bytes = new byte[(int) (logFile.length() - logFile.getFilePointer())];
            logFile.readFully(bytes);
            log.append(new String(bytes, StandardCharsets.UTF_8));
        } catch (IOException e) {
            System.out.println("FAILED: the log cannot be read: " + e);
            System.exit(1);
        }
        return log.toString();
    }

    // One frame at about the pace of a 60 Hz display.
    static void frame() {
        GameSurface.drawFrame();
        try {
            Thread.sleep(FRAME_MILLIS);
        } catch (InterruptedException e) {
            fail("interrupted");
        }
    }

    static void play(double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end)
            frame();
    }

    static int count(String text, String line) {
        int found = 0;
        for (int at = text.indexOf(line); at >= 0; at = text.indexOf(line, at + 1))
            ++found;
        return found;
    }

    // Frames until the log holds one of the lines (returned), or null after the seconds.
    static String waitForLine(double seconds, String... lines) {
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

    // Frames until the log holds the line the number of times.
    static void waitForLines(String line, int times, String what) {
        long end = System.nanoTime() + (long) (LOADING_SECONDS * 1e9);
        while (count(logged(), line) < times) {
            if (System.nanoTime() > end)
                fail(what);
            frame();
        }
    }

    static void tap(float[] at) {
        GameSurface.touchBegan(0, at[0], at[1]);
        frame();
        GameSurface.touchEnded(0, at[0], at[1]);
        frame();
    }

    static float[] cell(int column, int row) {
        return new float[] {CELL_LEFT + CELL_PITCH * column, CELL_BOTTOM - CELL_PITCH * row};
    }

    static void drag(float[] from, float[] to) {
        GameSurface.touchBegan(0, from[0], from[1]);
        frame();
        for (int i = 1; i <= 10; ++i) {
            GameSurface.touchMoved(0, from[0] + (to[0] - from[0]) * i / 10, from[1] + (to[1] - from[1]) * i / 10);
            frame();
        }
        GameSurface.touchEnded(0, to[0], to[1]);
        frame();
    }

    // A new player's way from the start to the home screen (shown), and on to the map.
    static void startAtHome(String packageFolder, String dataFolder) {
        GameSurface.setFolders(packageFolder, dataFolder);
        GameSurface.surfaceCreated(WIDTH, HEIGHT);
        if (waitForLine(5, "native library loaded") == null)
            fail("the start hook's line on standard error");
        waitForLines(SCREEN_SHOWN, 1, "the loading screen hands over to the home screen");
        play(2);
    }

    static void homeToMap() {
        tap(START_BUTTON);
        waitForLines(SCREEN_SHOWN, 2, "the loading screen hands over to the map");
        play(2);
    }
}
