# Steps shared by the scripts that run the desktop program, sourced by them; $game is the process
# id of the copy that is running.

# Says what went wrong, with the logs named after it (less the loader's progress lines), and fails.
fail() {
    echo "$1"
    shift
    for f in "$@"; do
        echo "--- $f"
        grep -v "^Load = " "$f"
    done
    exit 1
}

# Waits until the running copy, started with --verbose and writing the named log, shows its home
# screen; fails when it ends first or takes more than a minute.
wait_for_home() {
    for _ in $(seq 600); do
        grep -q "Load Complete: HomeScene0.plist" "$1" && return 0
        kill -0 "$game" 2>/dev/null || fail "the game ended before its home screen" "$1"
        sleep 0.1
    done
    fail "the game never showed its home screen" "$1"
}

# The display's and the GL driver's libraries keep allocations to the end and are unloaded before a
# leak check could name them: under the sanitizers the leak check of a whole run is left to the
# tests that run the game inside the test program.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
