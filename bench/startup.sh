#!/usr/bin/env bash
# Start-up of Karrow against a bare Qt window of the same make-up, under Xvfb started with
# -noreset so no client pays for the server's reset.
set -euo pipefail
build=${1:-build}
pairs=${2:-30}
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
"$build/bench/startup_harness" "$build/bench/startup_karrow" "$build/bench/startup_bare" "$pairs"
