# Sourced by the tests that drive the real program on a virtual X display of their own.
# start_on_virtual_display PROGRAM FIRST LAST WxH [TOOL...] checks that Xvfb, xdotool and the tools
# named are installed, makes the folder `work` (removed at exit, with the display and the game
# ended), opens the first free display from FIRST to LAST, and starts the program there with a fresh
# data folder, its log in "$work/game.log" and its process in `game`.
start_on_virtual_display() {
    local program="$1" first="$2" last="$3" size="$4" display=""
    shift 4
    for tool in Xvfb xdotool "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
    done
    work=$(mktemp -d)
    trap 'end_virtual_display' EXIT
    for n in $(seq "$first" "$last"); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
    done
    [ -n "$display" ] || { echo "no free virtual display"; exit 1; }
    Xvfb "$display" -screen 0 "${size}x24" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    export DISPLAY="$display"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    # The tests run with the off-screen video driver; these need the real window on the display.
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" --data-dir "$work/data" --size 540x960 --ads off \
        --verbose >"$work/game.log" 2>&1 &
    game=$!
}

end_virtual_display() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
