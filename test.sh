#!/usr/bin/env bash
# Usage: ./test.sh [asan] [ctest options]. Installs what is missing, builds and runs the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/Tools/scripts/setup.sh"
preset=release
if [ "${1:-}" = asan ]; then preset=asan; shift; fi
install_missing_packages
build_preset "$preset"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --preset "$preset" "$@"
