#!/usr/bin/env bash
# The real binary on KDE's compositor, kwin_wayland nested in a private Xvfb, with a session
# bus of its own. KWin offers to draw the title bar, so the program asks it to and KWin's own
# Breeze title bar sits on the window: its clicks, its window menu, minimize and close. The
# window keeps its size throughout, and KWin's close ends the program with 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
binary=$1
output_w=780 output_h=580
source "$here/wlsession.sh"
source "$here/desktop_menus.sh"

kwin=$(command -v kwin_wayland) || { echo "kwin_wayland is not installed: skipped"; exit 77; }
start_nested_x
start_session_bus
# KWin's binary carries a file capability, which a container may refuse to honour with
# "Operation not permitted"; a copy carries none. KWin's own platform plugin loads only in a
# program of its name.
mkdir "$work/bin"
cp "$kwin" "$work/bin/kwin_wayland"
compositor_log=$work/kwin.log
# QPainter compositing: Xvfb offers no OpenGL that KWin takes.
KWIN_COMPOSE=Q "$work/bin/kwin_wayland" --x11-display "$DISPLAY" --width $output_w \
  --height $output_h --socket karrow-test >"$compositor_log" 2>&1 &
wm_pid=$!
await_compositor kwin_wayland skip

# The program runs as on KDE's desktop, with Qt's KDE theme, and first with a fresh home: no
# colours in kdeglobals.
export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
start_karrow_on_wayland
await 'zxdg_decoration_manager_v1@[0-9]+\.get_toplevel_decoration\(' -E
# 2: server side, granted.
await 'zxdg_toplevel_decoration_v1@[0-9]+\.configure\(2\)' -E
echo "decoration: asked for, KWin draws it (server side)"
play_and_open_the_menus

# Breeze's title bar lies above the menu bar, its buttons at the right end: minimize, close.
# No maximize, for the size is fixed.
title_y=$((cy - 38)) close_x=$((cx + width - 18)) minimize_x=$((cx + width - 48))
maximize_x=$((cx + width - 78))
[ "$(colours_at $maximize_x $title_y)" -eq 1 ] || fail "KWin draws a third button, maximize"
for x in $close_x $minimize_x; do
  [ "$(colours_at "$x" $title_y)" -gt 1 ] || fail "no button drawn at +$((x - cx)) on KWin's title bar"
done
# With no colours set, the menu bar under KWin's title bar is Breeze Light's, as KWin's is.
menu_bar() { colour_at $((cx + 150)) $((cy - 10)); }
kwin_title=$(colour_at $((cx + width - 80)) $((title_y - 6)))
[ "$(menu_bar)" = "$kwin_title" ] || fail "the menu bar is $(menu_bar) under KWin's $kwin_title title bar"
# Its menus are Breeze Light's, as KMines shows them.
expect_desktop_menu "$breeze_light_menu_popup" "$breeze_menu_item" "$breeze_menu_room" \
  "$breeze_light_menu_highlight"

# A click and a double click on the title move nothing and maximize nothing. The program has
# the next click only once KWin has dealt with those before it.
clickon_compositor $((cx + width / 2)) $title_y
clickon_compositor $((cx + width / 2)) $title_y "--repeat 2 --delay 80 1"
clickcell 9
await "set cellbutton9.text O"
expect_unchanged "clicks on KWin's title bar"

# A right click opens KWin's window menu over the window; Escape closes it.
under_menu=$(square $((cx + 60)) $((title_y + 40)))
clickon_compositor $((cx + 20)) $title_y 3
menu_shown() { [ "$(square $((cx + 60)) $((title_y + 40)))" != "$under_menu" ]; }
wait_for "KWin showed no window menu" 100 menu_shown
# KWin's menu can take the keyboard a moment after it is drawn, and an Escape before that is
# lost: Escape again until the menu is gone. One too many reaches the game, which ignores it.
escape_menu() { key Escape; ! menu_shown; }
wait_for "Escape did not close KWin's window menu" 20 escape_menu
expect_unchanged "KWin's window menu"

