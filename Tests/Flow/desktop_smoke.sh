#!/bin/bash
# The real program under a virtual X display, driven by the pointer as a player would: launch,
# home (with the window's icon), map, level start, and level 1's first swap dragged from one piece
# onto the other. Each step is checked in the program's verbose log, the swap by the line the level
# writes when the board takes it.
# Usage: desktop_smoke.sh PROGRAM
set -u
program="$1"
source "$(dirname "$0")/../support/virtual_display.sh"
start_on_virtual_display "$program" 800x1000 xprop

# Waits until the log holds the text; fails the test after the given seconds.
expect_log() {
    local text="$1" seconds="$2"
    for _ in $(seq $((seconds * 10))); do
        grep -qF "$text" "$work/game.log" && return 0
        kill -0 "$game" 2>/dev/null || { echo "the game ended early"; tail -20 "$work/game.log"; exit 1; }
        sleep 0.1
    done
    echo "desktop smoke test: no \"$text\" in the game's log"
    tail -20 "$work/game.log"
    exit 1
}

# Clicks a design point (1080 x 1920, y up) in the 540 x 960 window.
# The window can take a moment to carry its process id.
find_window() {
    local window
    for _ in $(seq 50); do
        window=$(xdotool search --pid "$game" 2>/dev/null | head -1)
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}

click() {
    local window
    window=$(find_window) || { echo "desktop smoke test: no window"; exit 1; }
    xdotool mousemove --window "$window" $(($1 / 2)) $(((1920 - $2) / 2)) click 1
}

# Clicks the given design points in turn, again and again, until the log holds the text: a screen
# that is still entering under a slow machine takes no touch, so a single click could be lost.
click_until() {
    local text="$1" seconds="$2"
    shift 2
    local points=("$@")
    for _ in $(seq $((seconds / 2))); do
        for ((i = 0; i < ${#points[@]}; i += 2)); do
            click "${points[i]}" "${points[i + 1]}"
            sleep 1
        done
        grep -qF "$text" "$work/game.log" && return 0
    done
    expect_log "$text" 1
}

expect_log "Load Complete: HomeScene0.plist" 40
# The window keeps its picture between frames (or tells its age), so that a still screen costs
# little: a driver that cannot tell would have every frame drawn whole.
if ! grep -q '^window: .*\(keeps the back buffer\|tells the back buffer\)' "$work/game.log"; then
    echo "desktop smoke test: the window cannot keep its picture: $(grep -m1 '^window:' "$work/game.log")"
    exit 1
fi
# The window shows the game's icon: a 256 x 256 picture whose centre is the strawberry's opaque red.
window=$(find_window) || { echo "desktop smoke test: no window"; exit 1; }
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | cut -d= -f2 | tr -d ' ' | tr ',' '\n')
size=$(printf '%s\n' "$icon" | head -2 | tr '\n' x)
centre=$(printf '%s\n' "$icon" | sed -n "$((2 + 128 * 256 + 128 + 1))p")
[ "$size" = "256x256x" ] && [ -n "$centre" ] &&
    [ $(((centre >> 24) & 255)) -eq 255 ] && [ $(((centre >> 16) & 255)) -gt $((2 * ((centre >> 8) & 255))) ] || {
    echo "desktop smoke test: the window has not the game's icon (size ${size:-none}, centre ${centre:-none})"
    exit 1
}
# Play, where the layout puts it.
click_until "Load Complete: StageScene0.plist" 60 540 691
# Level 1 on the first route tile (the map opens at offset 0), then the level-start dialog's button.
click_until "Load Complete: GameScene0.plist" 60 857 550 540 590

# Drags between two design points (1080 x 1920, y up) in small steps, as a finger would.
drag() {
    local window x1=$(($1 / 2)) y1=$(((1920 - $2) / 2)) x2=$(($3 / 2)) y2=$(((1920 - $4) / 2))
    window=$(find_window) || { echo "desktop smoke test: no window"; exit 1; }
    xdotool mousemove --window "$window" "$x1" "$y1" mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
        sleep 0.02
    done
    xdotool mouseup 1
}

# Level 1's tutorial swap: column 5, rows 4 and 5 of its 8 x 8 board, whose centre stands two cells
# below the middle of the screen. The board takes no swap until its opening banner has gone, so
# the drag is tried again until the level reports the swap.
swap_line="level 1: swap of"
for _ in $(seq 15); do
    drag 711 789 711 903
    for _ in $(seq 20); do
        grep -qF "$swap_line" "$work/game.log" && break 2
        sleep 0.1
    done
done
expect_log "$swap_line" 1
grep -F "$swap_line" "$work/game.log" | head -1 | grep -qE "(5,4 and 5,5|5,5 and 5,4) made" || {
    echo "desktop smoke test: the swap was not the one dragged, or was undone"
    grep -F "$swap_line" "$work/game.log"
    exit 1
}
echo "desktop smoke test: launch, home, map, level start and a swap on level 1 passed"
