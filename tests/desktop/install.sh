#!/usr/bin/env bash
# The installed tree: `cmake --install` into a fresh prefix puts exactly the programs, the
# desktop entry, the metainfo and the icons in place; the validators accept the entry and the
# metainfo; and the program starts from its entry's Exec line.
# Usage: install.sh BUILD_DIR APP_ID
set -euo pipefail

build=$(cd "${1:?usage: install.sh BUILD_DIR APP_ID}" && pwd)
id=${2:?usage: install.sh BUILD_DIR APP_ID}
for tool in desktop-file-validate appstreamcli identify compare convert; do
  command -v "$tool" >/dev/null || { echo "install: $tool is missing: skipped" >&2; exit 77; }
done

work=$(mktemp -d)
work=$(cd "$work" && pwd -P)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install: $*" >&2
  exit 1
}

prefix=$work/prefix
env -u DESTDIR cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

# Exactly these files: nothing of the build (libraries, tests, tools) comes along.
expected="bin/vorkan-chart
bin/vorkan-ellipse
share/applications/$id.desktop
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/metainfo/$id.metainfo.xml"
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$actual") || true)"
for program in vorkan-ellipse vorkan-chart; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

# The validators: errors and warnings fail, hints pass (Education and Science are both main
# categories, so the entry is listed under each).
desktop-file-validate "$desktop" >"$work/desktop-file-validate.txt" 2>&1 ||
  { cat "$work/desktop-file-validate.txt" >&2; fail "desktop-file-validate failed"; }
cat "$work/desktop-file-validate.txt"
if grep -E ': (error|warning): ' "$work/desktop-file-validate.txt" >&2; then
  fail "desktop-file-validate reports errors or warnings"
fi
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate failed"

# A key of one group of the entry: the entry itself ("Desktop Entry") or one of its actions.
group_key() {
  local value
  value=$(awk -v group="[$1]" -v prefix="$2=" '
    /^\[/ { inside = ($0 == group); next }
    inside && index($0, prefix) == 1 { print substr($0, length(prefix) + 1); exit }' "$desktop")
  [ -n "$value" ] || fail "the desktop entry's group [$1] has no $2"
  printf '%s' "$value"
}
key() { group_key "Desktop Entry" "$1"; }
[ "$(key Type)" = Application ] || fail "Type is not Application"
[ "$(key Name)" = Vorkan-Ellipse ] || fail "Name is not Vorkan-Ellipse"
[ "$(key 'Name[de]')" = Vorkan-Ellipse ] || fail "Name[de] is not Vorkan-Ellipse"
key Comment >/dev/null
key 'Comment[de]' >/dev/null
[ "$(key Categories)" = "Education;Science;Astronomy;" ] || fail "Categories are $(key Categories)"
[ "$(key Terminal)" = false ] || fail "Terminal is not false"
[ "$(key Icon)" = "$id" ] || fail "Icon names $(key Icon), not $id"
grep -F -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -F -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"

# The icons: the 32 x 32 one has the very pixels of the program's ICO; the 128 x 128 one is it
# with every pixel a sharp 4 x 4 block, not a blurred enlargement.
icons=$prefix/share/icons/hicolor
[ "$(identify -format '%wx%h' "$icons/32x32/apps/$id.png")" = 32x32 ] || fail "the 32x32 icon has the wrong size"
[ "$(identify -format '%wx%h' "$icons/128x128/apps/$id.png")" = 128x128 ] || fail "the 128x128 icon has the wrong size"
ico=$(dirname "$0")/../../assets/vorkan-ellipse.ico
differing=$(compare -metric AE "$ico" "$icons/32x32/apps/$id.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the 32x32 icon differs from assets/vorkan-ellipse.ico in $differing pixels"
convert "$icons/32x32/apps/$id.png" -sample 400% "$work/icon-enlarged.png"
differing=$(compare -metric AE "$work/icon-enlarged.png" "$icons/128x128/apps/$id.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the 128x128 icon is not the icon in 4x4 blocks ($differing pixels differ)"

# The entry's command, and its teacher action's, with the installed programs first on the path,
# from a folder unrelated to the build: the program must come up and keep running. Field codes
# (%f, %U, ...) are dropped.
start_from() {
  local what=$1 exec_line status
  exec_line=$(printf '%s' "$2" | sed -E 's/ ?%[fFuUdDnNickvm]//g')
  local command
  read -r -a command <<<"$exec_line"
  resolved=$(PATH="$prefix/bin:$PATH" command -v "${command[0]}" || true)
  [ "$resolved" = "$prefix/bin/vorkan-ellipse" ] || fail "$what runs '${command[0]}', which is not the installed program"
  (cd "$work" && exec env PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen "${command[@]}" \
    >"$work/program.out" 2>"$work/program.err") &
  program_pid=$!
  sleep 1
  if ! kill -0 "$program_pid" 2>/dev/null; then
    status=0
    wait "$program_pid" || status=$?
    program_pid=""
    cat "$work/program.err" >&2
    fail "the program started from $what ended within a second (status $status)"
  fi
  [ "$(readlink -f "/proc/$program_pid/exe")" = "$(readlink -f "$prefix/bin/vorkan-ellipse")" ] ||
    fail "the running program is not the installed one"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
start_from "the entry's Exec" "$(key Exec)"

# The teacher mode, a standard action of the entry ("Lehrkraft-Modus" in German).
[ "$(key Actions)" = "teacher;" ] || fail "Actions are $(key Actions)"
[ "$(group_key "Desktop Action teacher" 'Name[de]')" = Lehrkraft-Modus ] ||
  fail "the teacher action's German name is not Lehrkraft-Modus"
teacher_exec=$(group_key "Desktop Action teacher" Exec)
[ "$teacher_exec" = "vorkan-ellipse --teacher" ] || fail "the teacher action runs '$teacher_exec'"
start_from "the teacher action's Exec" "$teacher_exec"

# The companion runs from the installed tree as well.
"$prefix/bin/vorkan-chart" --json --positions 591,270,0,550,0 >"$work/chart.json" || fail "vorkan-chart failed"
grep -q '"positions"' "$work/chart.json" || fail "vorkan-chart printed no JSON"
echo "install: passed"
