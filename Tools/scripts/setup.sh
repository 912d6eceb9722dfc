#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install what is missing, configure and build one preset.
set -euo pipefail

quillmere_root() { cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
    local root list missing=()
    root=$(quillmere_root)
    mapfile -t list < <(grep -v -E '^\s*(#|$)' "$root/packages.txt")
    for pkg in "${list[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    # The database codec comes from the npm registry; Debian's npm only when none is on the PATH.
    command -v npm >/dev/null 2>&1 || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [TARGET...]: every target when none is named.
build_preset() {
    local preset=$1 root jobs targets=()
    shift
    root=$(quillmere_root)
    jobs=${QUILLMERE_JOBS:-$(nproc)}
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --preset "$preset" -S "$root" >/dev/null
    cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
}
