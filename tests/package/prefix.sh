#!/usr/bin/env bash
# An install into a prefix off PATH, one with characters a desktop entry must escape, writes a
# launcher that names the program by its whole path, and GLib (GNOME Shell's reader) accepts
# it: it drops an entry whose program it cannot find. (GLib checks the program before it
# expands "%%", so a prefix with a "%" in it is not tried.)
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$work/a prefix with \$pace and \"quotes\""
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
desktop=$(ls "$prefix"/share/applications/*.desktop)
grep '^Exec=' "$desktop"
grep -q '^Exec="/' "$desktop" || fail "the launcher does not name the program by its path"
# The entry as GLib reads it: found, and its command line is the installed program.
PATH=/usr/bin:/bin /usr/bin/python3 - "$desktop" "$prefix/bin/karrow" <<'PY'
import sys
from gi.repository import Gio, GLib
try:
    info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
except TypeError:
    info = None
if info is None:
    sys.exit("FAIL: GLib does not accept the launcher")
# As GLib starts it: the command line split as a shell would.
program = GLib.shell_parse_argv(info.get_commandline())[1][0]
if program != sys.argv[2]:
    sys.exit(f"FAIL: GLib would start {program!r}, not {sys.argv[2]!r}")
print("GLib accepts the launcher; it starts", program)
PY
