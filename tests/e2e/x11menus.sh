#!/usr/bin/env bash
# GNOME's menus on X11 with no compositing manager: the items are GNOME's, as on Wayland, and
# the popups stay square, for corners of an alpha channel no compositor draws would be black.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/desktop_menus.sh"
binary=$1

startx_session
export XDG_CURRENT_DESKTOP=GNOME
start_karrow "$binary"
read -r client_x client_y _ _ <<<"$(logged_place karrow_gui.client)"
window_x=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { print $4 }')
window_y=$(xwininfo -id "$wid" | awk '/Absolute upper-left Y/ { print $4 }')
cx=$((window_x + client_x)) cy=$((window_y + client_y))

# The Opponent menu, its second item under the pointer.
y=$((cy + 7 + gnome_menu_item * 3 / 2))
xdotool mousemove $((cx + 75)) $((cy - 10)) click 1
read -r height colour left top <<<"$(highlighted_item "$cx" "$y" "$gnome_light_menu_popup" 100)"
[ -n "$height" ] || fail "no highlighted menu item seen"
echo "menu item: $height px, highlight $colour"
[ "$height" -eq "$gnome_menu_item" ] || fail "the menu item is $height px, GNOME's $gnome_menu_item"
[ "$colour" = "$gnome_light_menu_highlight" ] ||
  fail "the menu's highlight is $colour, GNOME's $gnome_light_menu_highlight"
# The popup's top left corner is its frame, as the top edge further along is.
corner_x=$((left - gnome_menu_room - 1)) corner_y=$((top - gnome_menu_item - gnome_menu_room - 1))
corner=$(pixel_of "$work/menu.png" $corner_x $corner_y)
frame=$(pixel_of "$work/menu.png" $((corner_x + 20)) $corner_y)
[ "$corner" = "$frame" ] || fail "the popup's corner is $corner, its frame $frame"
key Escape
close_and_expect_clean_exit
echo "e2e x11menus: passed"
