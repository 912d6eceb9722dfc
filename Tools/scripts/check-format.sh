#!/usr/bin/env bash
# Fails, naming each file, when a tracked C or C++ source differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c')
bad=$(clang-format --dry-run "${sources[@]}" 2>&1 | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
    echo "These sources do not follow .clang-format (run clang-format -i on them):"
    echo "$bad"
    exit 1
fi
echo "format: ${#sources[@]} sources follow .clang-format"
