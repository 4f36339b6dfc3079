#!/usr/bin/env bash
# Without a display the program ends with one clear line and status 1, not the toolkit's abort.
# Usage: no-display.sh BUILD_DIR
set -uo pipefail
program="${1:?usage: no-display.sh BUILD_DIR}/vorkan-ellipse"
failures=0

check() {
  local label=$1 expected=$2
  shift 2
  local stderr status lines
  stderr=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY "$@" "$program" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$stderr" | grep -c .)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [[ "$stderr" != *"$expected"* ]]; then
    echo "no-display: $label: status $status, $lines lines: $stderr" >&2
    failures=$((failures + 1))
  else
    echo "no-display: $label: $stderr"
  fi
}

check "no DISPLAY" "cannot open the display; start it from a desktop session or under xvfb-run."
check "unreachable DISPLAY" "cannot open the display :65001;" DISPLAY=:65001
check "unknown platform" 'cannot start the window system "nosuch"' QT_QPA_PLATFORM=nosuch
[ "$failures" -eq 0 ]
