#!/usr/bin/env bash
# Measures the window on Xvfb: the time from starting the program to the first fully painted
# intro screen, and the peak memory after ten refreshes driven by key presses on a slider.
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

# Peak memory: "zum Programm", Tab to the eccentricity slider, ten Right presses, each a refresh.
/usr/bin/time -v -o "$work/time.txt" "$program" 2>"$work/program.err" &
time_pid=$!
window=$(find_window)
program_pid=$(pgrep -P "$time_pid")
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + 512)) $((Y + 652)) click 1
sleep 0.5
xdotool key Tab
for _ in $(seq 10); do
  xdotool key Right
  sleep 0.2
done
sleep 0.5
# The viewport shows the chart for eccentricity 0.601: the ten presses each refreshed.
"$build/vorkan-chart" --png "$work/chart.png" --positions 601,270,0,550,0
convert "$work/chart.png" -crop 800x570+180+30 +repage "$work/expected.png"
import -window root -crop "800x570+$X+$Y" +repage "$work/viewport.png"
differing=$(compare -metric AE "$work/viewport.png" "$work/expected.png" null: 2>&1 || true)
[ "$differing" = 0 ] || { echo "measure: the viewport is not the chart after ten steps ($differing pixels)" >&2; exit 1; }
grep -E '^Vm(HWM|RSS)' "/proc/$program_pid/status"
# "Ende" (Button3 at 38, 280 on the strip at 808, 0).
xdotool mousemove --sync $((X + 808 + 38 + 60)) $((Y + 280 + 12)) click 1
wait "$time_pid"
program_pid=""
grep -E 'Maximum resident set size|Elapsed' "$work/time.txt"
