#!/usr/bin/env bash
# Installs what is missing, builds an optimised program, creates the demo
# environment on first run and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

build="$root/build-release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTORVEL_BUILD_TESTS=OFF -DTORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

if [ -z "${TORVEL_PROGRAM_FILES:-}" ]; then
  if [ -w /opt ]; then TORVEL_PROGRAM_FILES=/opt; else TORVEL_PROGRAM_FILES="$HOME/.local/share/torvel"; fi
fi
export TORVEL_PROGRAM_FILES
if [ ! -f "$TORVEL_PROGRAM_FILES/Torvel/Document.db" ] && [ ! -f "$TORVEL_PROGRAM_FILES/Torvel/aliases.ini" ]; then
  echo "Creating the demo environment in $TORVEL_PROGRAM_FILES/Torvel"
  "$build/src/cli/torvel-setup" demo --dir "$TORVEL_PROGRAM_FILES"
fi

cd "$TORVEL_PROGRAM_FILES/Torvel"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting the program under a virtual X server (xvfb-run)."
  exec xvfb-run -a "$build/src/app/torvel" "$@"
fi
exec "$build/src/app/torvel" "$@"
