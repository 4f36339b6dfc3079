#!/usr/bin/env bash
# Measures the window on Xvfb: the time from starting the program to the first fully painted
# intro screen; the time from a key press on a slider to the viewport showing the new chart, over
# twenty presses, without and with the teacher strip; and the peak memory after them.
# Not a test (the figures depend on the machine); run it by hand:
#   bench/measure-startup.sh BUILD_DIR [RUNS]
set -euo pipefail

build=$(cd "${1:?usage: measure-startup.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VORKAN_MEASURE_INSIDE:-}" ]; then
  for tool in xvfb-run xdotool cc /usr/bin/time import convert compare; do
    command -v "$tool" >/dev/null || { echo "measure: $tool is missing" >&2; exit 1; }
  done
  fbdir=$(mktemp -d)
  trap 'rm -rf "$fbdir"' EXIT
  # The screen lives in a memory-mapped file that measure-startup reads directly.
  VORKAN_MEASURE_INSIDE=1 VORKAN_FBDIR=$fbdir \
    xvfb-run -a -s "-screen 0 1920x1200x24 -fbdir $fbdir" "$0" "$build" "$runs"
  exit
fi

work=$(mktemp -d)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -o "$work/measure-startup" "$here/measure-startup.c"
framebuffer=$VORKAN_FBDIR/Xvfb_screen0
program=$build/vorkan-ellipse

find_window() {
  local window=""
  for _ in $(seq 200); do
    window=$(xdotool search --name '^Anpassung der Vorkan-Ellipse$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "measure: the window did not appear" >&2; cat "$work/program.err" >&2; exit 1; }
  echo "$window"
}

# Where the window's client area lies (without a window manager, at its restored place).
"$program" 2>"$work/program.err" &
program_pid=$!
eval "$(xdotool getwindowgeometry --shell "$(find_window)")"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=""

# The intro screen: the working area (1017 x 697) with the intro panel over it.
region="$X $Y 1017 697"
"$work/measure-startup" "$framebuffer" $region "$work/intro.ref" --capture -- "$program" 2>/dev/null
"$work/measure-startup" "$framebuffer" $region "$work/intro.ref" -- "$program" >/dev/null 2>&1  # warm the caches
echo "Start to the first fully painted intro screen, $runs runs (ms):"
for _ in $(seq "$runs"); do
  "$work/measure-startup" "$framebuffer" $region "$work/intro.ref" -- "$program" 2>/dev/null
done | tee "$work/times.txt"
sed -E 's/.*shown ([0-9.]+) ms/\1/' "$work/times.txt" | sort -n |
  awk '{ t[NR] = $1 } END { printf "shown: min %.1f, median %.1f, max %.1f ms\n", t[1], t[int((NR + 1) / 2)], t[NR] }'

# The viewport (800 x 570 at the working area's top left) for an eccentricity position, as
# vorkan-chart composes it, in the frame buffer's byte order.
viewport_reference() {
  "$build/vorkan-chart" --png "$work/chart.png" --viewport --positions "$1,270,0,550,0"
  convert "$work/chart.png" -depth 8 "BGRA:$work/viewport-$1.raw"
}
for position in $(seq 591 601); do viewport_reference "$position"; done

# Key press to screen, and peak memory, without and with the teacher strip: "zum Programm",
# Tab to the eccentricity slider, ten Right presses and ten Left ones, each a refresh; every
# press is timed until the viewport shows the chart for the slider's new position.
measure_presses() {
  local mode=$1
  shift
  /usr/bin/time -v -o "$work/time.txt" "$program" "$@" 2>"$work/program.err" &
  time_pid=$!
  window=$(find_window)
  program_pid=$(pgrep -P "$time_pid")
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --sync $((X + 512)) $((Y + 652)) click 1
  # The teacher strip makes the observed ellipses' fits in the background at start: a few
  # seconds of the second core, over before the presses are timed.
  if [ "$mode" = teacher ]; then sleep 6; else sleep 0.5; fi
  xdotool key Tab
  sleep 0.2
  viewport="$X $Y 800 570"
  echo "Key press on the eccentricity slider to the new chart on the screen ($mode), 20 presses (ms):"
  for step in $(seq 20); do
    if [ "$step" -le 10 ]; then key=Right position=$((591 + step)); else key=Left position=$((611 - step)); fi
    "$work/measure-startup" "$framebuffer" $viewport "$work/viewport-$position.raw" --key "$key" ||
      { echo "measure: press $step ($key) did not bring the chart for $position" >&2; exit 1; }
    sleep 0.1
  done | tee "$work/presses.txt"
  sed -E 's/.*shown ([0-9.]+) ms/\1/' "$work/presses.txt" | sort -n |
    awk -v mode="$mode" '{ t[NR] = $1 } END {
      p95 = t[int(NR * 0.95 + 0.999)]
      printf "key press to screen (%s): min %.1f, median %.1f, p95 %.1f, max %.1f ms\n", mode, t[1], t[int((NR + 1) / 2)], p95, t[NR] }'
  grep -E '^Vm(HWM|RSS)' "/proc/$program_pid/status"
  # "Ende" (Button3 at 38, 280 on the strip at 808, 0).
  xdotool mousemove --sync $((X + 808 + 38 + 60)) $((Y + 280 + 12)) click 1
  wait "$time_pid"
  program_pid=""
  grep -E 'Maximum resident set size|Elapsed' "$work/time.txt"
}
measure_presses plain
measure_presses teacher --teacher
