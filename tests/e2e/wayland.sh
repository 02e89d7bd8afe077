#!/usr/bin/env bash
# The real binary on native Wayland: weston nested in a private Xvfb, driven by real X input.
# A few moves, both menus, every button of the window's title bar and a double click on it:
# the program stays alive and the window keeps its size. Its close button ends it with 0.
source "$(dirname "$0")/xsession.sh"
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
output_w=780 output_h=580

start_weston_session() {
  # No X window manager: weston's pointer follows the X pointer and nothing else moves it.
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  wait_for "Xvfb did not start" 100 test -s "$work/display"
  export DISPLAY=":$(cat "$work/display")"
  # No panel: weston may place a window under it, out of the pointer's reach.
  printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
  start_weston
}

start_weston() {
  weston --config="$work/weston.ini" --backend=x11-backend.so --socket=karrow-test \
    --width=$output_w --height=$output_h --idle-time=0 >"$work/weston.log" 2>&1 &
  wm_pid=$!
  # The socket is there a moment before weston listens on it: ready once a client connects.
  wait_for "weston did not start" 200 python3 -c 'import socket, sys
socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$XDG_RUNTIME_DIR/karrow-test"
  export WAYLAND_DISPLAY=karrow-test
}

# The client area's place and size: "x y width height". The pointer waits in a corner.
client() {
  xdotool mousemove 0 0
  import -window root "$work/shot.png" && python3 "$here/findclient.py" "$work/shot.png" $output_w $output_h
}

# Moves the pointer from a known corner, since weston follows relative X motion, and waits
# until the program has it (every target lies on the program's surface).
pointat() {
  xdotool mousemove 0 0
  xdotool mousemove "$1" "$2"
  await 'wl_pointer@[0-9]+\.(enter|motion)\(' -E
}

# Waits until the program has handled the click: it had the button let go, or, pressed on the
# caption, it handed the pointer to the compositor to move the window, which then keeps the
# release. Whatever the click asks for is asked by then.
await_click() {
  await 'wl_pointer@[0-9]+\.button\([0-9]+, [0-9]+, 272, 0\)|xdg_toplevel@[0-9]+\.move\(' -E
}

clickat() {
  setmark
  pointat "$1" "$2"
  # shellcheck disable=SC2086 # the click options are words of their own
  xdotool click ${3:-1}
}

# Cell k's centre on the screen: the client area as the screen shows it, the cell where the
# program says it put it in there.
clickcell() {
  local x y width height
  read -r x y width height <<<"$(logged_place "cellbutton$1.place")"
  clickat $((cx + x + width / 2)) $((cy + y + height / 2))
}

# Alive, and the client area where and as large as it was.
expect_unchanged() {
  kill -0 "$karrow_pid" 2>/dev/null || fail "the program ended after $1: $(tail -n 3 "$work/weston.log")"
  local now
  wait_for "the window is gone after $1" 40 client
  now=$(client)
  [ "$now" = "$place" ] || fail "after $1 the client area is '$now', it was '$place'"
}

start_weston_session
WAYLAND_DEBUG=1 QT_LOGGING_RULES="karrow.runtime.debug=true" QT_QPA_PLATFORM=wayland \
  "$binary" 2>"$work/stderr" &
karrow_pid=$!
await "event karrow_gui open"
wait_for "no window appeared" 100 client
place=$(client)
read -r cx cy width height <<<"$place"
echo "client area at $cx,$cy, $width x $height"
[ "$width" -gt 200 ] && [ "$height" -gt 200 ] || fail "the client area is $width x $height"
grep -q 'set_app_id("io.github.karrow.Karrow")' "$work/stderr" || fail "the app id is not the desktop file's"

clickcell 5
await "set cellbutton5.text X"
clickcell 1
await "set cellbutton1.text O"
key ctrl+x
await "set cellbutton2.text X"

# The caption lies above the menu bar: 19 px each at this scale, 3 px of border round them.
caption_y=$((cy - 29)) menu_y=$((cy - 10))
for item in 20 75; do
  clickat $((cx + item)) $menu_y
  await "get_popup"
  key Escape
  expect_unchanged "opening a menu"
