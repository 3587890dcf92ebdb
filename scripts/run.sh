#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts Tavo with the given arguments.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

headless=0
for a in "$@"; do
    [ "$a" = "--headless" ] && headless=1
    [ "$a" = "--help" ] && headless=1
done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ]; then
    echo "run.sh: there is no X display (DISPLAY is not set)." >&2
    echo "Start Tavo on a desktop, or without a display: scripts/run.sh --headless [--replay FILE] [--screenshot FILE.png] [files]" >&2
    exit 1
fi

"$top/scripts/setup-deps.sh"
cmake -S "$top" --preset release >/dev/null
cmake --build "$top/build/release" --target tavo >/dev/null
exec "$top/build/release/shell/tavo" "$@"
