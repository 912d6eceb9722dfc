#!/bin/sh
# One copy of the game at a time on a data folder: while one plays, a second started on the same
# folder (named as it stands, or relatively) says so in one line and fails; a copy on another folder
# runs. Once the first is killed, its lock goes with it and the next start runs.
program=$1
. "$(dirname "$0")/program_steps.sh"
d=$(mktemp -d)
trap 'kill -9 "$game" 2>/dev/null; rm -rf "$d"' EXIT
cd "$d" || exit 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

"$program" --data-dir "$d/data" --verbose >playing.log 2>&1 &
game=$!
wait_for_home playing.log

for folder in "$d/data" data ./data/../data/; do
    out=$(timeout -k 5 60 "$program" --data-dir "$folder" --first-frame 2>&1)
    status=$?
    [ $status -ne 0 ] && [ $status -ne 124 ] || fail "a second copy on $folder ran beside the first (exit $status): $out"
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] &&
        [ "$out" = "quillmere: the game is already running with the data folder $d/data/" ] ||
        fail "a second copy on $folder did not say in one line that the game is running: $out"
done
kill -0 "$game" 2>/dev/null || fail "the first copy ended when the second started" playing.log
out=$(timeout -k 5 60 "$program" --data-dir "$d/other" --first-frame 2>&1) ||
    fail "a copy on another folder did not run: $out"

kill -9 "$game"
wait "$game" 2>/dev/null
game=
out=$(timeout -k 5 60 "$program" --data-dir "$d/data" --first-frame 2>&1) ||
    fail "the lock of a killed copy kept the next start out: $out"
[ "$out" = "first frame" ] || fail "the start after a killed copy said more than its first frame: $out"
echo "one copy at a time on a data folder"
