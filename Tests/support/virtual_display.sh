# Sourced by the tests that drive the real program on a virtual X display of their own.
# start_on_virtual_display PROGRAM WxH [TOOL...] checks that Xvfb, xdotool and the tools named are
# installed, makes the folder `work` (removed at exit, with the display and the game ended), opens a
# display of its own, and starts the program there with a fresh data folder, its log in
# "$work/game.log" and its process in `game`.
start_on_virtual_display() {
    local program="$1" size="$2"
    shift 2
    for tool in Xvfb xdotool "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
    done
    work=$(mktemp -d)
    trap 'end_virtual_display' EXIT
    open_virtual_display "$size"
    # The tests run with the off-screen video driver; these need the real window on the display.
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" --data-dir "$work/data" --size 540x960 --ads off \
        --verbose >"$work/game.log" 2>&1 &
    game=$!
}

# open_virtual_display WxH: an X server of our own, in the folder `work`, on a display number that
# the server picks free itself, so that tests running side by side never meet on one display; sets
# DISPLAY and `xvfb`, and waits until the display answers.
open_virtual_display() {
    local number=""
    Xvfb -displayfd 3 -screen 0 "${1}x24" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
        number=$(head -n 1 "$work/display" 2>/dev/null)
        [ -n "$number" ] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$number" ] || { echo "the virtual display did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$number"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

end_virtual_display() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
