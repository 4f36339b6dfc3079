#!/usr/bin/env bash
# The window program's command line, read before any display is opened: --help prints the
# usage, an unknown option ends the program with one line and status 2.
# Usage: command-line.sh BUILD_DIR
set -uo pipefail
program="${1:?usage: command-line.sh BUILD_DIR}/vorkan-ellipse"
failures=0

fail() {
  echo "command-line: $*" >&2
  failures=$((failures + 1))
}

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help 2>/dev/null)
status=$?
[ "$status" -eq 0 ] || fail "--help: status $status"
[[ "$out" == "usage: vorkan-ellipse [--teacher]"* ]] || fail "--help printed: $out"
[[ "$out" == *"--teacher"*"--help"* ]] || fail "--help does not name both options: $out"

check_refused() {
  local expected=$1 stderr status lines
  shift
  stderr=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$stderr" | grep -c .)
  if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ] || [ "$stderr" != "$expected" ]; then
    fail "$(printf '%q ' "$@"): status $status, $lines lines: $stderr"
  else
    echo "command-line: refused: $stderr"
  fi
}
check_refused "vorkan-ellipse: unknown option '--teach' (try --help)" --teach
check_refused "vorkan-ellipse: unknown option '-platform' (try --help)" --teacher -platform offscreen
check_refused "vorkan-ellipse: unknown option '\\x1b[2J' (try --help)" $'\e[2J'

# --teacher alone is no refusal: without a display the program ends as it always does.
stderr=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --teacher 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] && [[ "$stderr" == *"cannot open the display"* ]] || fail "--teacher without a display: status $status: $stderr"
[ "$failures" -eq 0 ]