done
# Windows and menus painted, no OpenGL driver was brought up: the program paints with the CPU
# and draws its own title bar.
if grep -E 'libEGL_mesa|libGLX_mesa|_dri\.so' "/proc/$karrow_pid/maps"; then
  fail "the program loaded an OpenGL driver"
fi

clickat $((cx + width / 2)) $caption_y
expect_unchanged "a click on the title"
clickat $((cx + width / 2)) $caption_y "--repeat 2 --delay 80 1"
expect_unchanged "a double click on the title"
# A right click opens the window menu, as a desktop's title bar does.
clickat $((cx + width / 2)) $caption_y 3
await "get_popup"
key Escape
expect_unchanged "the window menu"

# Every button the title bar may draw, whoever draws it, lies right of the title: click across
# that stretch, all but the close button at the end. A window the program asked to minimize
# is brought back by weston's window switcher.
for ((x = cx + width / 2 + 24; x < cx + width - 20; x += 6)); do
  clickat "$x" $caption_y
  await_click
  kill -0 "$karrow_pid" 2>/dev/null || fail "the program ended on a click on the title bar at +$((x - cx))"
  if tail -n +"$((mark + 1))" "$work/stderr" | grep -qF "set_minimized"; then key super+Tab; fi
  expect_unchanged "a click on the title bar at +$((x - cx))"
done
clickcell 9
await "set cellbutton9.text O"

# Every size the program asked of its surface is the one it started with.
sizes=$(grep -o 'set_window_geometry([0-9, ]*)' "$work/stderr" | sort -u | wc -l)
[ "$sizes" -eq 1 ] || fail "the window geometry changed: $(grep -o 'set_window_geometry([0-9, ]*)' "$work/stderr" | sort -u)"

clickat $((cx + width - 10)) $caption_y
expect_end 10 "a click on the close button"

# The compositor ends mid-game: the program says so in one line and exits 1. Qt notices on
# more than one thread; the protocol log slows the program so that both notice now and then,
# and ten rounds give a second report its chance to show.
for round in $(seq 10); do
  # Emptied here, before the program starts: read before the program's own redirection had
  # emptied it, the last round's log would say this round's window was shown.
  : >"$work/stderr"
  WAYLAND_DEBUG=1 QT_LOGGING_RULES="karrow.runtime.debug=true" QT_QPA_PLATFORM=wayland "$binary" 2>>"$work/stderr" &
  karrow_pid=$! mark=0
  # Shown: the program has attached a picture to its surface.
  await 'wl_surface@[0-9]+\.attach\(' -E
  kill -KILL "$wm_pid"
  wait "$wm_pid" 2>/dev/null || true
  expect_end 5 "its compositor ended in round $round" 1
  said=$(grep -v -e '^karrow.runtime: ' -e '^\[' "$work/stderr" || true)
  [ "$said" = "The Wayland connection broke. Did the Wayland compositor die?" ] ||
    fail "round $round said: $said"
  rm -f "$XDG_RUNTIME_DIR/karrow-test" "$XDG_RUNTIME_DIR/karrow-test.lock"
  start_weston
done

# A compositor that hangs up on the program while it starts: the same one line and exit 1.
python3 -c 'import os, socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(5)
while True:
    server.accept()[0].close()' "$XDG_RUNTIME_DIR/hangs-up" &
hangs_up=$!
wait_for "the stand-in compositor did not start" 100 test -S "$XDG_RUNTIME_DIR/hangs-up"
WAYLAND_DISPLAY=hangs-up QT_QPA_PLATFORM=wayland "$binary" 2>"$work/stderr" &
karrow_pid=$!
expect_end 5 "its compositor hung up during the start" 1
kill "$hangs_up"
# Depending on when Qt notices, it may first say it made a stand-in screen.
broke="The Wayland connection broke. Did the Wayland compositor die?"
[ "$(tail -n 1 "$work/stderr")" = "$broke" ] && [ "$(grep -cxF "$broke" "$work/stderr")" -eq 1 ] ||
  fail "a compositor that hung up during the start gave: $(cat "$work/stderr")"
echo "e2e wayland: passed"