# Minimize hides the window; KWin's own scripting brings it back.
clickon_compositor $minimize_x $title_y
gone() { ! client; }
wait_for "KWin's minimize did not hide the window" 100 gone
printf 'workspace.clientList().forEach(function (c) { c.minimized = false; });\n' >"$work/restore.js"
gdbus call --session --dest org.kde.KWin --object-path /Scripting \
  --method org.kde.kwin.Scripting.loadScript "$work/restore.js" karrow-restore >/dev/null
gdbus call --session --dest org.kde.KWin --object-path /Scripting \
  --method org.kde.kwin.Scripting.start >/dev/null
expect_unchanged "minimize and restore"

expect_one_size
clickon_compositor $close_x $title_y
expect_end 10 "a click on KWin's close button"

# Breeze Dark set in kdeglobals, as KDE 5.27 writes it: the menu bar takes its window colour,
# and the menus are Breeze Dark's.
for group in Button Window View Selection; do
  printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=252,252,252\n\n' "$group" \
    "$(case $group in Button) echo 49,54,59 ;; Window) echo 42,46,50 ;; View) echo 27,30,32 ;;
      Selection) echo 61,174,233 ;; esac)"
done >"$XDG_CONFIG_HOME/kdeglobals"
start_karrow_on_wayland
[ "$(menu_bar)" = 2a2e32 ] || fail "with Breeze Dark the menu bar is $(menu_bar)"
expect_desktop_menu "$breeze_dark_menu_popup" "$breeze_menu_item" "$breeze_menu_room" \
  "$breeze_dark_menu_highlight"
clickon_compositor $((cx + width - 18)) $((cy - 38))
expect_end 10 "a click on KWin's close button"

# A high-contrast scheme, white on black with a yellow selection: the window follows it, and
# the board stays readable: each cell's edge stands out at 3:1 from the board and the cells
# beside it, and the marks at 7:1 from their faces.
for group in Button Window View Selection; do
  back=0,0,0 fore=255,255,255
  [ $group = Selection ] && back=255,255,0 fore=0,0,0
  printf '[Colors:%s]\nBackgroundNormal=%s\nForegroundNormal=%s\n\n' $group $back $fore
done >"$XDG_CONFIG_HOME/kdeglobals"
start_karrow_on_wayland
# The menu bar is as black as the board: what was found is the window's top left corner.
read -r client_x client_y _ _ <<<"$(logged_place karrow_gui.client)"
cx=$((cx + client_x)) cy=$((cy + client_y))
[ "$(menu_bar)" = 000000 ] || fail "with the high-contrast scheme the menu bar is $(menu_bar)"
cells() {
  local k x y w h
  for k in "$@"; do
    read -r x y w h <<<"$(logged_place "cellbutton$k.place")"
    printf '%s ' "$((cx + x)),$((cy + y)),$w,$h"
  done
}
at_least() { awk -v r="$1" -v least="$2" 'BEGIN { exit !(r >= least) }'; }
xdotool mousemove 0 0
import -window root "$work/shot.png"
# shellcheck disable=SC2046 # one word a cell
free_edges=$(python3 "$here/contrast.py" edges "$work/shot.png" $(cells 1 2 3 4 5 6 7 8 9))
clickcell 5
await "set cellbutton5.text X"
clickcell 1
await "set cellbutton1.text O"
xdotool mousemove 0 0
import -window root "$work/shot.png"
# shellcheck disable=SC2046 # one word a cell
taken_edges=$(python3 "$here/contrast.py" edges "$work/shot.png" $(cells 1 2 3 4 5 6 7 8 9))
marks=""
for k in 5 1; do
  marks+="$(python3 "$here/contrast.py" mark "$work/shot.png" "$(cells $k)") "
done
echo "high contrast: cells' edges $free_edges:1, $taken_edges:1 with two taken; marks ${marks% }"
at_least "$free_edges" 3 && at_least "$taken_edges" 3 || fail "a cell's edge at $free_edges:1, $taken_edges:1"
for each in $marks; do at_least "$each" 7 || fail "a mark at $each:1"; done
clickon_compositor $((cx + width - 18)) $((cy - 38))
expect_end 10 "a click on KWin's close button"
echo "e2e kwin: passed"
