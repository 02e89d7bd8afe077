# Shared by the Wayland tests: a private Xvfb with a compositor nested in it, and helpers that
# find the game's window in a screenshot, point and click through X input and wait on the
# protocol log. Source it after xsession.sh; set output_w and output_h first.
# shellcheck disable=SC2034,SC2154 # shares its variables with xsession.sh and the test

start_nested_x() {
  # No X window manager: the compositor's pointer follows the X pointer and nothing else
  # moves it. The compositor's output window lands in the top left corner.
  Xvfb -displayfd 3 -screen 0 "$((output_w + 20))x$((output_h + 20))x24" -nolisten tcp -noreset \
    3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  wait_for "Xvfb did not start" 100 test -s "$work/display"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
}

# A session bus that starts services on demand, as a desktop's does: the settings portal
# among them. They inherit this environment, the test's session and its home included.
start_session_bus() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$work/bus" 4>"$work/buspid"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  trap 'end_session_bus; cleanup' EXIT
}

# The services go once their bus has; the document portal's file system is let go first, or
# the test's folder could not be removed.
end_session_bus() {
  kill "$(cat "$work/buspid")" 2>/dev/null || true
  fusermount3 -u -z "$XDG_RUNTIME_DIR/doc" 2>/dev/null || true
}

# Waits until a client can connect to the compositor's socket: it is there a moment before
# anyone listens. A compositor that ends before that cannot run on this machine: with "skip"
# the test says so and is skipped, else it fails.
await_compositor() {
  local name=$1 if_it_ends=${2:-fail}
  for _ in $(seq 200); do
    if python3 -c 'import socket, sys
socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$XDG_RUNTIME_DIR/karrow-test" 2>/dev/null; then
      export WAYLAND_DISPLAY=karrow-test
      return 0
    fi
    if ! kill -0 "$wm_pid" 2>/dev/null; then
      [ "$if_it_ends" = skip ] || fail "$name ended as it started: $(tail -n 3 "$compositor_log")"
      echo "$name cannot start on this machine: skipped"
      tail -n 5 "$compositor_log"
      exit 77
    fi
    sleep 0.05
  done
  fail "$name did not start: $(tail -n 3 "$compositor_log")"
}

start_karrow_on_wayland() {
  : >"$work/stderr"
  WAYLAND_DEBUG=1 QT_LOGGING_RULES="karrow.runtime.debug=true" QT_QPA_PLATFORM=wayland \
    "$binary" 2>"$work/stderr" &
  karrow_pid=$! mark=0
  await "event karrow_gui open"
  wait_for "no window appeared" 100 client
  place=$(client)
  read -r cx cy width height <<<"$place"
  echo "client area at $cx,$cy, $width x $height"
  [ "$width" -gt 200 ] && [ "$height" -gt 200 ] || fail "the client area is $width x $height"
}

# The client area's place and size: "x y width height". The pointer waits in a corner.
client() {
  xdotool mousemove 0 0
  import -window root "$work/shot.png" && python3 "$here/findclient.py" "$work/shot.png" "$output_w" "$output_h"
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

in_place() { [ "$(client)" = "$place" ]; }

# Alive, and the client area where and as large as it was, once whatever the compositor drew
# over it (a menu going away) is gone.
expect_unchanged() {
  kill -0 "$karrow_pid" 2>/dev/null || fail "the program ended after $1: $(tail -n 3 "$compositor_log")"
  wait_for "after $1 the client area is no longer '$place'" 40 in_place
}

# A click where the compositor, not the program, has the pointer: its own title bar.
clickon_compositor() {
  setmark
  xdotool mousemove 0 0
  xdotool mousemove "$1" "$2"
  # shellcheck disable=SC2086 # the click options are words of their own
  xdotool click ${3:-1}
}

# How many colours the screen shows in a 16-pixel square round a point: 1 where nothing is
# drawn on a plain background.
colours_at() {
  import -window root -crop "16x16+$(($1 - 8))+$(($2 - 8))" +repage "$work/square.png"
  identify -format %k "$work/square.png"
}

# The colour of one pixel on the screen, as six hex digits.
colour_at() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'
}

# The picture of a square round a point, to tell when the compositor draws something there.
square() {
  import -window root -crop "40x40+$(($1 - 20))+$(($2 - 20))" +repage "$work/square.png"
  convert "$work/square.png" -depth 8 rgb:- | md5sum
}

# A few moves, then both menus of the menu bar opened and closed.
play_and_open_the_menus() {
  clickcell 5
  await "set cellbutton5.text X"
  clickcell 1
  await "set cellbutton1.text O"
  key ctrl+x
  await "set cellbutton2.text X"
  local item
  for item in 20 75; do
    clickat $((cx + item)) $((cy - 10))
    await "get_popup"
    key Escape
    expect_unchanged "opening a menu"
  done
}

