#!/bin/sh
# One game at a time on a data folder, whichever program holds it: a host on the folder of a
# running desktop program is refused, a second host on the folder of a running host is refused, and
# once the first host is killed the next one plays there.
java=$1 classes=$2 library=$3 package=$4 program=$5
. "$(dirname "$0")/../../Desktop/program_steps.sh"
d=$(mktemp -d)
trap 'kill -9 $game $holder 2>/dev/null; rm -rf "$d"' EXIT
cd "$d" || exit 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# A host in the mode on the data folder, its standard error in NAME.err; the shell that runs it
# becomes the JVM, so that its process id is the host's.
host() {
    mode=$1 data=$2 name=$3
    exec "$java" -Xcheck:jni -cp "$classes" org.gridloom.cpp.FolderHost "$mode" "$library" "$package" "$data" \
        "$d/$name.err" 2>"$d/$name.err"
}

"$program" --data-dir "$d/desktop" --verbose >desktop.log 2>&1 &
game=$!
wait_for_home desktop.log
(host refused "$d/desktop" beside-desktop) >beside-desktop.out ||
    fail "a host on the desktop program's folder" beside-desktop.out beside-desktop.err
kill -0 "$game" 2>/dev/null || fail "the desktop program ended when the host tried its folder" desktop.log
kill -9 "$game"
game=

(host hold "$d/host" holder) >holder.out &
holder=$!
for _ in $(seq 1200); do
    grep -q "at home" holder.out && break
    kill -0 "$holder" 2>/dev/null || fail "the first host ended before its home screen" holder.out holder.err
    sleep 0.1
done
grep -q "at home" holder.out || fail "the first host never showed its home screen" holder.out holder.err
(host refused "$d/host" second) >second.out || fail "a second host on the first one's folder" second.out second.err
kill -0 "$holder" 2>/dev/null || fail "the first host ended when the second tried its folder" holder.out

kill -9 "$holder"
wait "$holder" 2>/dev/null
holder=
(host plays "$d/host" after-kill) >after-kill.out || fail "a host after the killed one" after-kill.out after-kill.err
echo "one game at a time on a data folder, desktop or host"
