#!/bin/sh
# On a software rasteriser the game gives drawing as many threads as the largest its window can
# become is worth, not one for each core of the machine, unless the environment names a count. The
# rasteriser's threads are counted in the running program; where the driver draws without any,
# there is nothing to count.
program=$1
. "$(dirname "$0")/program_steps.sh"
d=$(mktemp -d)
trap 'kill -9 "$game" 2>/dev/null; [ -n "${xvfb:-}" ] && kill "$xvfb"; rm -rf "$d"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
unset LP_NUM_THREADS

# Counts in $count the drawing threads of the copy running with these words and environment. It
# runs in this shell, not a subshell, so that a failed start fails the test and the copy is killed.
threads_of() {
    rm -rf "$d/data" "$d/playing.log"
    env "$@" --data-dir "$d/data" --verbose >"$d/playing.log" 2>&1 &
    game=$!
    wait_for_home "$d/playing.log"
    # On X11 the window library opens the driver through GLX too, which starts threads of the same
    # names for that display: each thread of the count is counted once.
    count=$(cat /proc/"$game"/task/*/comm 2>/dev/null | grep '^llvmpipe-' | sort -u | wc -l)
    kill -9 "$game"
    wait "$game" 2>/dev/null
    game=
}

cores=$(nproc)
threads_of "$program" --size 540x960
small=$count
if [ "$small" -eq 0 ]; then
    echo "the GL driver draws without threads of its own"
    exit 77
fi
[ "$small" -eq 2 ] || fail "a 540 x 960 window drew with $small threads on $cores cores"
threads_of "$program" --size 1080x1920
large=$count
expected=$((cores < 7 ? cores : 7))
[ "$expected" -ge 2 ] || expected=2
[ "$large" -eq "$expected" ] || fail "a 1080 x 1920 window drew with $large threads, not $expected"
threads_of LP_NUM_THREADS=3 "$program" --size 540x960
[ "$count" -eq 3 ] || fail "the environment named 3 drawing threads and the game drew with $count"

# On a display, the count is for the largest the window can become there in the game's shape: a
# window opened at 540 x 960 on a screen of 1080 x 1920 draws as one of that size does.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "no virtual display to open a window on"
    exit 77
}
work=$d
. "$(dirname "$0")/../support/virtual_display.sh"
open_virtual_display 1080x1920
threads_of SDL_VIDEODRIVER=x11 "$program" --size 540x960
[ "$count" -eq "$expected" ] ||
    fail "a 540 x 960 window on a 1080 x 1920 screen drew with $count threads, not $expected"
echo "drawing threads: $small for a small window, $large for a large one or one that can become large," \
    "as named when named"
