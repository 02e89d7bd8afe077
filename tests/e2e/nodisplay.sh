#!/usr/bin/env bash
# Without a display the program says so in one line and exits non-zero, instead of the
# toolkit's abort.
set -uo pipefail
binary=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" 2>&1)
code=$?
[ "$code" -ne 0 ] || { echo "FAIL: exit code 0 without a display"; exit 1; }
[ "$code" -lt 128 ] || { echo "FAIL: killed by signal $((code - 128))"; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: more than one line: $output"; exit 1; }
printf '%s\n' "$output" | grep -q 'no display' || { echo "FAIL: unclear message: $output"; exit 1; }
echo "no display: '$output', exit code $code: passed"