# The Opponent menu opened and its second item highlighted under the pointer, then closed:
# "height colour left top" of the highlight, measured from a screenshot down a column clear
# of the item's text and along its row, given the popup's colour and the item height to
# expect; nothing where no item was ever highlighted there. The screen as it was before the
# menu opened is kept in before.png, and with the menu open in menu.png.
measure_highlighted_item() {
  local popup=$1 item=$2 y=$((cy + 7 + $2 * 3 / 2)) shown=""
  import -window root "$work/before.png"
  clickat $((cx + 75)) $((cy - 10))
  await "get_popup"
  pointat $((cx + 120)) $((y + 6))
  shown=$(highlighted_item "$cx" "$y" "$popup" 40)
  key Escape
  expect_unchanged "a menu measured"
  echo "$shown"
}

# Whether two colours, six hex digits each, are within 8 of each other in every channel.
near() {
  local a=$1 b=$2 i
  for i in 0 2 4; do
    [ $((16#${a:i:2} - 16#${b:i:2})) -le 8 ] && [ $((16#${b:i:2} - 16#${a:i:2})) -le 8 ] || return 1
  done
}

# The open menu's highlighted item as tall as the desktop's and in its highlight, and the
# popup's top left corner round: it shows what lay there before the menu opened.
expect_desktop_menu() {
  local popup=$1 item=$2 room=$3 highlight=$4 height colour left top corner_x corner_y
  read -r height colour left top <<<"$(measure_highlighted_item "$popup" "$item")"
  [ -n "$height" ] || fail "no highlighted menu item seen"
  echo "menu item: $height px, highlight $colour"
  [ "$height" -eq "$item" ] || fail "the highlighted menu item is $height px, the desktop's $item"
  near "$colour" "$highlight" || fail "the menu's highlight is $colour, the desktop's $highlight"
  # The frame's corner: a pixel-wide frame and the room lie between it and the items.
  corner_x=$((left - room - 1)) corner_y=$((top - item - room - 1))
  near "$(pixel_of "$work/menu.png" $corner_x $corner_y)" \
    "$(pixel_of "$work/before.png" $corner_x $corner_y)" ||
    fail "the menu's corner at +$((corner_x - cx)),+$((corner_y - cy)) is not round"
}

# The program's own caption at that height: a click and a double click on its title move
# nothing and maximize nothing, and a right click opens the window menu.
click_the_own_caption() {
  clickat $((cx + width / 2)) "$1"
  expect_unchanged "a click on the title"
  clickat $((cx + width / 2)) "$1" "--repeat 2 --delay 80 1"
  expect_unchanged "a double click on the title"
  clickat $((cx + width / 2)) "$1" 3
  await "get_popup"
  key Escape
  expect_unchanged "the window menu"
}

# Every size the program asked of its surface is the one it started with.
expect_one_size() {
  local sizes
  sizes=$(grep -o 'set_window_geometry([0-9, ]*)' "$work/stderr" | sort -u)
  [ "$(wc -l <<<"$sizes")" -eq 1 ] || fail "the window geometry changed: $sizes"
}

# What the program last logged of a place: the caption and its buttons move when it is
# restyled, and the client area with them.
last_logged_place() { grep -F "set $1 " "$work/stderr" | tail -n 1 | sed "s/^.*set $1 //"; }

# A point of the window on the screen, from a place the program logged in its window, with the
# offset into it: the window's corner is where the client area is seen, less where the program
# says the client area lies in it. "x y", or nothing where the program logged no such place.
window_point() {
  local place=$1 dx=$2 dy=$3 client_x client_y x y width height
  read -r x y width height <<<"$(last_logged_place "$place")"
  [ -n "$x" ] || return 0
  read -r client_x client_y _ _ <<<"$(last_logged_place karrow_gui.client)"
  echo "$((cx - client_x + x + dx)) $((cy - client_y + y + dy))"
}

# The centre of a button of the program's own caption on the screen: "close", "minimize".
caption_button() {
  local width height
  read -r _ _ width height <<<"$(last_logged_place "caption_$1.place")"
  [ -n "$width" ] || return 0
  window_point "caption_$1.place" $((width / 2)) $((height / 2))
}

# Waits until the program has taken a look for its own caption: compact, light or dark.
await_caption_style() { await "set caption.style $1"; }

# GNOME's compositor nested in the X server, with the settings portal beside it; skipped (77)
# where either is not installed. The portal serves the settings of the desktop it is told it
# runs on.
start_gnome_session() {
  command -v mutter >/dev/null || { echo "mutter is not installed: skipped"; exit 77; }
  portal=/usr/libexec/xdg-desktop-portal
  [ -x "$portal" ] || { echo "xdg-desktop-portal is not installed: skipped"; exit 77; }
  start_nested_x
  export XDG_CURRENT_DESKTOP=GNOME
  start_session_bus
  compositor_log=$work/mutter.log
  MUTTER_DEBUG_DUMMY_MODE_SPECS=${output_w}x$output_h mutter --nested --wayland --no-x11 \
    --wayland-display karrow-test >"$compositor_log" 2>&1 &
  wm_pid=$!
  await_compositor mutter skip
}
