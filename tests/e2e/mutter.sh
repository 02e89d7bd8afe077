#!/usr/bin/env bash
# The real binary on GNOME's compositor, mutter nested in a private Xvfb, with a session bus of
# its own and the settings portal on it. mutter draws no title bars, so the program draws one
# as GNOME's header bar with the buttons of the desktop's button-layout, in GNOME's light or
# dark colours, read through the portal and followed while the program runs: its clicks and
# its window menu; mutter's own close ends the program with 0, and so do the caption's close
# at either end. A stopped portal costs the start no more than a moment, and its answer is
# taken when it comes.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
binary=$1
output_w=780 output_h=580
source "$here/wlsession.sh"
source "$here/gnome_colours.sh"
source "$here/desktop_menus.sh"

start_gnome_session

# The portal is not running yet, as where the bus starts it on demand: the program's own
# question starts it, and the header bar comes once it answers, however late.
start_karrow_on_wayland
await_tries=600 await_caption_style light
kill "$karrow_pid"
wait "$karrow_pid" 2>/dev/null || true
karrow_pid=""

# Whether the portal answers the desktop's button layout with this one.
layout_is() {
  [ "$(gdbus call --session --timeout 10 --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop --method org.freedesktop.portal.Settings.Read \
    org.gnome.desktop.wm.preferences button-layout)" = "(<<'$1'>>,)" ]
}
layout_is appmenu:close || fail "the portal does not answer GNOME's default layout"
# The settings' own service is started on the first write, which takes a while the first time.
gsettings set org.gnome.desktop.interface color-scheme default

# The colour of the header bar's title area, the client area looked for afresh: a restyled
# caption moves it. With "here", where it was last found: an open menu covers part of it.
title_colour() {
  local point cx=$cx cy=$cy width height
  [ "${1:-}" = here ] || read -r cx cy width height <<<"$(client)"
  point=$(window_point caption.place 40 8)
  # shellcheck disable=SC2086 # "x y"
  colour_at $point
}
title_colour_is() { [ "$(title_colour)" = "$1" ]; }
expect_title_colour() {
  wait_for "the header bar is not $1 ($2): $(title_colour)" 100 title_colour_is "$1"
  place=$(client)
  read -r cx cy width height <<<"$place"
}

# The colour scheme as the user sets it in GNOME's settings; the portal signals the change.
scheme() { gsettings set org.gnome.desktop.interface color-scheme "$1"; }

# A pixel of the board, to see it keep its look in either scheme.
cell_colour() {
  local x y
  read -r x y _ _ <<<"$(logged_place cellbutton3.place)"
  colour_at $((cx + x + 4)) $((cy + y + 4))
}

start_karrow_on_wayland
if grep -q 'zxdg_decoration_manager_v1' "$work/stderr"; then fail "mutter offers decorations"; fi
echo "decoration: none offered, the program draws its own"
await_caption_style light
play_and_open_the_menus

# GNOME's default layout names close only, at the right end.
expect_title_colour "$gnome_header_light" "light, focused"
expect_desktop_menu "$gnome_light_menu_popup" "$gnome_menu_item" "$gnome_menu_room" \
  "$gnome_light_menu_highlight"
# GNOME's window shape: the top corners are round, and show what lies behind the window, as
# the pixel just outside it does (mutter's background is a gradient: nearly the same colour).
read -r left top <<<"$(window_point caption.place -3 -3)"
right=$((left + $(last_logged_place caption.place | cut -d' ' -f3) + 5))
for corner in "$left $((left - 2))" "$right $((right + 2))"; do
  read -r x outside <<<"$corner"
  near "$(colour_at "$x" $((top + 1)))" "$(colour_at "$outside" $((top + 1)))" ||
    fail "the corner at +$((x - cx)) is not round: $(colour_at "$x" $((top + 1))), $(colour_at "$outside" $((top + 1))) outside"
