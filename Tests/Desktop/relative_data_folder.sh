#!/bin/sh
# Two starts of the program from one working folder, given the data folder as a relative path. The
# first, with the sound switches on, plays the home screen's music; then the player's switches are
# off. The second finds what the first left (the manifest and the configuration archive are not
# copied again, the manifest reads) and keeps the switches: its home screen is silent.
program=$1
. "$(dirname "$0")/program_steps.sh"
d=$(mktemp -d)
trap 'kill "$game" 2>/dev/null; rm -rf "$d"' EXIT
cd "$d" || exit 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk

# Shows the home screen for a few seconds, its sound played into a file: what a player would hear.
play_home() {
    SDL_DISKAUDIOFILE="$d/$1.raw" "$program" --data-dir saves/player --verbose >"$1.log" 2>&1 &
    game=$!
    wait_for_home "$1.log"
    sleep 3
    kill "$game"
    wait "$game"
    game=
    [ -s "$1.raw" ] || fail "the $1 start opened no sound device" "$1.log"
}
# Bytes of sound that are not silence.
heard() { tr -d '\000' <"$1.raw" | wc -c; }

play_home first
[ "$(heard first)" -gt 0 ] || fail "the home screen played nothing with the switches on" first.log
kept="saves/player/manifest/manifest.json saves/player/data/tamberwhisk_game.db saves/player/data/tamberwhisk_save.sqlite"
for f in $kept; do [ -f "$f" ] || fail "the first start made no $f" first.log; done
stat -c '%n %y' $kept >before.txt
# As the settings dialog leaves the file with music and sound effects switched off.
printf '{\n    "Option_Effect": false,\n    "Option_Music": false\n}' >saves/player/UserDefault.json

play_home second
problems=""
[ "$(heard second)" -eq 0 ] || problems="$problems
the home screen played sound with both switches off"
stat -c '%n %y' $kept >after.txt
cmp -s before.txt after.txt || problems="$problems
the second start rewrote what the first left: $(diff before.txt after.txt | grep '^>' | tr '\n' ' ')"
grep -q -e "to WRDir" -e "empty json data" second.log && problems="$problems
the second start did not find the first one's files: $(grep -e "to WRDir" -e "empty json data" second.log | tr '\n' ' ')"
[ -z "$problems" ] || fail "$problems" second.log
echo "a relative data folder is the same folder at every start"
