#!/usr/bin/env bash
# End to end on a real X server: the program's viewport, driven by synthetic input, against
# the chart that vorkan-chart composes for the same controls; double clicks that uncover a
# control leave it alone.
# Usage: e2e.sh BUILD_DIR   (starts its own Xvfb)
set -euo pipefail

build=$(cd "${1:?usage: e2e.sh BUILD_DIR}" && pwd)
for tool in Xvfb xdotool import compare convert xmessage; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing: skipped" >&2; exit 77; }
done

work=$(mktemp -d)
program_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients, so neither a
# server left over from an earlier run nor a second test starting at the same moment can
# hand this one a display that is not there.
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "e2e: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
unset XAUTHORITY

"$build/vorkan-ellipse" 2>"$work/stderr" &
program_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Anpassung der Vorkan-Ellipse$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "e2e: the window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }

# The client area's origin on the screen: without a window manager the window stays at its
# restored place; with one it is maximized. The working area starts at the client origin,
# and the viewport at the working area's (0, 0).
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
echo "e2e: window $window at $origin_x,$origin_y size ${WIDTH}x$HEIGHT"

# Clicks a point of the working area.
click() {
  xdotool mousemove --sync $((origin_x + $1)) $((origin_y + $2)) click 1
}

# Waits until the viewport on the screen equals the visible region of vorkan-chart's chart
# for these options; the program composes synchronously, the screen follows within moments.
expect_viewport() {
  local label=$1
  shift
  "$build/vorkan-chart" --png "$work/chart.png" "$@"
  convert "$work/chart.png" -crop 800x570+180+30 +repage "$work/expected.png"
  local differing=""
  for _ in $(seq 50); do
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "800x570+${origin_x}+${origin_y}" +repage "$work/viewport.png"
    differing=$(compare -metric AE "$work/viewport.png" "$work/expected.png" null: 2>&1 || true)
    [ "$differing" = "0" ] && { echo "e2e: $label: viewport matches ($*)"; return 0; }
    sleep 0.2
  done
  echo "e2e: $label: $differing pixels of the viewport differ from vorkan-chart $*" >&2
  cp "$work/viewport.png" "/tmp/vorkan-e2e-$label-viewport.png"
  cp "$work/expected.png" "/tmp/vorkan-e2e-$label-expected.png"
  exit 1
}

# Double-clicks a point of the working area, as fast as a pupil does.
double_click() {
  xdotool mousemove --sync $((origin_x + $1)) $((origin_y + $2)) click --repeat 2 --delay 80 1
}

# A double click on "zum Programm" (Button8 at 432, 640 on the intro panel) where it lies over
# the trough of the periastron slider (ScrollBar3 at 544, 61 on Panel1 at 0, 576), right of
# the thumb: the second click must not page the uncovered slider.
double_click 590 644
expect_viewport design --positions 591,270,0,550,0 --model on --overlay off

# "Tipp" (Button9 at 38, 240 on Panel2 at 808, 0), then a double click on "Tipp schließen",
# which lies exactly over "Ende": the program goes on.
click $((808 + 38 + 60)) $((240 + 12))
double_click $((808 + 38 + 60)) $((280 + 12))
sleep 1
kill -0 "$program_pid" 2>/dev/null || { echo "e2e: a double click on \"Tipp schließen\" ended the program" >&2; exit 1; }
expect_viewport afterTip --positions 591,270,0,550,0 --model on --overlay off

# No control has the focus: Tab reaches the eccentricity slider, Right moves it three steps.
xdotool key Tab
xdotool key Right Right Right
expect_viewport keys --positions 594,270,0,550,0 --model on --overlay off

# Page Down on the slider: ten steps.
xdotool key Next
expect_viewport pageDown --positions 604,270,0,550,0 --model on --overlay off

# "Vorkan-Ellipsen" (CheckBox2 at 32, 80 on Panel2 at 808, 0).
click $((808 + 32 + 7)) $((80 + 8))
expect_viewport overlay --positions 604,270,0,550,0 --model on --overlay on

# "Modell-Ellipse" (CheckBox1) off: the observed orbits alone.
click $((808 + 32 + 7)) $((40 + 8))
expect_viewport observedAlone --positions 604,270,0,550,0 --model off --overlay on

# Another window covers the viewport and goes away: the viewport shows the chart again.
xmessage -geometry 500x300+$((origin_x + 100))+$((origin_y + 100)) "covering the viewport" &
cover_pid=$!
sleep 1
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null || true
expect_viewport uncovered --positions 604,270,0,550,0 --model off --overlay on

# "Ende" (Button3 at 38, 280 on Panel2) ends the program.
click $((808 + 38 + 60)) $((280 + 12))
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "e2e: the program did not end on \"Ende\"" >&2
  exit 1
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { echo "e2e: the program ended with status $status" >&2; exit 1; }
echo "e2e: passed"
