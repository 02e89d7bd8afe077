#!/usr/bin/env bash
# Start-up of Karrow against a bare Qt window of the same make-up, on a desktop of its own.
build=${1:-build}
pairs=${2:-100}
source "$(dirname "$0")/desktop.sh"
"$build/bench/startup_harness" "$build/bench/startup_karrow" "$build/bench/startup_bare" "$pairs"
