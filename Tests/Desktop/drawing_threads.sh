#!/bin/sh
# On a software rasteriser the game gives drawing as many threads as its window's size is worth,
# not one for each core of the machine, unless the environment names a count. The rasteriser's
# threads are counted in the running program; where the driver draws without any, there is
# nothing to count.
program=$1
. "$(dirname "$0")/program_steps.sh"
d=$(mktemp -d)
trap 'kill -9 "$game" 2>/dev/null; rm -rf "$d"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
unset LP_NUM_THREADS

# Counts in $count the drawing threads of the copy running with these words and environment. It
# runs in this shell, not a subshell, so that a failed start fails the test and the copy is killed.
threads_of() {
    rm -rf "$d/data" "$d/playing.log"
    env "$@" --data-dir "$d/data" --verbose >"$d/playing.log" 2>&1 &
    game=$!
    wait_for_home "$d/playing.log"
    count=$(cat /proc/"$game"/task/*/comm 2>/dev/null | grep -c '^llvmpipe-')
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
echo "drawing threads: $small for a small window, $large for a large one, as named when named"
