#!/bin/bash
# The refusals and the damaged save that a player started from a launcher would never read on a
# terminal, under a virtual X display: each is also shown in a message box, which waits for its
# button. The damaged save's box comes once, at the start that found it. No box holds up a timing
# run (--first-frame) or a run on a driver that draws nowhere, as the tests use.
# Usage: message_boxes.sh PROGRAM
set -u
program="$1"
. "$(dirname "$0")/program_steps.sh"
for tool in Xvfb xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "message box test: $tool is not installed"; exit 1; }
done
work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill -9 "$game" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../support/virtual_display.sh"
open_virtual_display 1280x1024
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# The message boxes on the display (dialog windows), one id a line.
boxes() {
    xwininfo -root -tree | awk '$2 == "\"Quillmere\":" {print $1}' | while read -r w; do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$w"
    done
}
# Waits for a box while the program waits on it, and answers it with the Return key.
answer_box() {
    local box=""
    for _ in $(seq 300); do
        box=$(boxes | head -1)
        [ -n "$box" ] && break
        kill -0 "$game" 2>/dev/null || fail "$1: the program ended with no box" "$2"
        sleep 0.1
    done
    [ -n "$box" ] || fail "$1: no message box" "$2"
    sleep 0.5
    kill -0 "$game" 2>/dev/null || fail "$1: the program did not wait for the box" "$2"
    xdotool key --window "$box" Return 2>/dev/null
}
# Waits up to the given seconds for the program to end; its exit status.
finish() {
    for _ in $(seq $(($1 * 10))); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && return 124
    wait "$game"
}
# Starts a copy that must refuse to run: its box, answered, then a failing exit.
refused() {
    local name="$1" log="$2"
    shift 2
    "$program" "$@" >"$log" 2>&1 &
    game=$!
    answer_box "$name" "$log"
    finish 10
    local status=$?
    [ $status -ne 0 ] && [ $status -ne 124 ] || fail "$name: exit $status after the box" "$log"
}

# A data folder that cannot be made: the line, the box, and a failing exit once it is answered.
echo "a file" >"$work/plain"
refused "refused folder" "$work/refused.log" --data-dir "$work/plain/data"
[ "$(wc -l <"$work/refused.log")" -eq 1 ] || fail "refused folder: not one line" "$work/refused.log"

# A second copy on a folder in use, while the first plays off-screen.
SDL_VIDEODRIVER=offscreen "$program" --data-dir "$work/data" --verbose >"$work/first.log" 2>&1 &
first=$!
game=$first
wait_for_home "$work/first.log"
refused "second copy" "$work/second.log" --data-dir "$work/data"
grep -q "already running" "$work/second.log" || fail "second copy: no line" "$work/second.log"
kill "$first"
wait "$first"

# A damaged save: the box at the start that moves it aside, then the game plays on; none at the next.
damage() { printf 'not a save at all' >"$work/data/data/tamberwhisk_save.sqlite"; }
damage
"$program" --data-dir "$work/data" --size 540x960 --verbose >"$work/damaged.log" 2>&1 &
game=$!
answer_box "damaged save" "$work/damaged.log"
wait_for_home "$work/damaged.log"
ls "$work/data/data/" | grep -q '^tamberwhisk_save\.damaged-.*\.sqlite$' || fail "damaged save: not kept" "$work/damaged.log"
kill "$game"
finish 20
"$program" --data-dir "$work/data" --size 540x960 --verbose >"$work/again.log" 2>&1 &
game=$!
wait_for_home "$work/again.log"
sleep 1
[ -z "$(boxes)" ] || fail "a box again at the start after the damaged save" "$work/again.log"
kill "$game"
finish 20

# Runs without a player: a timing run with a damaged save, and a refusal on the off-screen driver.
damage
timeout -k 5 60 "$program" --data-dir "$work/data" --first-frame >"$work/timing.log" 2>&1
status=$?
[ $status -eq 0 ] && grep -qx "first frame" "$work/timing.log" || fail "timing run: exit $status" "$work/timing.log"
out=$(SDL_VIDEODRIVER=offscreen timeout -k 5 60 "$program" --data-dir "$work/plain/data" 2>&1)
status=$?
[ $status -ne 0 ] && [ $status -ne 124 ] || fail "off-screen refusal: exit $status: $out"
game=
echo "message box test: refused folder, second copy and damaged save told in boxes; none without a player"
