#!/usr/bin/env bash
# Sets up a demo workstation with torvel-setup, starts the program under Xvfb,
# logs in as Admin and saves a screenshot of the main window and one of the
# Calendar panel's web page (<name>-calendar.png).
# Usage: run_smoke.sh <torvel-setup> <smoke_startup> <screenshot.png>
set -euo pipefail
setup="$1"; smoke="$2"; screenshot="$3"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing: run scripts/install-deps.sh" >&2
  exit 1
fi
workstation="$(mktemp -d)"
trap 'rm -rf "$workstation"' EXIT
"$setup" demo --dir "$workstation" >/dev/null
calendar="${screenshot%.png}-calendar.png"
rm -f "$screenshot" "$calendar"
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:${LSAN_OPTIONS:-}" \
  TORVEL_PROGRAM_FILES="$workstation" TORVEL_ALIASES="" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x900x24" "$smoke" "$screenshot" Admin ""
test -s "$screenshot"
test -s "$calendar"
echo "screenshots: $screenshot $calendar"
