#!/usr/bin/env bash
# Wherever no window can be shown, the program says why in one line and exits 1, instead of
# the toolkit's advice and an abort.
set -uo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"

# An X display number with no server behind it.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# name | environment | what the line must say
cases=(
  "no display at all||no display to show the window on (DISPLAY is not set)"
  "no X server at DISPLAY|DISPLAY=:$free|cannot open the display (could not connect to display :$free)"
  "a garbage DISPLAY|DISPLAY=garbage|cannot open the display (could not connect to display garbage)"
  "Wayland without a compositor|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nowhere|cannot open the display (Failed to create wl_display"
  "an unknown platform|QT_QPA_PLATFORM=nonesuch|cannot open the display (Could not find the Qt platform plugin \"nonesuch\")"
)
failed=0
for each in "${cases[@]}"; do
  IFS='|' read -r name settings expected <<<"$each"
  # shellcheck disable=SC2086 # the settings are words of their own
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
    $settings "$binary" 2>&1)
  code=$?
  lines=$(printf '%s\n' "$output" | wc -l)
  if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] || [[ "$output" != "karrow: $expected"* ]]; then
    echo "FAIL: $name: exit code $code, $lines lines: $output"
    failed=1
    continue
  fi
  echo "$name: exit 1, '$output'"
done
[ "$failed" -eq 0 ] || exit 1
echo "e2e nodisplay: passed"
