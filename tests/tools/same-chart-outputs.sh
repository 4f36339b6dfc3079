#!/usr/bin/env bash
# Two builds print and draw the same for the same random positions: the reference build's
# chart_outputs writes the tuples and its outputs, the other build's writes its own for the same
# tuples, and the two must be identical byte for byte (see ChartOutputs.cpp for what they hold).
#
#   same-chart-outputs.sh TUPLES PNG_EVERY PARTS REFERENCE CANDIDATE [EMULATOR...]
#
# The candidate runs under EMULATOR when one is given (qemu-aarch64 for the ARM64 build), in
# PARTS processes side by side, each on its share of the tuples.
set -euo pipefail

tuples="$1" png_every="$2" parts="$3" reference="$4" candidate="$5"
shift 5
emulator=("$@")

work="$(mktemp -d "${TMPDIR:-/tmp}/vorkan-same-outputs.XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$reference" --random "$tuples" > "$work/tuples"
[ "$(wc -l < "$work/tuples")" -eq "$tuples" ] || { echo "the reference wrote no $tuples tuples" >&2; exit 1; }

# Each part takes a run of whole tuples; every part starts the PNG count afresh, so a run's
# length that is a multiple of PNG_EVERY keeps the PNGs on the same tuples as one process.
per_part=$(( (tuples + parts - 1) / parts ))
per_part=$(( (per_part + png_every - 1) / png_every * png_every ))
split --lines="$per_part" --numeric-suffixes=1 --suffix-length=3 "$work/tuples" "$work/part."

start=$SECONDS
"$reference" --png-every "$png_every" < "$work/tuples" > "$work/reference" &
reference_pid=$!
pids=()
for part in "$work"/part.*; do
  "${emulator[@]}" "$candidate" --png-every "$png_every" < "$part" > "$part.out" &
  pids+=($!)
done
status=0
wait "$reference_pid" || { echo "the reference failed" >&2; status=1; }
for pid in "${pids[@]}"; do wait "$pid" || { echo "the candidate failed" >&2; status=1; }; done
[ "$status" -eq 0 ] || exit 1
cat "$work"/part.*.out > "$work/candidate"

if ! cmp -s "$work/reference" "$work/candidate"; then
  # The first line that differs, and the positions it belongs to.
  line=$(cmp "$work/reference" "$work/candidate" | sed -n 's/.* line \([0-9]*\).*/\1/p')
  line=${line:-1}
  positions=$(head -n "$line" "$work/reference" | grep '^positions ' | tail -n 1)
  echo "the builds differ at ${positions:-the start}, line $line:" >&2
  diff <(sed -n "${line}p" "$work/reference") <(sed -n "${line}p" "$work/candidate") | cut -c1-300 >&2 || true
  exit 1
fi

charts=$(grep -c ': chart ' "$work/reference")
pngs=$(grep -c ' png ' "$work/reference")
echo "$tuples tuples, $charts charts, $pngs PNG files: the same in both builds ($((SECONDS - start)) s)"
