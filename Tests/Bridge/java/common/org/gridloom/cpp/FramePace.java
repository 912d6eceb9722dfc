package org.gridloom.cpp;

/** A display's refresh as a host's view has it: one frame call at each tick of a real clock. */
final class FramePace {
    private final long period;
    private long next = System.nanoTime();

    FramePace(double callsPerSecond) {
        period = (long) (1e9 / callsPerSecond);
    }

    // One frame call, then a wait for the next tick. A host late by more than a few ticks starts
    // counting again from now, as a display does not queue the refreshes it missed.
    void frame() {
        GameSurface.drawFrame();
        next += period;
        long wait = next - System.nanoTime();
        if (wait < -4 * period) {
            next = System.nanoTime();
            return;
        }
        if (wait > 0) {
            try {
                Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }
    }
}