done
close_at=$(caption_button close)
[ -n "$close_at" ] || fail "no close button on the caption"
[ -z "$(caption_button minimize)" ] || fail "a minimize button the layout does not name"
read -r close_x caption_y <<<"$close_at"
[ "$close_x" -gt $((cx + width / 2)) ] || fail "the close button is not at the right end"
[ "$(colours_at "$close_x" "$caption_y")" -gt 1 ] || fail "the close button is not drawn"
click_the_own_caption "$caption_y"
# Plain mutter has no window menu of its own: the right click showed the window's.
if grep -q 'show_window_menu' "$work/stderr"; then fail "asked plain mutter for its window menu"; fi
# A menu of the window's own keeps the header bar focused, as GNOME's programs keep theirs.
clickat $((cx + 20)) $((cy - 10))
await "get_popup"
[ "$(title_colour here)" = "$gnome_header_light" ] ||
  fail "with a menu open the header bar is $(title_colour here)"
key Escape
expect_unchanged "a menu"
clickcell 9
await "set cellbutton9.text O"
expect_unchanged "clicks on the title"
expect_one_size

# Dark and back while the game runs: the header bar and the menu bar follow, the board keeps
# its look and the game its moves.
board_before=$(board) cell_before=$(cell_colour) menu_bar_light=$(colour_at $((cx + 150)) $((cy - 10)))
setmark
scheme prefer-dark
await_caption_style dark
expect_title_colour "$gnome_header_dark" "dark, focused"
expect_desktop_menu "$gnome_dark_menu_popup" "$gnome_menu_item" "$gnome_menu_room" \
  "$gnome_dark_menu_highlight"
