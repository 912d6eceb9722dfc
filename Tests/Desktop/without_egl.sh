#!/bin/bash
# On X11 the window is made through EGL and, where EGL gives none, through GLX: with the EGL
# library given no driver, or a driver that names no library, the game still opens, through GLX,
# shows its home screen and goes on showing it: the window's picture shows the Play button's green,
# twice, seconds apart.
# Usage: without_egl.sh PROGRAM
set -u
program="$1"
source "$(dirname "$0")/../support/virtual_display.sh"
source "$(dirname "$0")/program_steps.sh"
drivers=$(mktemp -d)
trap 'rm -rf "$drivers"' EXIT
printf '{"file_format_version": "1.0.0", "ICD": {"library_path": "%s/no-such-driver.so"}}\n' "$drivers" \
    >"$drivers/no-library.json"

# A point of the Play button, off its label, in the 540 x 960 window's pixels.
play_x=220 play_y=614

# Whether the window's picture shows the home screen: many colours, and the Play button's green.
shows_home() {
    import -window "$1" "$work/shot.png" 2>/dev/null || return 1
    local colours pixel
    colours=$(convert "$work/shot.png" -format "%k" info:)
    pixel=$(convert "$work/shot.png" -format "%[fx:int(255*p{$play_x,$play_y}.r)] %[fx:int(255*p{$play_x,$play_y}.g)] %[fx:int(255*p{$play_x,$play_y}.b)]" info:)
    read -r r g b <<<"$pixel"
    echo "$colours colours, ($r, $g, $b) on the Play button"
    [ "$colours" -gt 1000 ] && [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 40)) ]
}

for vendors in "$drivers/none.json" "$drivers/no-library.json"; do
    (
        export __EGL_VENDOR_LIBRARY_FILENAMES="$vendors"
        start_on_virtual_display "$program" 800x1000
        wait_for_home "$work/game.log"
        line=$(grep -m1 '^window: GLX' "$work/game.log") ||
            fail "with EGL given $(basename "$vendors") the window was not made through GLX" "$work/game.log"
        echo "EGL given $(basename "$vendors"): $line"
        window=$(xdotool search --pid "$game" 2>/dev/null | head -1)
        [ -n "$window" ] || fail "no game window" "$work/game.log"
        sleep 2
        seen=$(shows_home "$window") || fail "the window shows no home screen: $seen" "$work/game.log"
        sleep 3
        later=$(shows_home "$window") || fail "seconds later the window shows no home screen: $later" "$work/game.log"
        kill -0 "$game" 2>/dev/null || fail "the game ended" "$work/game.log"
        echo "the home screen shown: $seen; seconds later: $later"
    ) || exit 1
done
