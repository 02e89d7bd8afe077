#!/usr/bin/env bash
# GNOME's low-vision settings on Wayland: mutter nested in a private Xvfb, the settings portal
# on the test's own bus, and the settings set as GNOME's settings set them.
# - text-scaling-factor 1, 1.5 and 2: the window grows in proportion at each next start, its
#   layout the same (every control keeps its place in the toolkit's pixels), so nothing clips;
# - high-contrast, followed while the game runs: the menu bar turns black on white, the board
#   keeps its colours, its cells stand out from it at 3:1 and more.
# The screenshots stay in KARROW_E2E_SHOTS where that names a folder.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
binary=$1
output_w=900 output_h=760
source "$here/wlsession.sh"

start_gnome_session

# What the portal answers for the factor; the first question also starts it.
factor_is() {
  [ "$(gdbus call --session --timeout 10 --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop --method org.freedesktop.portal.Settings.Read \
    org.gnome.desktop.interface text-scaling-factor)" = "(<<$1>>,)" ]
}
# The layout as the program logged it: every control's place, in the toolkit's pixels.
layout() { grep -E 'set (cellbutton[0-9]|result|board)\.place ' "$work/stderr" | sed 's/^.*set //'; }

# The window's size on the screen, as the program last gave it to the compositor: "w h".
window_size() {
  grep -o 'set_window_geometry([0-9, -]*)' "$work/stderr" | tail -n 1 |
    sed -E 's/.*\(-?[0-9]+, -?[0-9]+, ([0-9]+), ([0-9]+)\)/\1 \2/'
}
# Within two pixels of the size at 1.0 times the factor.
in_proportion() {
  awk -v got="$1" -v base="$2" -v f="$3" 'BEGIN { d = got - base * f; exit !(d <= 2 && d >= -2) }'
}

base_width="" base_height="" base_layout=""
for factor in 1.0 1.5 2.0; do
  gsettings set org.gnome.desktop.interface text-scaling-factor "$factor"
  wait_for "the portal never answered $factor" 100 factor_is "$factor"
  : >"$work/stderr"
  WAYLAND_DEBUG=1 QT_LOGGING_RULES="karrow.runtime.debug=true" QT_QPA_PLATFORM=wayland \
    "$binary" 2>"$work/stderr" &
  karrow_pid=$! mark=0
  await "event karrow_gui open"
  await 'set_window_geometry\(' -E
  wait_for "the window never showed" 100 sh -c "grep -q 'wl_surface@[0-9]*\.commit' '$work/stderr'"
  read -r width height <<<"$(window_size)"
  if [ -n "${KARROW_E2E_SHOTS:-}" ]; then
    import -window root "$KARROW_E2E_SHOTS/largetext-$factor.png"
  fi
  if [ -z "$base_width" ]; then
    base_width=$width base_height=$height base_layout=$(layout)
  else
    in_proportion "$width" "$base_width" "$factor" && in_proportion "$height" "$base_height" "$factor" ||
      fail "at $factor the window is $width x $height, from $base_width x $base_height at 1.0"
    [ "$(layout)" = "$base_layout" ] || fail "at $factor the layout changed: $(layout)"
  fi
  echo "text-scaling-factor $factor: the window $width x $height on the screen"
  key alt+F4
  expect_end 10 "mutter's close"
done
gsettings set org.gnome.desktop.interface text-scaling-factor 1.0

# WCAG's contrast ratio of two colours given as six hex digits.
contrast() { python3 "$here/contrast.py" ratio "$1" "$2"; }
menu_colour() { colour_at $((cx + 3)) $((cy - 8)); }
menu_colour_is() { [ "$(menu_colour)" = "$1" ]; }
# A cell's face, beside its top left corner, and the board round it.
cell_face() {
  local x y
  read -r x y _ _ <<<"$(logged_place cellbutton1.place)"
  colour_at $((cx + x + 6)) $((cy + y + 6))
}
board_colour() {
  local x y
  read -r x y _ _ <<<"$(logged_place cellbutton1.place)"
  colour_at $((cx + x - 6)) $((cy + y + 6))
}

start_karrow_on_wayland
face=$(cell_face) menu=$(menu_colour)
setmark
gsettings set org.gnome.desktop.a11y.interface high-contrast true
wait_for "the menu bar stayed $menu with high contrast" 100 menu_colour_is ffffff
[ -n "${KARROW_E2E_SHOTS:-}" ] && import -window root "$KARROW_E2E_SHOTS/highcontrast.png"
[ "$(cell_face)" = "$face" ] || fail "the board changed with high contrast: $(cell_face), not $face"
edge=$(contrast "$(cell_face)" "$(board_colour)")
echo "high contrast: the menu bar $menu -> $(menu_colour), a cell $(cell_face) on $(board_colour), $edge:1"
awk -v r="$edge" 'BEGIN { exit !(r >= 3) }' || fail "a cell stands out from the board at $edge:1"
gsettings set org.gnome.desktop.a11y.interface high-contrast false
wait_for "the menu bar did not come back to $menu" 100 menu_colour_is "$menu"
key alt+F4
expect_end 10 "mutter's close"