menu_bar=$(colour_at $((cx + 150)) $((cy - 10)))
if [ "$menu_bar" = "$menu_bar_light" ] || [ $((16#${menu_bar:0:2})) -ge 80 ]; then
  fail "the menu bar is not dark: $menu_bar"
fi
[ "$(cell_colour)" = "$cell_before" ] || fail "the board changed its look in the dark: $(cell_colour)"
[ "$(board)" = "$board_before" ] || fail "the game changed with the colour scheme: $(board)"
setmark
scheme default
await_caption_style light
expect_title_colour "$gnome_header_light" "light again"
[ "$(colour_at $((cx + 150)) $((cy - 10)))" = "$menu_bar_light" ] || fail "the menu bar stayed dark"

# GNOME's high contrast and back while the game runs: the header bar takes GNOME's look, a
# darker line along its bottom and a ring round its buttons, and gives it back after.
header_edges() {
  local height close_width
  read -r _ _ _ height <<<"$(last_logged_place caption.place)"
  read -r _ _ close_width _ <<<"$(last_logged_place caption_close.place)"
  # shellcheck disable=SC2046 # "x y"
  echo "$(colour_at $(window_point caption.place 40 $((height - 1)))) $(colour_at $(window_point caption_close.place $((close_width / 2)) 0))"
}
header_edges_near() {
  local line top
  read -r line top <<<"$(header_edges)"
  near "$line" "$1" && near "$top" "$2"
}
expect_header_edges() {
  wait_for "the header bar's line and button top are $(header_edges), not $1 $2 ($3)" 100 \
    header_edges_near "$1" "$2"
}
expect_header_edges "$gnome_header_light_shade" "$gnome_button_light_top" "light"
setmark
gsettings set org.gnome.desktop.a11y.interface high-contrast true
await_caption_style high-contrast
# The client area stays where it was; it is not looked for afresh, for the chrome's black
# border in high contrast would be taken for it.
# shellcheck disable=SC2046 # "x y"
title_now=$(colour_at $(window_point caption.place 40 8))
[ "$title_now" = "$gnome_header_high_contrast" ] || fail "the high-contrast header bar is $title_now"
expect_header_edges "$gnome_header_high_contrast_shade" "$gnome_button_high_contrast_top" \
  "high contrast"
echo "high contrast: the header bar's line and button top $(header_edges)"
[ "$(board)" = "$board_before" ] || fail "the game changed with high contrast: $(board)"
setmark
gsettings set org.gnome.desktop.a11y.interface high-contrast false
await_caption_style light
expect_header_edges "$gnome_header_light_shade" "$gnome_button_light_top" "light again"

# A new layout while the game runs: close and minimize at the left end, and close ends it.
setmark
gsettings set org.gnome.desktop.wm.preferences button-layout 'close,minimize:'
await_caption_style light
expect_title_colour "$gnome_header_light" "with the buttons at the left end"
read -r close_x caption_y <<<"$(caption_button close)"
read -r minimize_x _ <<<"$(caption_button minimize)"
if [ -z "$minimize_x" ] || [ "$close_x" -ge "$minimize_x" ] || [ "$minimize_x" -ge $((cx + width / 2)) ]; then
  fail "close and minimize are not at the left end: $close_x, $minimize_x"
fi
for x in $close_x $minimize_x; do
  [ "$(colours_at "$x" "$caption_y")" -gt 1 ] || fail "no button drawn at +$((x - cx))"
done
[ "$(board)" = "$board_before" ] || fail "the game changed with the layout: $(board)"

# The title in the font GNOME names for title bars, taken while the game runs: a larger one
# makes the title taller. Rows of the title's middle that hold ink are counted.
title_rows() {
  local x y width height
  read -r _ _ width height <<<"$(last_logged_place caption.place)"
  read -r x y <<<"$(window_point caption.place $((width / 2 - 40)) 0)"
  import -window root -crop "80x$height+$x+$y" +repage -depth 8 gray:- |
    /usr/bin/python3 -c 'import sys
data = sys.stdin.buffer.read()
rows = [data[i:i + 80] for i in range(0, len(data), 80)]
print(sum(1 for row in rows if min(row) < 150))'
}
title_taller() { [ "$(title_rows)" -ge $(($1 + 6)) ]; }
rows_before=$(title_rows)
[ "$rows_before" -gt 4 ] || fail "no title found on the header bar: $rows_before rows"
setmark
gsettings set org.gnome.desktop.wm.preferences titlebar-font 'Liberation Sans Bold 22'
await_caption_style light
wait_for "the title kept its $rows_before rows in a 22 pt title-bar font: $(title_rows)" 100 \
  title_taller "$rows_before"
gsettings reset org.gnome.desktop.wm.preferences titlebar-font
clickat "$close_x" "$caption_y"
expect_end 10 "a click on the close button at the left end"

# Dark from the start: the header bar is dark from its first look on. mutter's own close, its
# key binding, ends the program with 0.
scheme prefer-dark
start_karrow_on_wayland
[ "$(grep -m 1 -o 'set caption.style .*' "$work/stderr")" = "set caption.style dark" ] ||
  fail "the first look was not dark: $(grep -m 1 'set caption.style' "$work/stderr")"
expect_title_colour "$gnome_header_dark" "dark from the start"
key alt+F4
await 'xdg_toplevel@[0-9]+\.close\(' -E
expect_end 10 "mutter's close"
scheme default

# Where GNOME Shell runs (a stand-in owns its name on the bus), a right click on the title asks
# the compositor for its window menu, with the click's seat and the serial of its press, and
# shows none of the window's own. The Shell shows no menu for the release's serial, and a quick
# click brings the release with the press.
python3 "$here/own_name.py" org.gnome.Shell >"$work/shell" &
shell_pid=$!
wait_for "the stand-in for GNOME Shell did not get its name" 100 grep -q owned "$work/shell"
start_karrow_on_wayland
# shellcheck disable=SC2046 # "x y"
clickat $(window_point caption.place $((width / 2)) 20) 3
await 'xdg_toplevel@[0-9]+\.show_window_menu\(wl_seat@[0-9]+, [1-9][0-9]*, [0-9]+, [0-9]+\)' -E
since_click() { tail -n +"$((mark + 1))" "$work/stderr"; }
press=$(since_click | sed -n -E 's/.*wl_pointer@[0-9]+\.button\(([0-9]+), [0-9]+, 273, 1\).*/\1/p' | head -n 1)
asked=$(since_click | sed -n -E 's/.*show_window_menu\(wl_seat@[0-9]+, ([0-9]+),.*/\1/p' | head -n 1)
[ "$asked" = "$press" ] || fail "the window menu was asked with serial $asked, not the press's ($press)"
if tail -n +"$((mark + 1))" "$work/stderr" | grep -q get_popup; then
  fail "the window's own menu opened beside the compositor's"
fi
# The presses are watched from before the pointer first enters: a pointer made when it entered
# missed a press that came with the entry, under load.
first_entry=$(grep -n -m 1 -E 'wl_pointer@[0-9]+\.enter\(' "$work/stderr" | cut -d: -f1)
if tail -n +"$first_entry" "$work/stderr" | grep -q -E -- '-> wl_seat@[0-9]+\.get_pointer\('; then
  fail "the presses were watched only once the pointer had entered"
fi
kill "$shell_pid"

# A click on the menu bar of a window in the background focuses it and opens the menu at once:
# the toolkit drops the activation that comes while the menu is open, and the header bar still
# looks focused, as GNOME's programs do. A second window takes the focus first: mutter places
# it where it covers none of this one.
QT_QPA_PLATFORM=wayland "$binary" 2>"$work/second" &
second_pid=$!
title_here_is() { [ "$(title_colour here)" = "$1" ]; }
wait_for "a second window did not take the focus: the header bar is $(title_colour here)" 200 \
  title_here_is "$gnome_header_light_unfocused"
clickat $((cx + 20)) $((cy - 10))
await "get_popup"
wait_for "with a menu opened from the background the header bar is $(title_colour here)" 40 \
  title_here_is "$gnome_header_light"
key Escape
kill "$second_pid"
wait "$second_pid" 2>/dev/null || true

# Ctrl+Q and Ctrl+W close the window as mutter's close does.
for keys in ctrl+q ctrl+w; do
  [ "$keys" = ctrl+q ] || start_karrow_on_wayland
  key $keys
  expect_end 10 "$keys"
done

# From the program's first request to its first picture, in milliseconds, as the protocol
# log's clock gives them. awk reads the whole log: one that stopped at the first picture would
# end a pipe's writer with SIGPIPE, and the test with it.
time_to_window() {
  awk -F'[][]' '!/^\[ *[0-9.]+\]/ { next } /get_registry/ && s == "" { s = $2 }
    /wl_surface@[0-9]+\.attach\(/ && t == "" { t = int($2 - s) } END { print t }' "$work/stderr"
}
healthy=$(time_to_window)
[ -n "$healthy" ] || fail "no first picture in the protocol log"

# The portal stopped: the window comes without waiting for it, with the compact caption, and
# the GNOME look once the portal is resumed. Its minimize asks mutter to minimize.
# The portal of this test's own bus, as the bus knows it.
portal_pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.portal.Desktop |
  sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
[ -n "$portal_pid" ] || fail "the portal is not running"
kill -STOP "$portal_pid"
start_karrow_on_wayland
stopped=$(time_to_window)
[ -n "$stopped" ] || fail "no first picture in the protocol log with the portal stopped"
echo "to the window: $healthy ms with the portal running, $stopped ms with it stopped"
# The start waits 200 ms for the portal in all, and spends them before the toolkit connects,
# where the larger text is read: the title bar's settings, read later, are not waited for again.
[ "$stopped" -lt $((healthy + 150)) ] || fail "the stopped portal held the window back"
[ "$(grep -m 1 -o 'set caption.style .*' "$work/stderr")" = "set caption.style compact" ] ||
  fail "the window waited for the stopped portal"
setmark
kill -CONT "$portal_pid"
await_caption_style light
expect_title_colour "$gnome_header_light" "once the portal answered"
# shellcheck disable=SC2046 # "x y"
clickat $(caption_button minimize)
await 'xdg_toplevel@[0-9]+\.set_minimized\(' -E
echo "e2e mutter: passed"
