#!/usr/bin/env bash
# A test killed at its time limit leaves nothing running. The accessibility test is killed as
# CTest kills one, with SIGKILL to its shell, once its whole session is up; then every process
# it started, the servers, the buses, the registry and the program, must end by itself.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only the test's processes carry this; the checks here run without it.
tag=KARROW_LEFTOVERS_CHECK=$$-$RANDOM

# "pid name" of every process that carries the tag.
carrying() {
  /usr/bin/python3 - "$tag" <<'PY'
import os, sys
tag = sys.argv[1].encode()
for pid in filter(str.isdigit, os.listdir("/proc")):
    try:
        with open(f"/proc/{pid}/environ", "rb") as env, open(f"/proc/{pid}/comm") as comm:
            if tag in env.read().split(b"\0"):
                print(pid, comm.read().strip())
    except OSError:
        pass
PY
}

env "$tag" bash "$here/a11y.sh" "$binary" >"$work/test.log" 2>&1 &
test_pid=$!
needed=(Xvfb openbox dbus-daemon at-spi-bus-laun at-spi2-registr karrow)
whole=""
for _ in $(seq 600); do
  names=$(carrying | cut -d' ' -f2)
  whole=yes
  for name in "${needed[@]}"; do grep -qx "$name" <<<"$names" || whole=""; done
  [ -n "$whole" ] && break
  kill -0 "$test_pid" 2>/dev/null || break
  sleep 0.05
done
[ -n "$whole" ] || { cat "$work/test.log"; echo "FAIL: the session never came up whole: $names"; exit 1; }
echo "killing the test with its session up: $(carrying | cut -d' ' -f2 | sort | paste -sd' ')"
kill -KILL "$test_pid"
wait "$test_pid" 2>/dev/null || true

left=""
for _ in $(seq 300); do
  left=$(carrying)
  [ -z "$left" ] && break
  sleep 0.05
done
if [ -n "$left" ]; then
  echo "FAIL: still running 15 s after the test was killed:"
  printf '%s\n' "$left"
  cut -d' ' -f1 <<<"$left" | xargs -r kill -KILL 2>/dev/null || true
  exit 1
fi
echo "e2e leftovers: passed"
