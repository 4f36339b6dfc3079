#!/usr/bin/env bash
# QT_SCALE_FACTOR outside 1 to 4: the program runs at the nearest supported factor and says so
# in one line; an absurd factor no longer grows without bound (at 1000 it took 640 MB within
# three seconds, on its way to 12.7 GB): it takes no more memory than at factor 4. Inside the
# range it says nothing.
# Usage: scale-factor.sh BUILD_DIR   (starts its own Xvfb)
set -uo pipefail
program="${1:?usage: scale-factor.sh BUILD_DIR}/vorkan-ellipse"
command -v Xvfb >/dev/null || { echo "scale-factor: Xvfb is missing: skipped" >&2; exit 77; }
# A run is stopped once it passes this; the limit each run is held to is set by the first one,
# at factor 4 (about 120 MB on this screen; more under the sanitizers).
runaway_kb=$((2048 * 1024))
limit_kb=$runaway_kb
failures=0
work=$(mktemp -d)
pid=""
xvfb_pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "scale-factor: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
unset XAUTHORITY QT_QPA_PLATFORM

# check LABEL FACTOR EXPECTED-LINE (empty: no line about the factor)
check() {
  local label=$1 factor=$2 expected=$3
  QT_SCALE_FACTOR=$factor "$program" 2>"$work/stderr" >/dev/null &
  pid=$!
  local peak=0 rss alive=1
  # Three seconds of running: the window is built, shown and painted at its factor.
  for _ in $(seq 30); do
    sleep 0.1
    if ! kill -0 "$pid" 2>/dev/null; then alive=0; break; fi
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -gt "$peak" ] && peak=$rss
    [ "$peak" -gt "$runaway_kb" ] && break
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  local said problem=""
  said=$(grep 'QT_SCALE_FACTOR' "$work/stderr")
  [ "$alive" -eq 1 ] || problem="it ended by itself"
  [ "$peak" -le "$limit_kb" ] || problem="it took more than $((limit_kb / 1024)) MB"
  if [ -n "$expected" ]; then
    [ "$said" = "$expected" ] || problem="${problem:+$problem; }it said \"$said\""
    [ "$(head -1 "$work/stderr")" = "$expected" ] || problem="${problem:+$problem; }the line is not the first"
  else
    [ -z "$said" ] || problem="${problem:+$problem; }it said \"$said\""
  fi
  if [ -n "$problem" ]; then
    echo "scale-factor: $label: $problem" >&2
    failures=$((failures + 1))
  else
    echo "scale-factor: $label: ${said:-nothing said}, peak $((peak / 1024)) MB"
  fi
  last_peak_kb=$peak
}

check "largest supported" 4 ""
limit_kb=$((last_peak_kb * 3 / 2 + 20 * 1024))

check "below 1" 0.5 "vorkan-ellipse: QT_SCALE_FACTOR 0.5 is outside the supported 1 to 4; running at 1."
check "absurd" 1000 "vorkan-ellipse: QT_SCALE_FACTOR 1000 is outside the supported 1 to 4; running at 4."
check "zero" 0 "vorkan-ellipse: QT_SCALE_FACTOR 0 is outside the supported 1 to 4; running at 1."
[ "$failures" -eq 0 ]
