package org.gridloom.cpp;

import static org.gridloom.cpp.ShippedHost.*;

/**
 * A host on a data folder that another copy of the game may hold. "hold" plays to the home screen,
 * says so on standard output and goes on drawing until it is killed; "refused" expects the one line
 * that names the folder in use, and no game; "plays" expects the home screen.
 */
public final class FolderHost {
    private static final double HOLD_SECONDS = 300;
    private static final double REFUSAL_SECONDS = 5;

    public static void main(String[] args) {
        String mode = args[0];
        readLogFrom(args[4]);
        System.load(args[1]);
        String data = args[3];
        switch (mode) {
        case "hold", "plays" -> {
            startAtHome(args[2], data);
            System.out.println("at home on " + data);
            if (mode.equals("hold"))
                play(HOLD_SECONDS);
        }
        case "refused" -> {
            GameSurface.setFolders(args[2], data);
            GameSurface.surfaceCreated(WIDTH, HEIGHT);
            play(REFUSAL_SECONDS);
            String line = "jni: the game does not start: the game is already running with the data folder " +
                          (data.endsWith("/") ? data : data + "/") + "\n";
            if (count(logged(), line) != 1)
                fail("one line naming the folder in use: " + line.trim());
            if (count(logged(), "jni:") != 1)
                fail("the refusal is the library's only line");
            if (logged().contains("showFullPost error") || logged().contains(SCREEN_SHOWN))
                fail("the game started on a folder in use");
            // The game starts on a folder of its own once the host names one.
            GameSurface.setFolders(args[2], data + "-own");
            GameSurface.surfaceCreated(WIDTH, HEIGHT);
            waitForLines(SCREEN_SHOWN, 1, "the home screen on a folder of its own");
        }
        default -> fail("no mode " + mode);
        }
        System.out.println("folder host passed: " + mode);
        System.exit(0);
    }
}
