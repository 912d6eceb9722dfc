#!/usr/bin/env bash
# Installs what is missing, builds the game and its package (not the tests) and starts the game
# with the given options.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/Tools/scripts/setup.sh"
install_missing_packages
build_preset release quillmere quillmere_package
exec "$here/build/release/bin/quillmere" "$@"
