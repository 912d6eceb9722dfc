#!/bin/sh
# With no sound device the program plays silent: nothing of the sound libraries' own complaints
# reaches the terminal, and with --verbose the game says so in one line of its own.
program=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
# The sound device named here does not exist on any machine. The sound library it fails in keeps its
# configuration to the end and is unloaded before a leak check could name it: under the sanitizers
# that check is left to the other tests, or its report would be taken for the library's lines.
run() {
    env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=quillmere_no_such_device \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$program" --data-dir "$d/data" --first-frame "$@" 2>&1
}
quiet=$(run) || { echo "the program failed: $quiet"; exit 1; }
[ "$quiet" = "first frame" ] || { echo "more than the first frame on the terminal:"; echo "$quiet"; exit 1; }
verbose=$(run --verbose) || { echo "the program failed"; exit 1; }
said=$(printf '%s\n' "$verbose" | grep -c "^audio: no sound device (.*); playing silently$")
theirs=$(printf '%s\n' "$verbose" | grep -c "^ALSA lib")
[ "$said" -eq 1 ] && [ "$theirs" -eq 0 ] || {
    echo "expected one line on the missing sound device and none of the sound library's, got:"
    printf '%s\n' "$verbose" | grep -i -e "sound" -e "audio" -e "alsa"
    exit 1
}
