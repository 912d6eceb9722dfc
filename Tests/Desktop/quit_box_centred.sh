#!/bin/bash
# The back key on the home screen asks before the game is left: the box opens centred on the game's
# window, wherever the window stands; Escape or Stay keeps the game, which draws on and has the
# keyboard again (with no window manager to give it back), and Return leaves it.
# Usage: quit_box_centred.sh PROGRAM
set -u
program="$1"
source "$(dirname "$0")/../support/virtual_display.sh"
start_on_virtual_display "$program" 1600x1200 xwininfo
for _ in $(seq 300); do grep -qF "Load Complete: HomeScene0.plist" "$work/game.log" && break; sleep 0.1; done
grep -qF "Load Complete: HomeScene0.plist" "$work/game.log" || { echo "the home screen never opened"; tail -20 "$work/game.log"; exit 1; }
sleep 4

# The top-level windows titled Quillmere, one "x y width height" line each.
windows() {
    xwininfo -root -tree | grep '"Quillmere"' | sed -E 's/.* ([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+) .*/\3 \4 \1 \2/'
}
game_window=$(xdotool search --pid "$game" 2>/dev/null | head -1)
[ -n "$game_window" ] || { echo "no game window"; exit 1; }

failures=0
# The keyboard is given to the game once; each box that closes gives it back.
xdotool windowfocus "$game_window" 2>/dev/null
for place in "530 120:Escape" "40 30:Escape" "900 200:Stay"; do
    stay=${place#*:}
    xdotool windowmove "$game_window" ${place%:*}
    sleep 0.5
    read -r gx gy gw gh < <(windows | awk '$3 == 540')
    xdotool key Escape
    box=""
    for _ in $(seq 100); do
        box=$(windows | awk '$3 != 540')
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || { echo "the back key opened no box with the window at ${place%:*}"; exit 1; }
    read -r bx by bw bh <<<"$box"
    dx=$(((bx + bw / 2) - (gx + gw / 2))) dy=$(((by + bh / 2) - (gy + gh / 2)))
    if [ "${dx#-}" -gt 2 ] || [ "${dy#-}" -gt 2 ]; then
        echo "with the window at $gx,$gy (${gw}x${gh}) the box is at $bx,$by (${bw}x${bh}): off centre by $dx,$dy"
        failures=$((failures + 1))
    fi
    if [ "$stay" = Stay ]; then
        # A window is listed before it is shown; a click before then reaches the game's window.
        id=$(xwininfo -root -tree | awk '/"Quillmere"/ && !/ 540x/ { print $1; exit }')
        for _ in $(seq 50); do xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && break; sleep 0.1; done
        sleep 0.5
        # The Stay button's middle, in the box's own pixels.
        xdotool mousemove $((bx + 110)) $((by + 122)) click 1
    else
        xdotool key Escape
    fi
    for _ in $(seq 50); do [ -z "$(windows | awk '$3 != 540')" ] && break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null || { echo "$stay in the box left the game"; exit 1; }
    [ -z "$(windows | awk '$3 != 540')" ] || { echo "$stay left the box open"; exit 1; }
done
[ "$failures" -eq 0 ] || exit 1
# The game draws on after the box, its drawing context intact: Play opens the map, whose pictures
# are drawn with programs made then.
read -r gx gy gw gh < <(windows | awk '$3 == 540')
xdotool mousemove $((gx + gw / 2)) $((gy + gh * 612 / 960)) click 1
for _ in $(seq 100); do grep -qF "Load Complete: StageScene0.plist" "$work/game.log" && break; sleep 0.1; done
grep -qF "Load Complete: StageScene0.plist" "$work/game.log" || { echo "Play opened no map"; exit 1; }
map_line=$(wc -l <"$work/game.log")
sleep 2
if grep -q "error:" "$work/game.log"; then
    echo "the game's log after the box:"
    grep "error:" "$work/game.log" | head -5
    exit 1
fi

# Return in the box leaves the game: the back key takes the map home, and asks there. A screen
# still coming in takes no key, so the key is pressed again until it is taken; one pressed again as
# the home screen came in may have opened the box already.
went_home() {
    grep -qF "Load Complete: HomeScene0.plist" <(tail -n +"$((map_line + 1))" "$work/game.log")
}
box_open() {
    [ -n "$(windows | awk '$3 != 540')" ]
}
for _ in $(seq 10); do
    xdotool key Escape
    for _ in $(seq 30); do went_home && break 2; sleep 0.1; done
done
went_home || { echo "the back key on the map did not go home"; exit 1; }
for _ in $(seq 20); do
    box_open && break
    sleep 1
    xdotool key Escape
    for _ in $(seq 20); do box_open && break 2; sleep 0.1; done
done
box_open || { echo "the back key at home opened no box"; exit 1; }
xdotool key Return
for _ in $(seq 300); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then echo "Return in the box did not leave the game"; exit 1; fi
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || { echo "the game left with status $status"; tail -40 "$work/game.log"; exit 1; }
echo "the quit box opens centred on the window"
