#!/usr/bin/env bash
# End to end under a real window manager (Openbox on Xvfb): the window opens maximized;
# restored, the whole window, frame included, is 1374 x 920 at (207, 135); the close box ends
# the program with status 0.
# Usage: e2e-window-manager.sh BUILD_DIR   (starts its own Xvfb and Openbox)
set -euo pipefail

build=$(cd "${1:?usage: e2e-window-manager.sh BUILD_DIR}" && pwd)
for tool in Xvfb openbox wmctrl xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "e2e-wm: $tool is missing: skipped" >&2; exit 77; }
done

work=$(mktemp -d)
program_pid=""
wm_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "e2e-wm: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
unset XAUTHORITY

# Openbox with its built-in defaults: no user configuration, no session manager. On a loaded
# machine its first connection to the fresh server has been refused now and then, so a start
# that ends early is tried again, up to three times.
for _ in 1 2 3; do
  HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 200); do
    wmctrl -m >/dev/null 2>&1 && break 2
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm_pid" 2>/dev/null || true
  wait "$wm_pid" 2>/dev/null || true
done
wmctrl -m >/dev/null 2>&1 || { echo "e2e-wm: Openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

"$build/vorkan-ellipse" 2>"$work/stderr" &
program_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Anpassung der Vorkan-Ellipse$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "e2e-wm: the window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }

# The whole window as the window manager frames it: the client's place and size from the X
# server, widened by the frame extents the window manager announces (left, right, top, bottom).
outer() {
  local info extents x y w h l r t b
  info=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b))"
}

states() { xprop -id "$window" _NET_WM_STATE; }

for _ in $(seq 50); do
  states | grep -q _NET_WM_STATE_MAXIMIZED_HORZ && break
  sleep 0.1
done
states | grep -q _NET_WM_STATE_MAXIMIZED_VERT || { echo "e2e-wm: the window did not open maximized: $(states)" >&2; exit 1; }
echo "e2e-wm: opened maximized: $(outer)"

# Restored by the window manager, as with the title bar's button.
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
restored=""
for _ in $(seq 50); do
  sleep 0.1
  restored=$(outer)
  [ "$restored" = "207,135 1374x920" ] && break
done
if [ "$restored" != "207,135 1374x920" ]; then
  echo "e2e-wm: restored, the whole window is $restored, not 207,135 1374x920 ($(xprop -id "$window" _NET_FRAME_EXTENTS))" >&2
  exit 1
fi
echo "e2e-wm: restored: $restored, frame included"

# The close box: the window manager asks the window to close.
wmctrl -i -c "$window"
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "e2e-wm: the program did not end on the close box" >&2
  exit 1
fi
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || { echo "e2e-wm: the program ended with status $status" >&2; exit 1; }
echo "e2e-wm: passed"
