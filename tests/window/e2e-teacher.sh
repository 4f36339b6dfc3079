#!/usr/bin/env bash
# End to end in teacher mode on a real X server: the strip beside the working area, its solution
# buttons, the geometry drawn over the viewport and taken away again, a task typed in with its
# target, its solution and its end; every viewport against what vorkan-chart draws.
# Usage: e2e-teacher.sh BUILD_DIR   (starts its own Xvfb)
set -euo pipefail

build=$(cd "${1:?usage: e2e-teacher.sh BUILD_DIR}" && pwd)
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "e2e-teacher: $tool is missing: skipped" >&2; exit 77; }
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

# Wide enough for the window at its restored place (207, 135) with the strip, which ends 1284
# pixels right of the client area's origin.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "e2e-teacher: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
unset XAUTHORITY

"$build/vorkan-ellipse" --teacher 2>"$work/stderr" &
program_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Anpassung der Vorkan-Ellipse$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "e2e-teacher: the window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
echo "e2e-teacher: window $window at $origin_x,$origin_y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -ge 1284 ] || { echo "e2e-teacher: the client area is narrower than the strip needs" >&2; exit 1; }

# Clicks a point of the working area, or of the strip (at 1024, 0 beside it).
click() {
  xdotool mousemove --sync $((origin_x + $1)) $((origin_y + $2)) click 1
}
strip_click() {
  click $((1024 + $1)) "$2"
}

# Waits until the viewport on the screen equals the picture (800 x 570).
expect_picture() {
  local label=$1 expected=$2 differing=""
  for _ in $(seq 50); do
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "800x570+${origin_x}+${origin_y}" +repage "$work/viewport.png"
    differing=$(compare -metric AE "$work/viewport.png" "$expected" null: 2>&1 || true)
    [ "$differing" = "0" ] && { echo "e2e-teacher: $label: viewport matches"; return 0; }
    sleep 0.2
  done
  echo "e2e-teacher: $label: $differing pixels of the viewport differ" >&2
  cp "$work/viewport.png" "/tmp/vorkan-e2e-teacher-$label-viewport.png"
  cp "$expected" "/tmp/vorkan-e2e-teacher-$label-expected.png"
  exit 1
}

# The viewport as vorkan-chart composes it for these options.
expect_viewport() {
  local label=$1
  shift
  "$build/vorkan-chart" --png "$work/expected.png" --viewport "$@"
  expect_picture "$label" "$work/expected.png"
}

# Waits until the viewport differs from vorkan-chart's chart in more than a few pixels.
expect_drawn_over() {
  local label=$1 differing=""
  shift
  "$build/vorkan-chart" --png "$work/expected.png" --viewport "$@"
  for _ in $(seq 50); do
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "800x570+${origin_x}+${origin_y}" +repage "$work/viewport.png"
    differing=$(compare -metric AE "$work/viewport.png" "$work/expected.png" null: 2>&1 || true)
    [ "${differing%%.*}" -gt 50 ] 2>/dev/null && { echo "e2e-teacher: $label: $differing pixels drawn over the chart"; return 0; }
    sleep 0.2
  done
  echo "e2e-teacher: $label: the viewport shows no geometry ($differing pixels differ)" >&2
  exit 1
}

# "zum Programm" (Button8 at 432, 640 on the intro panel).
click 512 652
expect_viewport design --positions 591,270,0,550,0 --model on --overlay off

# The strip's own colour, where it holds no control.
import -window root "$work/screen.png"
colour=$(convert "$work/screen.png" -format "%[pixel:p{$((origin_x + 1024 + 200)),$((origin_y + 650))}]" info:)
case "$colour" in
  "srgb(85,85,85)" | "rgb(85,85,85)") ;;
  *) echo "e2e-teacher: the strip shows $colour, not (85, 85, 85)" >&2; exit 1 ;;
esac

# "Blau einstellen" (12, 186 on the strip), then "Vorkan-Ellipsen" (CheckBox2 at 32, 80 on
# Panel2 at 808, 0): the model on the blue ellipse.
strip_click 70 198
expect_viewport blueFit --positions 591,248,3292,1363,454 --model on --overlay off
click $((808 + 32 + 7)) $((80 + 8))
expect_viewport blueFitOverlay --positions 591,248,3292,1363,454 --model on --overlay on

# "Zwilling" (12, 216): the same drawn ellipse, the other way round.
strip_click 70 228
expect_viewport twin --positions 591,248,308,437,454 --model on --overlay on

# "Mitte und Brennpunkte" (12, 300) on and off: drawn over the viewport, then gone.
strip_click 19 308
expect_drawn_over geometry --positions 591,248,308,437,454 --model on --overlay on
strip_click 19 308
expect_viewport geometryOff --positions 591,248,308,437,454 --model on --overlay on

# A task typed into the field (at 161, 417 on the strip) with Return: with the model off
# (CheckBox1 at 32, 40 on Panel2) the viewport is the worksheet's picture without its caption.
strip_click 186 428
xdotool key ctrl+a
xdotool type --delay 50 12345
xdotool key Return
"$build/vorkan-chart" --task 12345 --png "$work/sheet.png" >/dev/null
convert "$work/sheet.png" -crop 800x570+0+0 +repage "$work/target.png"
click $((808 + 32 + 7)) $((40 + 8))
expect_picture target "$work/target.png"
click $((808 + 32 + 7)) $((40 + 8))

# "Lösung zeigen" (12, 490): the sliders on the task's positions; without the overlay the
# viewport is the model alone.
positions=$("$build/vorkan-chart" --task 12345 | sed -n 's/^task 12345: \([-0-9,]*\) .*/\1/p')
[ -n "$positions" ] || { echo "e2e-teacher: vorkan-chart gave no positions for task 12345" >&2; exit 1; }
strip_click 118 502
click $((808 + 32 + 7)) $((80 + 8))
expect_viewport solution --positions "$positions" --model on --overlay off

# "Aufgabe beenden" (12, 550), and the observed orbits under the model again.
strip_click 118 562
click $((808 + 32 + 7)) $((80 + 8))
expect_viewport taskEnded --positions "$positions" --model on --overlay on

# "Ende" (Button3 at 38, 280 on Panel2) ends the program.
click $((808 + 38 + 60)) $((280 + 12))
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "e2e-teacher: the program did not end on \"Ende\"" >&2
  exit 1
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { echo "e2e-teacher: the program ended with status $status" >&2; exit 1; }
echo "e2e-teacher: passed"
