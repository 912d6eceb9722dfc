#!/bin/sh
# Starts the program with a data folder it cannot write ("read-only", "not-creatable", or "a-file"
# where a file has the folder's name) and expects one line naming the folder and the reason, and a
# failing exit, before any window opens.
# Exits 77 (skipped) only where the machine allows no read-only mount.
program=$1
kind=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
case $kind in
not-creatable)
    echo "a file, not a folder" >"$d/plain"
    folder="$d/plain/data"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --data-dir "$folder" 2>&1)
    status=$?
    ;;
a-file)
    folder="$d/plain"
    echo "a file, not a folder" >"$folder"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --data-dir "$folder" 2>&1)
    status=$?
    printf '%s\n' "$out" | grep -q ": it is not a folder$" || { echo "$out"; echo "not told that it is no folder"; exit 1; }
    [ "$(cat "$folder")" = "a file, not a folder" ] || { echo "the file was changed"; exit 1; }
    ;;
read-only)
    folder="$d/data"
    mkdir "$folder"
    if [ "$(id -u)" -ne 0 ]; then
        chmod 555 "$folder"
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --data-dir "$folder" 2>&1)
        status=$?
        chmod 755 "$folder"
    else
        # File modes do not bind the super-user; a read-only bind mount in a private namespace does.
        unshare -m sh -c "mount --bind -o ro '$folder' '$folder'" 2>/dev/null || {
            echo "this machine allows no private read-only mount"
            exit 77
        }
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY unshare -m sh -c \
            "mount --bind -o ro '$folder' '$folder' && exec '$program' --data-dir '$folder'" 2>&1)
        status=$?
    fi
    ;;
esac
echo "$out"
[ $status -ne 0 ] || { echo "the program did not fail"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "not one line"; exit 1; }
printf '%s\n' "$out" | grep -q "cannot keep the player's data in $folder/: " || { echo "no line naming the folder"; exit 1; }
[ -f "$folder" ] || [ -z "$(ls -A "$folder" 2>/dev/null)" ] || { echo "something was written"; exit 1; }
