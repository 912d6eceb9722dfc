package org.gridloom.cpp;

/**
 * The game's clock against real time, with the host's frame calls at a phone's fast refresh and at
 * a slow one: game time follows real time whatever the rate.
 */
public final class ClockTest {
    private static final double SECONDS = 4;
    private static final double MOST_DRIFT = 0.05;
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    // Game seconds per real second over a stretch of frame calls at the rate.
    private static double gameRate(double callsPerSecond) {
        FramePace display = new FramePace(callsPerSecond);
        display.frame();
        double gameStart = GameProbe.gameSeconds();
        long realStart = System.nanoTime();
        while (System.nanoTime() - realStart < SECONDS * 1e9)
            display.frame();
        double real = (System.nanoTime() - realStart) / 1e9;
        return (GameProbe.gameSeconds() - gameStart) / real;
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        GameSurface.setFolders(args[2], args[3]);
        GameSurface.surfaceCreated(540, 960);
        FramePace display = new FramePace(60);
        long end = System.nanoTime() + 120_000_000_000L;
        while (!GameProbe.scene().equals("HomeScene") && System.nanoTime() < end)
            display.frame();
        check(GameProbe.scene().equals("HomeScene"), "the home screen shows");
        for (double rate : new double[] {120, 30}) {
            double measured = gameRate(rate);
            System.out.printf("%.0f calls a second: %.3f game seconds a second%n", rate, measured);
            check(Math.abs(measured - 1) <= MOST_DRIFT, rate + " calls a second give " + measured
                  + " game seconds a second");
        }
        check(!StandardError.jniWarned(), "no warning of the JVM's checks:\n" + StandardError.lines());
        System.out.println(failures == 0 ? "host clock test passed" : failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }
}
