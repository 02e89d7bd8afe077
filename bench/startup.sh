#!/usr/bin/env bash
# Start-up of Karrow against a bare Qt window of the same make-up, on a desktop of its own.
build=${1:-build}
pairs=${2:-100}
source "$(dirname "$0")/desktop.sh"
# A desktop runs other Qt programs, so the toolkit's library pages are shared, as PSS and USS
# count them on a user's desktop: one stays open through the run.
"$build/src/karrow" 2>/dev/null &
neighbour=$!
trap 'kill $neighbour $xvfb $bus 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do xdotool search --onlyvisible --name '^Karrow$' >/dev/null 2>&1 && break; sleep 0.05; done
"$build/bench/startup_harness" "$build/bench/startup_karrow" "$build/bench/startup_bare" "$pairs"
