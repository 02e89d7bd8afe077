#!/usr/bin/env bash
# What asking the desktop costs before the first window on Wayland, under the compositor named
# (kwin or mutter, nested in a private Xvfb) with the settings portal on a session bus of its
# own, as GNOME runs it.
set -euo pipefail
build=${1:-build}
compositor=${2:-mutter}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; fusermount3 -u -z "$work/runtime/doc" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR=$work/runtime HOME=$work XDG_CURRENT_DESKTOP=GNOME
mkdir -m 0700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/buspid"
pids+=("$(cat "$work/buspid")")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
if [ "$compositor" = kwin ]; then
  # A copy: the file capability of KWin's binary may be refused in a container.
  cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
  KWIN_COMPOSE=Q "$work/kwin_wayland" --x11-display "$DISPLAY" --socket bench >"$work/log" 2>&1 &
else
  mutter --nested --wayland --no-x11 --wayland-display bench >"$work/log" 2>&1 &
fi
pids+=($!)
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/bench" ] && break; sleep 0.05; done
export WAYLAND_DISPLAY=bench
# The portal runs already on a desktop that has one: started here, before the timing.
gdbus call --session --timeout 10 --dest org.freedesktop.portal.Desktop \
  --object-path /org/freedesktop/portal/desktop --method org.freedesktop.portal.Settings.Read \
  org.gnome.desktop.wm.preferences button-layout >/dev/null
"$build/bench/desktop_probe_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
