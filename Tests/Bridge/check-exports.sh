#!/bin/sh
# Usage: check-exports.sh LIBRARY. The library's dynamic symbol table must define exactly the start
# hook and the natives of the host's two classes: anything more is the game's inside, open to a
# host's other libraries both ways.
set -eu
library=$1
expected=$(cat <<'LIST'
JNI_OnLoad
Java_org_gridloom_cpp_AppActivity_broadcastNotification
Java_org_gridloom_cpp_AppActivity_musicOff
Java_org_gridloom_cpp_AppActivity_musicOn
Java_org_gridloom_cpp_AppActivity_onPayFailed
Java_org_gridloom_cpp_AppActivity_onPaySucess
Java_org_gridloom_cpp_AppActivity_playsuccess
Java_org_gridloom_cpp_AppActivity_provideItem
Java_org_gridloom_cpp_GameSurface_backKey
Java_org_gridloom_cpp_GameSurface_drawFrame
Java_org_gridloom_cpp_GameSurface_enterBackground
Java_org_gridloom_cpp_GameSurface_enterForeground
Java_org_gridloom_cpp_GameSurface_setFolders
Java_org_gridloom_cpp_GameSurface_surfaceChanged
Java_org_gridloom_cpp_GameSurface_surfaceCreated
Java_org_gridloom_cpp_GameSurface_touchBegan
Java_org_gridloom_cpp_GameSurface_touchCancelled
Java_org_gridloom_cpp_GameSurface_touchEnded
Java_org_gridloom_cpp_GameSurface_touchMoved
LIST
)
actual=$(nm -D --defined-only "$library" | awk '{ print $NF }' | LC_ALL=C sort)
if [ "$actual" != "$(printf '%s\n' "$expected" | LC_ALL=C sort)" ]; then
    printf '%s\n' "$expected" | LC_ALL=C sort > "${TMPDIR:-/tmp}/exports-expected.$$"
    printf '%s\n' "$actual" > "${TMPDIR:-/tmp}/exports-actual.$$"
    echo "FAILED: $library defines $(printf '%s\n' "$actual" | wc -l) dynamic symbols, where a host calls 19:"
    diff "${TMPDIR:-/tmp}/exports-expected.$$" "${TMPDIR:-/tmp}/exports-actual.$$" | head -40 || true
    rm -f "${TMPDIR:-/tmp}/exports-expected.$$" "${TMPDIR:-/tmp}/exports-actual.$$"
    exit 1
fi
echo "$library defines only the host's 19 entries"
