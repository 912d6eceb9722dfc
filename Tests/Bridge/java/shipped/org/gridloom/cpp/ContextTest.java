package org.gridloom.cpp;

import static org.gridloom.cpp.ShippedHost.*;

import java.util.Arrays;

/**
 * A phone's host loses its GL context when the app goes to the background, and gives the game a
 * new one with the next surfaceCreated. The host here draws the shipped library into a context of
 * its own. The first frame in the new context shows the game as it stood: byte for byte the last
 * frame that the start drew before the loss, on the home screen, on the map with its labels and
 * in level 1, and the game plays on between them.
 */
public final class ContextTest {
    private static byte[] drawn() {
        frame();
        return HostGl.readPixels(WIDTH, HEIGHT);
    }

    private static int bytesDiffering(byte[] a, byte[] b) {
        int differing = 0;
        for (int i = 0; i < a.length; ++i)
            if (a[i] != b[i])
                ++differing;
        return differing;
    }

    private static boolean blank(byte[] pixels) {
        for (int i = 0; i < pixels.length; i += 4)
            if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0)
                return false;
        return true;
    }

    private static int renewals = 0;

    private static void newContextOn(String screen) {
        byte[] before = drawn();
        if (blank(before))
            fail(screen + " draws nothing");
        // The phone's order: the app goes to the background, its context is lost, it comes back and
        // the view makes a new context, then tells the game of the surface and its size.
        GameSurface.enterBackground();
        HostGl.loseContext();
        if (!HostGl.makeContext(WIDTH, HEIGHT))
            fail("a new host context");
        GameSurface.enterForeground();
        GameSurface.surfaceCreated(WIDTH, HEIGHT);
        GameSurface.surfaceChanged(WIDTH, HEIGHT);
        byte[] after = drawn();
        if (!Arrays.equals(before, after))
            fail(screen + " in a new context: " + bytesDiffering(before, after) + " of " + before.length +
                 " bytes differ from the frame before the context was lost");
        waitForLines("a new GL context", ++renewals, "the library's line on the new context");
        // Everything on these screens moves: the frames after it are new pictures.
        if (Arrays.equals(after, drawn()))
            fail(screen + " stands still after the new context");
    }

    public static void main(String[] args) {
        readLogFrom(args[4]);
        System.load(args[0]);
        System.load(args[1]);
        if (!HostGl.makeContext(WIDTH, HEIGHT))
            fail("the host's GL context");
        startAtHome(args[2], args[3]);
        newContextOn("the home screen");
        homeToMap();
        play(2);
        newContextOn("the map");
        // The game goes on in the new context: a level opens, with pictures loaded since.
        tap(MAP_LEVEL_ONE);
        play(1.5);
        tap(READY_PLAY);
        if (waitForLine(LOADING_SECONDS, "UmengStartLevel Error") == null)
            fail("level 1 opens after the new context");
        play(3);
        newContextOn("level 1");
        // A surface again with the same context changes nothing.
        GameSurface.surfaceCreated(WIDTH, HEIGHT);
        play(0.5);
        if (count(logged(), "a new GL context") != renewals)
            fail("a surface with the same context taken for a new one");
        if (logged().contains("WARNING in native method"))
            fail("a JNI warning on standard error");
        System.out.println("context test passed");
        System.exit(0);
    }
}
