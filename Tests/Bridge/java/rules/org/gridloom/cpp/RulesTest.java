package org.gridloom.cpp;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.Collections;
import java.util.function.BooleanSupplier;

/**
 * A host that loads the shipped library alone, with no helper, and learns what happens only from
 * the host calls it receives and the library's log on standard error: folders refused before the
 * start and after it, a surface that learns its size late, a start-up promotion that throws, calls
 * from a second thread and from inside a host method, and text beyond the basic plane.
 */
public final class RulesTest {
    private static final double LOADING_SECONDS = 120;
    private static final FramePace display = new FramePace(60);
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static void finish() {
        check(!StandardError.jniWarned(), "no warning of the JVM's checks:\n" + StandardError.lines());
        System.out.println(failures == 0 ? "host rules test passed" : failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void require(boolean ok, String what) {
        check(ok, what);
        if (!ok)
            finish();
    }

    private static int calls(String call) {
        return Collections.frequency(HostRecord.calls, call);
    }

    private static boolean framesUntil(BooleanSupplier condition, double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (!condition.getAsBoolean()) {
            if (System.nanoTime() > end)
                return false;
            display.frame();
        }
        return true;
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i)
            display.frame();
    }

    // The lines that the library wrote while the step ran.
    private static String logOf(Runnable step) {
        int from = StandardError.lines().length();
        step.run();
        return StandardError.since(from);
    }

    private static void expectLine(String log, String line, String what) {
        check(log.contains(line), what + ": no line \"" + line + "\" in:\n" + log);
    }

    private static long lineCount(String log, String line) {
        return log.lines().filter(l -> l.contains(line)).count();
    }

    private static final int HANDED_OVER_AT_MOST = 100;
    private static final String STARTED = "jni: the game starts: package folder ";
    private static final String THROWN = "jni: the host method raised an exception: "
        + "org/gridloom/cpp/AppActivity.showFullPost threw java.lang.IllegalStateException: no promotion today\\nnor "
        + "tomorrow";

    private static String slashed(String folder) {
        return folder.endsWith("/") ? folder : folder + "/";
    }

    // Where the process has a platform log call (a stand-in here), the library's lines go there
    // too, one record each, the same as on standard error.
    private static void platformLog() throws IOException {
        String path = System.getenv("QUILLMERE_TEST_PLATFORM_LOG");
        require(path != null, "the stand-in platform log is preloaded");
        require(new File(path).exists(), "the library's lines in the platform log");
        String[] records = Files.readString(new File(path).toPath()).split("\n");
        String errors = StandardError.lines();
        String prefix = "4 quillmere: ";
        int library = 0;
        for (String record : records) {
            check(record.startsWith(prefix), "a platform log record at the information priority with its tag: " + record);
            check(errors.contains(record.substring(Math.min(prefix.length(), record.length())) + "\n"),
                  "a platform log record that is a line of standard error: " + record);
            if (record.contains("jni:"))
                ++library;
        }
        check(library == lineCount(errors, "jni:"), "the library's lines in the platform log: " + library + " of "
              + lineCount(errors, "jni:"));
        String all = String.join("\n", records);
        for (String line : new String[] {"quillmere: native library loaded", STARTED, THROWN})
            check(all.contains(line), "in the platform log: " + line);
    }

    private static void onThread(Runnable step) {
        Thread thread = new Thread(step);
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    // The folders that cannot serve are refused whole, one line each, and leave nothing behind.
    private static void badFolders(String packageFolder, File scratch) throws IOException {
        File empty = new File(scratch, "empty");
        require(empty.mkdirs(), "an empty folder to offer as a package");
        File plain = new File(scratch, "plain");
        Files.writeString(plain.toPath(), "a file, not a folder");
        String data = new File(scratch, "data").getPath();
        String[][] refused = {
            {new File(scratch, "missing").getPath(), data, "GameSurface.setFolders refused: no game package in"},
            {empty.getPath(), data, "GameSurface.setFolders refused: no game package in"},
            {packageFolder, new File(plain, "data").getPath(),
             "GameSurface.setFolders refused: cannot keep the player's data in"},
        };
        for (String[] c : refused) {
            String log = logOf(() -> GameSurface.setFolders(c[0], c[1]));
            expectLine(log, c[2], "setFolders(" + c[0] + ", " + c[1] + ")");
            check(lineCount(log, "jni:") == 1, "one line for a refused setFolders:\n" + log);
        }
    }

    public static void main(String[] args) throws IOException {
        String library = args[0];
        String packageFolder = args[1];
        File scratch = new File(args[2]);
        System.load(library);
        expectLine(StandardError.lines(), "quillmere: native library loaded", "the load is logged on standard error");

        badFolders(packageFolder, scratch);
        String data = new File(scratch, "data").getPath();
        String log = logOf(() -> GameSurface.setFolders(packageFolder, data));
        check(!log.contains("refused"), "good folders are taken:\n" + log);

        // A view that learns its size only when it changes: nothing starts at 0 x 0.
        log = logOf(() -> {
            GameSurface.surfaceCreated(0, 0);
            frames(10);
        });
        expectLine(log, "GameSurface.surfaceCreated refused: a surface of 0 x 0 pixels", "a surface of no size");
        check(lineCount(log, "jni:") == 1, "one line for the surface of no size:\n" + log);
        check(HostRecord.calls.isEmpty(), "no game before a real size: " + HostRecord.calls);
        log = logOf(() -> GameSurface.surfaceChanged(-1, 960));
        expectLine(log, "GameSurface.surfaceChanged refused: a surface of -1 x 960 pixels", "a negative width");

        // The real size starts the game, which says on what; its start-up promotion throws, which is
        // named and survived, in one line.
        log = logOf(() -> GameSurface.surfaceChanged(540, 960));
        check(calls("showFullPost(home)") == 1, "the launch at the changed size: " + HostRecord.calls);
        expectLine(log, STARTED + slashed(packageFolder) + ", data folder " + slashed(data)
                        + ", surface 540 x 960 pixels\n", "the start");
        expectLine(log, THROWN + "\n", "the thrown promotion");
        // The host is asked for the update's texts in a fixed order.
        int packageAsked = log.indexOf("getPackName error"), channelAsked = log.indexOf("getChannel error");
        check(packageAsked >= 0 && packageAsked < channelAsked && channelAsked < log.indexOf("getVerCode error"),
              "the package name, the channel, then the version code asked for:\n" + log);
        require(framesUntil(() -> calls("nativeAdHide()") > 0, LOADING_SECONDS), "the loading screen ends");
        frames(30);

        // At home the back key asks the host for its quit dialog. From a second thread every
        // surface call is refused with its line, while the game's own thread goes on.
        Thread[] callers = new Thread[2];
        log = logOf(() -> {
            for (int i = 0; i < callers.length; ++i) {
                callers[i] = new Thread(() -> {
                    for (int n = 0; n < 50; ++n) {
                        GameSurface.drawFrame();
                        GameSurface.touchBegan(0, 270, 480);
                        GameSurface.touchEnded(0, 270, 480);
                    }
                });
                callers[i].start();
            }
            frames(30);
            for (Thread caller : callers) {
                try {
                    caller.join();
                } catch (InterruptedException e) {
                    throw new IllegalStateException(e);
                }
            }
            onThread(() -> {
                GameSurface.backKey();
                GameSurface.surfaceChanged(600, 1000);
                GameSurface.enterBackground();
                GameSurface.surfaceCreated(600, 1000);
            });
        });
        long refused = lineCount(log, "called on a thread other than the game's");
        check(refused == 2 * 50 * 3 + 4, "each call from another thread refused once: " + refused);
        for (String call : new String[] {"drawFrame", "touchBegan", "touchEnded", "backKey", "surfaceChanged",
                 "enterBackground", "surfaceCreated"})
            expectLine(log, "jni: GameSurface." + call + " refused: called on a thread other than the game's",
                       "a call from another thread");
        check(calls("openQuitAlert()") == 0, "the back key of another thread did nothing");

        // The activity's natives from another thread (a payment's answer) act on the game's thread,
        // at its next frame.
        log = logOf(() -> onThread(() -> AppActivity.broadcastNotification("from another thread")));
        expectLine(log, "jni: AppActivity.broadcastNotification called on a thread other than the game's: it runs "
                        + "at the game's next frame", "a notification from another thread");
        check(!log.contains("broadcastNotification = from another thread"), "nothing acts off the game's thread");
        log = logOf(() -> frames(2));
        expectLine(log, "broadcastNotification = from another thread", "the notification at the next frame");

        // What waits for the game's next frame is bounded: the calls beyond it are dropped, a line each.
        log = logOf(() -> onThread(() -> {
            for (int i = 0; i < HANDED_OVER_AT_MOST + 20; ++i)
                AppActivity.musicOn();
        }));
        check(lineCount(log, "jni: AppActivity.musicOn called on a thread other than the game's") == HANDED_OVER_AT_MOST,
              "calls handed to the game's thread:\n" + log);
        check(lineCount(log, "jni: AppActivity.musicOn dropped: " + HANDED_OVER_AT_MOST
                                 + " calls of other threads wait for the game's next frame already") == 20,
              "calls dropped beyond the bound:\n" + log);
        log = logOf(() -> frames(2));
        check(lineCount(log, "Java_org_gridloom_cpp_AppActivity_musicOn") == HANDED_OVER_AT_MOST,
              "the handed calls at the next frame:\n" + log);

        // A host method that calls the surface back is refused; the activity's natives are welcome.
        AppActivity.onQuitAlert = () -> {
            GameSurface.drawFrame();
            GameSurface.backKey();
            AppActivity.musicOn();
        };
        log = logOf(() -> {
            GameSurface.backKey();
            frames(5);
        });
        check(calls("openQuitAlert()") == 1, "the game went on: its back key at home: " + HostRecord.calls);
        expectLine(log, "jni: GameSurface.drawFrame refused: called from inside another call into the game",
                   "a frame called from a host method");
        expectLine(log, "jni: GameSurface.backKey refused: called from inside another call into the game",
                   "a back key from a host method");
        expectLine(log, "Java_org_gridloom_cpp_AppActivity_musicOn", "an activity native from a host method");
        AppActivity.onQuitAlert = () -> {};

        // The folders are the game's once it has started.
        log = logOf(() -> GameSurface.setFolders(packageFolder, new File(scratch, "later").getPath()));
        expectLine(log, "jni: GameSurface.setFolders refused: the game has started on", "setFolders after the start");
        check(!new File(scratch, "later").exists(), "no folder made after the start");

        // Text beyond the basic plane reaches the game, and its log, as UTF-8.
        log = logOf(() -> AppActivity.broadcastNotification("😀 ok"));
        expectLine(log, "broadcastNotification = 😀 ok", "a notification with an emoji");

        log = logOf(() -> {
            GameSurface.backKey();
            frames(5);
        });
        check(calls("openQuitAlert()") == 2, "the game still answers: " + HostRecord.calls);
        platformLog();
        finish();
    }
}
