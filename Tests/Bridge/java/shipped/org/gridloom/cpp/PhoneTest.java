package org.gridloom.cpp;

import static org.gridloom.cpp.ShippedHost.*;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.util.concurrent.CountDownLatch;
import javax.imageio.ImageIO;

/**
 * What a phone does to the shipped library over an app's life, each in a process of its own (the
 * first argument): "threads", the activity made again six times, each time with a new render
 * thread and a context of its own; "late-size", a view that gives no size on one thread and the
 * real one on another; "no-context", a size told while the view has no context, then frames at a
 * fast display's rate; "turn", the screen turned from portrait to landscape and back.
 */
public final class PhoneTest {
    private static final int RENDER_THREADS = 6;
    private static final String OTHER_THREAD = "refused: called on a thread other than the game's";
    private static final String QUIT_ASKED = "openQuitAlert error";
    private static final String NO_CONTEXT_TAKEN =
        "surfaceCreated refused: a new thread takes the game only with a GL context of the host's current";

    private static void onThread(String name, Runnable step) {
        Thread thread = new Thread(step, name);
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            fail("interrupted");
        }
    }

    // Whether a frame call draws the whole of the host's buffer, marked before it.
    private static boolean drawsWhole() {
        HostGl.mark();
        GameSurface.drawFrame();
        return HostGl.marked(WIDTH, HEIGHT) == 0;
    }

    private static byte[] drawn(int width, int height) {
        frame();
        return HostGl.readPixels(width, height);
    }

    // One render thread's life: a context of its own, the surface, frames, a host call that the
    // game makes on it and an activity call handed to it, then the trip to the background in which
    // its context is lost and the thread ends.
    private static void renderThread(int n, String packageFolder, String dataFolder) {
        // A thread takes the game only with a context of its own current.
        if (n == 1) {
            GameSurface.surfaceCreated(WIDTH, HEIGHT);
            if (count(logged(), NO_CONTEXT_TAKEN) != 1)
                fail("a new thread's surface without a context refused in a line");
        }
        if (!HostGl.makeContext(WIDTH, HEIGHT))
            fail("a context for render thread " + n);
        int refused = count(logged(), OTHER_THREAD);
        if (n == 0) {
            startAtHome(packageFolder, dataFolder);
        } else {
            GameSurface.surfaceCreated(WIDTH, HEIGHT);
            GameSurface.surfaceChanged(WIDTH, HEIGHT);
            GameSurface.enterForeground();
        }
        play(0.5);
        if (!drawsWhole())
            fail("render thread " + n + " leaves the host's buffer undrawn");
        GameSurface.backKey();
        waitForLines(QUIT_ASKED, n + 1, "the home screen's back key on render thread " + n + " asks the host");
        onThread("interface", () -> AppActivity.broadcastNotification("heard on render thread " + n));
        waitForLines("broadcastNotification = heard on render thread " + n, 1,
                     "an activity call handed to render thread " + n);
        if (n == 0) {
            // While the game's thread lives and plays, another thread takes nothing.
            onThread("intruder", () -> {
                GameSurface.surfaceCreated(WIDTH, HEIGHT);
                GameSurface.drawFrame();
            });
            refused += 2;
            play(0.5);
            if (!drawsWhole())
                fail("the game's thread draws after another thread's calls");
        }
        if (count(logged(), OTHER_THREAD) != refused)
            fail("render thread " + n + ": " + (count(logged(), OTHER_THREAD) - refused) +
                 " calls refused where " + (n == 0 ? "2 of another thread" : "none") + " should be");
        GameSurface.enterBackground();
        play(0.2);
        HostGl.loseContext();
    }

    private static void threads(String packageFolder, String dataFolder) {
        for (int n = 0; n < RENDER_THREADS; ++n) {
            int thread = n;
            onThread("render " + n, () -> renderThread(thread, packageFolder, dataFolder));
        }
        int handedOver = count(logged(), "is the game's thread from now on");
        if (handedOver != RENDER_THREADS - 1)
            fail(handedOver + " render threads took the game, not " + (RENDER_THREADS - 1));
    }

    // The size refused on one thread names no thread; the real size on another starts the game.
    private static void lateSize(String packageFolder, String dataFolder) {
        GameSurface.setFolders(packageFolder, dataFolder);
        CountDownLatch asked = new CountDownLatch(1);
        CountDownLatch started = new CountDownLatch(1);
        Thread sizeless = new Thread(() -> {
            GameSurface.surfaceCreated(0, 0);
            asked.countDown();
            try {
                started.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }, "sizeless");
        sizeless.start();
        try {
            asked.await();
        } catch (InterruptedException e) {
            fail("interrupted");
        }
        GameSurface.surfaceChanged(WIDTH, HEIGHT);
        play(1);
        if (count(logged(), OTHER_THREAD) > 0)
            fail(count(logged(), OTHER_THREAD) + " calls of the real size's thread refused");
        waitForLines(SCREEN_SHOWN, 1, "the home screen after the real size on another thread");
        started.countDown();
        if (count(logged(), "refused") != 1)
            fail("only the surface of no size refused");
    }

    private static final double FAST_DISPLAY = 120;
    private static final int FAST_CALLS = 240;

    // A size told while no context is current is kept for the context that comes: no window of the
    // library's own, and every frame call at a fast display's rate leaves a whole picture.
    private static void noContext(String packageFolder, String dataFolder) {
        if (!HostGl.makeContext(WIDTH, HEIGHT))
            fail("the host's GL context");
        startAtHome(packageFolder, dataFolder);
        GameSurface.enterBackground();
        HostGl.loseContext();
        int windows = count(logged(), "window:");
        GameSurface.surfaceChanged(WIDTH, HEIGHT);
        GameSurface.drawFrame();
        if (!HostGl.makeContext(WIDTH, HEIGHT))
            fail("the host's new GL context");
        GameSurface.enterForeground();
        GameSurface.surfaceCreated(WIDTH, HEIGHT);
        long period = (long) (1e9 / FAST_DISPLAY);
        long next = System.nanoTime();
        int undrawn = 0;
        for (int call = 0; call < FAST_CALLS; ++call) {
            HostGl.mark();
            GameSurface.drawFrame();
            if (HostGl.marked(WIDTH, HEIGHT) > 0)
                ++undrawn;
            next += period;
            long wait = next - System.nanoTime();
            if (wait > 0) {
                try {
                    Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
                } catch (InterruptedException e) {
                    fail("interrupted");
                }
            }
        }
        System.out.println(undrawn + " of " + FAST_CALLS + " frame calls at " + FAST_DISPLAY +
                           " a second left the host's buffer undrawn");
        if (undrawn > 0)
            fail(undrawn + " of " + FAST_CALLS + " frame calls left the host's buffer undrawn");
        if (count(logged(), "window:") != windows)
            fail("the library opened a window of its own for a size without a context");
    }

    // The shape of the game's view in a surface: the largest rectangle of the portrait shape that
    // the game started in (9:16 here), centred, with black bars beside it.
    private static int[] gameRect(int width, int height) {
        int w = Math.min(width, height * WIDTH / HEIGHT);
        int h = Math.min(height, width * HEIGHT / WIDTH);
        return new int[] {(width - w) / 2, (height - h) / 2, w, h};
    }

    private static void savePng(byte[] pixels, int width, int height, File file) {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int at = ((height - 1 - y) * width + x) * 4;
                image.setRGB(x, y, (pixels[at] & 0xff) << 16 | (pixels[at + 1] & 0xff) << 8 | (pixels[at + 2] & 0xff));
            }
        try {
            ImageIO.write(image, "png", file);
        } catch (IOException e) {
            fail("the picture cannot be saved: " + e);
        }
        System.out.println("saved " + file);
    }

    // Every pixel outside the game's rectangle is black, and the rectangle holds a picture at its
    // centre and at both of its sides.
    private static void expectFitted(String screen, int width, int height, File saved) {
        byte[] pixels = drawn(width, height);
        savePng(pixels, width, height, saved);
        int[] r = gameRect(width, height);
        int lit = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                boolean inside = x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3];
                int at = (y * width + x) * 4;
                boolean black = pixels[at] == 0 && pixels[at + 1] == 0 && pixels[at + 2] == 0;
                if (!inside && !black)
                    ++lit;
            }
        if (lit > 0)
            fail(screen + " at " + width + " x " + height + ": " + lit + " pixels beside the game's " + r[2] + " x " +
                 r[3] + " at " + r[0] + ", " + r[1] + " are not black");
        for (int x : new int[] {r[0] + 2, r[0] + r[2] / 2, r[0] + r[2] - 3}) {
            int dark = 0;
            for (int y = r[1]; y < r[1] + r[3]; ++y) {
                int at = (y * width + x) * 4;
                if (pixels[at] == 0 && pixels[at + 1] == 0 && pixels[at + 2] == 0)
                    ++dark;
            }
            if (dark > r[3] / 2)
                fail(screen + " at " + width + " x " + height + ": the column " + x + " of the game is black");
        }
    }

    // A design point (y up) as a pixel of the surface (y down), where the game's rectangle lies.
    private static float[] at(float[] portrait, int width, int height) {
        int[] r = gameRect(width, height);
        float scale = (float) r[3] / HEIGHT;
        return new float[] {r[0] + portrait[0] * scale, r[1] + portrait[1] * scale};
    }

    // The host's surface turned to the size, as a phone's view tells it, and the screen showing.
    private static void turnTo(int width, int height, String screen, File saved) {
        if (!HostGl.resize(width, height))
            fail("a surface of " + width + " x " + height);
        GameSurface.surfaceChanged(width, height);
        play(1);
        expectFitted(screen, width, height, saved);
    }

    // Home is turned to landscape: it and the map opened after the turn show in the same centred
    // portrait rectangle, and a tap at the start button's new place opens the map.
    private static void turn(String packageFolder, String dataFolder, File pictures) {
        if (!HostGl.makeContext(WIDTH, HEIGHT))
            fail("the host's GL context");
        startAtHome(packageFolder, dataFolder);
        expectFitted("home", WIDTH, HEIGHT, new File(pictures, "portrait-home.png"));
        turnTo(HEIGHT, WIDTH, "home turned", new File(pictures, "turned-home.png"));
        tap(at(START_BUTTON, HEIGHT, WIDTH));
        waitForLines(SCREEN_SHOWN, 2, "the start button at its turned place opens the map");
        play(2);
        expectFitted("the map opened turned", HEIGHT, WIDTH, new File(pictures, "turned-map.png"));
        turnTo(WIDTH, HEIGHT, "the map turned back", new File(pictures, "portrait-map.png"));
    }

    public static void main(String[] args) {
        String mode = args[0];
        readLogFrom(args[5]);
        System.load(args[1]);
        System.load(args[2]);
        String packageFolder = args[3];
        String dataFolder = args[4];
        switch (mode) {
        case "threads" -> threads(packageFolder, dataFolder);
        case "late-size" -> lateSize(packageFolder, dataFolder);
        case "no-context" -> noContext(packageFolder, dataFolder);
        case "turn" -> turn(packageFolder, dataFolder, new File(dataFolder).getParentFile());
        default -> fail("no mode " + mode);
        }
        if (logged().contains("WARNING in native method"))
            fail("a JNI warning on standard error");
        System.out.println("phone test passed: " + mode);
        System.exit(0);
    }
}
