package org.gridloom.cpp;

import java.util.Collections;
import java.util.function.BooleanSupplier;

/**
 * A host app in a real JVM: it loads the game's library, gives it a 540 x 960 surface and plays
 * through the library's own methods alone, home to the map to level 1, swaps, a trip to the
 * background, a lost level and its continue, and the result dialogs with the full-screen
 * placements that they ask the host for. "full" runs against a host that has every method the
 * game calls, "bare" against one that has none, which the game must log and play on without.
 */
public final class HostTest {
    private static final int WIDTH = 540;
    private static final int HEIGHT = 960;
    private static final int CONTINUE_MOVES = 5;
    private static final int MOST_MOVES = 80;
    // Sheets decode on worker threads: real seconds, however fast the frames go.
    private static final double LOADING_SECONDS = 120;
    private static final double TURN_SECONDS = 60;
    private static final int DIALOG_FRAMES = 40;
    private static final int FRAMES_PER_SECOND = 60;
    // Level 1 is easy, and even the poorest swaps win it now and then: the boards come from a
    // pinned seed (a sixth argument names another) on which every attempt that the test plays is
    // lost, once on a bare host and three times on a full one. The bound on the attempts only ends
    // a run whose boards have changed.
    private static final long BOARD_SEED = 4;
    private static final int MOST_ATTEMPTS = 40;

    private static int failures = 0;
    private static boolean full;
    private static int winDialogs = 0;
    private static int attempts = 0;
    private static int loseDialogs = 0;
    // The host's display: frame calls at 60 a second of real time.
    private static final FramePace display = new FramePace(FRAMES_PER_SECOND);

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    private static void require(boolean ok, String what) {
        check(ok, what);
        if (!ok)
            finish();
    }

