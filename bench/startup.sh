#!/usr/bin/env bash
# Start-up of Karrow against a bare Qt window of the same make-up, under Xvfb started with
# -noreset so no client pays for the server's reset, with a session bus of their own as every
# desktop has (without one, libdbus would try to start one for each program).
set -euo pipefail
build=${1:-build}
pairs=${2:-40}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
bus=""
trap 'kill $xvfb $bus 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/buspid"
bus=$(cat "$work/buspid")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
"$build/bench/startup_harness" "$build/bench/startup_karrow" "$build/bench/startup_bare" "$pairs"
