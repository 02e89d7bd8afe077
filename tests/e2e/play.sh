#!/usr/bin/env bash
# Plays the real binary in a real X server with real input: a win, a draw, the computer
# opening after Ctrl+X and again after Ctrl+N, the other shortcuts, and Alt+F4.
source "$(dirname "$0")/xsession.sh"
binary=$1

startx_session
start_karrow "$binary"
expect_board "         "
# On X, as in the offscreen test of the start: no input method, no image-format plugin.
plugins=$(grep -oE '/plugins/(platforminputcontexts|imageformats)/[^ ]*' "/proc/$karrow_pid/maps" | sort -u || true)
[ -z "$plugins" ] || fail "start-up loaded plugins it does not need: $plugins"
# KWin finds the launcher by the desktop file the window names.
xprop -id "$wid" _KDE_NET_WM_DESKTOP_FILE | grep -qx '_KDE_NET_WM_DESKTOP_FILE(UTF8_STRING) = "io.github.karrow.Karrow"' ||
  fail "the window names no desktop file: $(xprop -id "$wid" _KDE_NET_WM_DESKTOP_FILE)"
# The icon may reach the server a little after the window is mapped.
wait_for "the window shows no icon" 100 \
  sh -c "xprop -id $wid _NET_WM_ICON | grep -q 'Icon (32 x 32)'"

for k in 1 4 2 5 3; do clickcell "$k"; done
await "set result.text X is the winner!!!"
expect_board "XXXOO    "
# A decided game takes no more moves. Input is handled in order, so once the new game has
# begun the click before it has been handled too.
clickcell 9
clicked=$mark
key ctrl+n
await "set result.text"
tail -n +"$((clicked + 1))" "$work/stderr" | sed '/set result.text/q' | grep "set cellbutton.\.text [XO]" &&
  fail "a decided game took another move"
expect_board "         "
for k in 1 2 3 5 4 6 8 7 9; do clickcell "$k"; done
await "set result.text It's a draw!!!"
expect_board "XOXXOOOXX"

key ctrl+n
expect_board "         "
key ctrl+x
await "set cellbutton1.text X"
expect_board "X        "
clickcell 5
expect_board "XX  O    "
key ctrl+n
await "set cellbutton1.text X"
expect_board "X        "

# Handed the mark whose turn it is, the computer moves at once.
key ctrl+o
expect_board "XO       "
clickcell 5
expect_board "XO  X   O"
key ctrl+h
await "set &Human.checked true"
clickcell 3
await "set cellbutton3.text X"
# The whole log is in once the program has ended: the computer never answered.
close_and_expect_clean_exit
expect_board "XOX X   O"
echo "e2e play: passed"