    private static void finish() {
        check(!StandardError.jniWarned(), "no warning of the JVM's checks");
        System.out.println(failures == 0 ? "host test passed (" + (full ? "full" : "bare") + "), level 1 played "
                                               + attempts + " times"
                                         : failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static int calls(String call) {
        return Collections.frequency(HostRecord.calls, call);
    }

    // The library's log so far, as the host reads it on standard error.
    private static String logged() {
        return StandardError.lines();
    }

    private static void frames(int count) {
        for (int i = 0; i < count; ++i)
            display.frame();
    }

    // Frames until the condition holds. The wait lasts the seconds both in real time (for sheets
    // that decode on worker threads) and in frame calls (for what the game times itself), so that a
    // busy machine's slow frames do not cut it short.
    private static boolean waitFor(BooleanSupplier condition, double seconds) {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        long mostFrames = (long) (seconds * FRAMES_PER_SECOND);
        for (long frame = 0; !condition.getAsBoolean(); ++frame) {
            if (System.nanoTime() > end && frame >= mostFrames)
                return false;
            display.frame();
        }
        return true;
    }

    private static boolean waitForScene(String name) {
        // Touches find a button by where it was drawn, so the scene is drawn once first.
        boolean shown = waitFor(() -> name.equals(GameProbe.scene()), LOADING_SECONDS);
        frames(2);
        return shown;
    }

    private static void tap(float[] at, String what) {
        require(at != null, "nothing to tap: " + what);
        GameSurface.touchBegan(0, at[0], at[1]);
        frames(1);
        GameSurface.touchEnded(0, at[0], at[1]);
        frames(1);
    }

    private static void tapNode(String name) {
        frames(DIALOG_FRAMES);
        tap(GameProbe.node(name), name);
    }

    private static void drag(float[] from, float[] to) {
        GameSurface.touchBegan(0, from[0], from[1]);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            GameSurface.touchMoved(0, from[0] + (to[0] - from[0]) * i / 10, from[1] + (to[1] - from[1]) * i / 10);
            frames(1);
        }
        GameSurface.touchEnded(0, to[0], to[1]);
        frames(1);
    }

    private static boolean settleTurn() {
        return waitFor(() -> GameProbe.waitsForInput() || GameProbe.levelOver(), TURN_SECONDS);
    }

    // Taps the piece of the swap that does least for the missions, then the other one.
    private static void swapToLose() {
        int[] swap = GameProbe.losingSwap();
        require(swap != null, "the board offers a swap");
        tap(GameProbe.cell(swap[0], swap[1]), "first piece");
        tap(GameProbe.cell(swap[2], swap[3]), "second piece");
    }

    private static void playUntilOver() {
        ++attempts;
        for (int move = 0; move < MOST_MOVES && GameProbe.waitsForInput(); ++move) {
            swapToLose();
            require(settleTurn(), "turn " + move + " ends");
        }
        require(GameProbe.levelOver(), "the level is over");
    }

    private static boolean shows(String name) {
        return GameProbe.node(name) != null;
    }

    // The level-start road of a retry: the gift box, closed, when the host offers one.
    private static void replay() {
        tapNode("retry_btn");
        if (full) {
            require(waitFor(() -> shows("LayerAdsGift"), 5), "the gift box opens for the retry");
            tapNode("close_btn");
        }
        require(waitFor(() -> GameProbe.waitsForInput() && !GameProbe.levelOver(), LOADING_SECONDS),
                "the retried level waits for a swap");
    }

    private static boolean resultShown() {
        return GameProbe.continueOffered() || shows("LoseLayer") || shows("WinLayer") || shows("LayerRate");
    }

    // A won attempt is played again from its win dialog (after the rate prompt, when one comes).
    private static void replayWon() {
        if (shows("LayerRate")) {
            frames(DIALOG_FRAMES);
            GameSurface.backKey();
            require(waitFor(() -> shows("WinLayer"), 5), "the win dialog after the rate prompt");
        }
        expectPlacements("success", ++winDialogs);
        replay();
    }

    // Plays the open level with the poorest swaps, retrying each attempt that is won anyway, until
    // one is lost: the continue offer or the level-failed dialog shows.
    private static void playUntilLost() {
        for (int attempt = 1; attempt <= MOST_ATTEMPTS; ++attempt) {
            playUntilOver();
            require(waitFor(HostTest::resultShown, 5), "the level's result shows");
            if (GameProbe.continueOffered() || shows("LoseLayer"))
                return;
            replayWon();
        }
        require(false, "a level lost in " + MOST_ATTEMPTS + " attempts");
    }

    // The continue offer taken by the notification that the host relays to the game's observers.
    private static void continueByNotification() {
        frames(DIALOG_FRAMES);
        AppActivity.broadcastNotification("gameReborn");
        expectEqual(CONTINUE_MOVES, GameProbe.movesLeft(), "moves after the relayed notification");
        require(waitFor(GameProbe::waitsForInput, 5), "the level goes on after the notification");
    }

    // Each dialog that a full host serves asks for its placement twice: while it builds (mode 0)
    // and once its entry has ended (mode 1). Waits for the second ask of the latest dialog.
    private static void expectPlacements(String placement, int dialogs) {
        if (!full)
            return;
        String building = "showFullScreenADDirectly(0," + placement + ")";
        String entered = "showFullScreenADDirectly(1," + placement + ")";
        check(waitFor(() -> calls(entered) >= dialogs, 5),
              "the " + placement + " placement after the entry: " + HostRecord.calls);
        expectEqual(dialogs, calls(building), "the " + placement + " placement while building");
        expectEqual(dialogs, calls(entered), "the " + placement + " placement after the entry");
    }

    // The back key in a level opens the pause dialog, which asks the host for its placement.
    private static void pauseByBackKey() {
        // The level takes the back key as a pause only while its pause button is on, which it turns
        // on again a little after the turn has settled.
        require(waitFor(() -> GameProbe.waitsForInput() && GameProbe.pauseEnabled(), 5), "the pause is allowed");
        GameSurface.backKey();
        require(waitFor(() -> shows("PauseLayer"), 5), "the back key pauses the level");
        expectPlacements("pause", 1);
        tapNode("continue_btn");
        require(waitFor(() -> !shows("PauseLayer") && GameProbe.waitsForInput(), 5), "the level goes on after the pause");
    }

    // The player turns the continue offer down, and the level-failed dialog follows.
    private static void declineContinue() {
        frames(DIALOG_FRAMES);
        tap(GameProbe.continueClose(), "the continue offer's close button");
        require(waitFor(() -> shows("LoseLayer"), 5), "the level-failed dialog after the offer is turned down");
    }

    // At the level-failed dialog a watched video has no offer to continue.
    private static void videoWithoutAnOffer() {
        frames(DIALOG_FRAMES);
        AppActivity.playsuccess();
        expectEqual(0, GameProbe.movesLeft(), "a watched video without an offer");
    }

    // A touch that the system takes away presses nothing.
    private static void cancelledTouch() {
        frames(DIALOG_FRAMES);
        float[] start = GameProbe.node("start_game_btn");
        require(start != null, "the home screen's start button");
        GameSurface.touchBegan(0, start[0], start[1]);
        frames(1);
        GameSurface.touchCancelled(0, start[0], start[1]);
        frames(DIALOG_FRAMES);
        expectEqual("HomeScene", GameProbe.scene(), "the screen after a cancelled touch");
    }

    private static void openLevelOne() {
        tapNode("start_game_btn");
        require(waitForScene("StageScene"), "the map shows");
        frames(DIALOG_FRAMES);
        tap(GameProbe.mapLevel(1), "level 1 on the map");
        frames(60);
        tap(GameProbe.readyStart(), "the level-start dialog's play button");
        if (full) {
            require(waitFor(() -> GameProbe.node("LayerAdsGift") != null, 5), "the gift box opens");
            tapNode("close_btn");
        }
        require(waitForScene("GameScene"), "level 1 opens");
        require(waitFor(GameProbe::waitsForInput, LOADING_SECONDS), "level 1 waits for a swap");
        expectEqual(1, GameProbe.level(), "the level open");
    }

    private static void expectEqual(Object expected, Object actual, String what) {
        check(expected.equals(actual), what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    // A swap that is still resolving stands still in the background; the host is told to skip its
    // resume advertisement exactly when the save data says so.
    private static void backgroundDuringATurn() {
        swapToLose();
        int state = GameProbe.matchState();
        check(!GameProbe.waitsForInput(), "the swap was taken");
        int before = calls("setResumeAdOffNextTime()");
        GameSurface.enterBackground();
        GameSurface.enterBackground();
        frames(180);
        expectEqual(state, GameProbe.matchState(), "the level in the background");
        int expected = full && !GameProbe.resumeAdAllowed() ? 1 : 0;
        expectEqual(before + expected, calls("setResumeAdOffNextTime()"), "resume advertisement switches");
        GameSurface.enterForeground();
        require(settleTurn(), "the turn ends after coming back");
    }

    // The continue offer after the loss; the host's watched video gives five moves once.
    private static void continueByVideo() {
        require(waitFor(GameProbe::continueOffered, 5), "the continue offer opens");
        frames(DIALOG_FRAMES);
        expectEqual(0, GameProbe.movesLeft(), "moves left at the offer");
        AppActivity.playsuccess();
        expectEqual(CONTINUE_MOVES, GameProbe.movesLeft(), "moves after the watched video");
        check(!GameProbe.continueOffered(), "the offer closes");
        AppActivity.playsuccess();
        expectEqual(CONTINUE_MOVES, GameProbe.movesLeft(), "a second watched video in the same attempt");
        require(waitFor(GameProbe::waitsForInput, 5), "the level goes on");
    }

    public static void main(String[] args) {
        full = args[0].equals("full");
        System.load(args[1]);
        System.load(args[2]);
        GameSurface.setFolders(args[3], args[4]);
        long seed = args.length > 5 ? Long.parseLong(args[5]) : BOARD_SEED;
        GameProbe.pinBoardSeed(seed);

        GameSurface.drawFrame();
        GameSurface.surfaceCreated(WIDTH, HEIGHT);
        GameSurface.surfaceCreated(WIDTH, HEIGHT);
        require(waitForScene("HomeScene"), "the home screen shows");
        if (full)
            expectEqual(1, calls("showFullPost(home)"), "the start-up promotion");
        cancelledTouch();
        // The game follows the surface's size, and the home screen still answers touches after it.
        expectEqual(WIDTH + " x " + HEIGHT, GameProbe.drawableSize(), "the size drawn at");
        GameSurface.surfaceChanged(600, 1000);
        frames(2);
        expectEqual("600 x 1000", GameProbe.drawableSize(), "the size drawn at after a change");
        GameSurface.surfaceChanged(WIDTH, HEIGHT);
        frames(2);
        expectEqual(WIDTH + " x " + HEIGHT, GameProbe.drawableSize(), "the size drawn at after the change back");

        openLevelOne();
        if (full)
            expectEqual(1, calls("UmengStartLevel(Level_001)"), "level start reported");
        // A new player's first level opens with its tutorial once the level-start banner has gone.
        require(waitFor(GameProbe::tutorialShown, LOADING_SECONDS), "level 1's tutorial shows");
        drag(GameProbe.cell(5, 4), GameProbe.cell(5, 5));
        require(settleTurn(), "the tutorial's swap ends");
        check(!GameProbe.tutorialShown(), "the tutorial is done");
        // Some boards let the tutorial's swap and its falls collect every fruit the level asks for;
        // the pause and the trip to the background are then made on the replay.
        if (GameProbe.levelOver()) {
            require(waitFor(HostTest::resultShown, 5), "the level's result shows");
            replayWon();
        }
        pauseByBackKey();
        backgroundDuringATurn();
        playUntilLost();

        if (full) {
            continueByVideo();
            // More attempts, until a continue offer has been taken by the notification that the host
            // relays and the level-failed dialog has shown: after a continued attempt is lost again,
            // or else once a later offer is turned down.
            boolean relayed = false;
            for (int attempt = 0; !relayed || loseDialogs == 0; ++attempt) {
                require(attempt < MOST_ATTEMPTS,
                        "a relayed continue and a level-failed dialog in " + MOST_ATTEMPTS + " attempts");
                playUntilOver();
                require(waitFor(HostTest::resultShown, 5), "the level's result shows");
                if (GameProbe.continueOffered()) {
                    if (relayed) {
                        declineContinue();
                    } else {
                        continueByNotification();
                        relayed = true;
                    }
                } else if (shows("LoseLayer")) {
                    expectPlacements("fail", ++loseDialogs);
                    videoWithoutAnOffer();
                    replay();
                } else {
                    replayWon();
                }
            }
            // Every game over is reported, the one that a continue follows too.
            check(calls("UmengFailLevel(Level_001)") >= 2, "the losses reported: " + HostRecord.calls);
        } else {
            require(waitFor(() -> shows("LoseLayer"), 5), "the level-failed dialog opens");
            videoWithoutAnOffer();
            check(HostRecord.calls.isEmpty(), "a bare host receives nothing");
            String lines = logged();
            for (String line : new String[] {"showFullPost error", "isGiftAdAvailable error",
                     "UmengStartLevel Error", "UmengFailLevel Error", "jni: canPlayVideo 未找到",
                     "showFullScreenADDirectly error"})
                check(lines.contains(line), "logged for a missing method: " + line);
        }

        AppActivity.onPaySucess();
        AppActivity.musicOff();
        AppActivity.provideItem("energy_5", 5);
        AppActivity.broadcastNotification(null);
        String lines = logged();
        for (String line : new String[] {"Java_org_gridloom_cpp_AppActivity_onPaySucess",
                 "Java_org_gridloom_cpp_AppActivity_musicOff", "Java_org_gridloom_cpp_AppActivity_provideItem",
                 "broadcastNotification = \n"})
            check(lines.contains(line), "native method logged: " + line.trim());
        finish();
    }
}
