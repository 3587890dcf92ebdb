#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts Tavo with the given arguments.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

"$top/scripts/setup-deps.sh"
cmake -S "$top" --preset release >/dev/null
cmake --build "$top/build/release" --target tavo >/dev/null
exec "$top/build/release/shell/tavo" "$@"
