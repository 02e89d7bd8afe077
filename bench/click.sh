#!/usr/bin/env bash
# One answered click against a full repaint (click_bench), on a desktop of its own.
build=${1:-build}
source "$(dirname "$0")/desktop.sh"
"$build/bench/click_bench"
