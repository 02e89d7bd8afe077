#!/usr/bin/env bash
# The real binary on native Wayland: weston nested in a private Xvfb, driven by real X input.
# A few moves, both menus, every button of the window's title bar and a double click on it:
# the program stays alive and the window keeps its size. Its close button ends it with 0.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
binary=$1
output_w=780 output_h=580

source "$here/wlsession.sh"

start_weston() {
  weston --config="$work/weston.ini" --backend=x11-backend.so --socket=karrow-test \
    --width=$output_w --height=$output_h --idle-time=0 >"$compositor_log" 2>&1 &
  wm_pid=$!
  await_compositor weston
}

start_nested_x
compositor_log=$work/weston.log
# No panel: weston may place a window under it, out of the pointer's reach.
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
start_weston
# Weston's desktop has no settings portal, so the program draws its compact caption.
unset DBUS_SESSION_BUS_ADDRESS
start_karrow_on_wayland
grep -q 'set_app_id("io.github.karrow.Karrow")' "$work/stderr" || fail "the app id is not the desktop file's"
# Weston offers no decoration protocol: the program asks for none and draws its own.
if grep -q 'get_toplevel_decoration' "$work/stderr"; then fail "the program asked weston for a decoration"; fi

play_and_open_the_menus
# The caption's middle row, where the program says the caption lies.
caption_row() { window_point caption.place 0 "$(($(last_logged_place caption.place | cut -d' ' -f4) / 2))" | cut -d' ' -f2; }
caption_y=$(caption_row)
# Windows and menus painted, no OpenGL driver was brought up: the program paints with the CPU
# and draws its own title bar.
if grep -E 'libEGL_mesa|libGLX_mesa|_dri\.so' "/proc/$karrow_pid/maps"; then
  fail "the program loaded an OpenGL driver"
fi

click_the_own_caption "$caption_y"

# The caption and the menu bar span the window from edge to edge: the caption's colour reaches
# the column next to the thin edge on either side.
caption_top=$((cy - 38))
behind=$(colour_at $((cx + 30)) $((caption_top + 1)))
for x in $cx $((cx + width - 1)); do
  [ "$(colour_at "$x" $((caption_top + 1)))" = "$behind" ] ||
    fail "the caption stops short of +$((x - cx)): $(colour_at "$x" $((caption_top + 1))) there, $behind inside"
done

# Only a left press on the own caption moves the window, as on the desktops: the middle
# button's press asks the compositor for nothing, the left one's for a move, and weston moves
# the window with the pointer till the button is let go.
setmark
pointat $((cx + width / 2)) "$caption_y"
xdotool click 2
xdotool mousedown 1
await 'xdg_toplevel@[0-9]+\.move\(' -E
# The presses as the toolkit's pointer, the first the program asks for, has them: the caption
# watches them on a pointer of its own too.
pointer=$(grep -m 1 -oE 'get_pointer\(new id wl_pointer@[0-9]+\)' "$work/stderr" | grep -oE 'wl_pointer@[0-9]+')
asked=$(tail -n +"$((mark + 1))" "$work/stderr" |
  grep -oE "$pointer\.button\([0-9]+, [0-9]+, 27[24], 1\)|xdg_toplevel@[0-9]+\.move\(" |
  sed -E 's/.*(27[24]), 1\)$/\1/; s/.*move\($/move/' | paste -sd ' ')
[ "$asked" = "274 272 move" ] || fail "the presses on the caption asked: $asked"
dx=40 dy=30
[ "$cx" -lt $((output_w / 2)) ] || dx=-40
[ "$cy" -lt $((output_h / 2)) ] || dy=-30
xdotool mousemove_relative -- $dx $dy
xdotool mouseup 1
dragged() { [ "$(client)" = "$((cx + dx)) $((cy + dy)) $width $height" ]; }
wait_for "the window did not follow the drag of its caption by $dx,$dy from $place" 100 dragged
place=$(client)
read -r cx cy width height <<<"$place"
caption_y=$(caption_row)
read -r close_x _ <<<"$(caption_button close)"
close_left=$(window_point caption_close.place 0 0 | cut -d' ' -f1)

# Every button the title bar may draw, whoever draws it, lies right of the title: click across
# that stretch, all but the close button at the end. What each click asks of the compositor is
# read from the protocol log: a window the program asked to minimize is brought back by
# weston's window switcher, and nothing else may be asked but a move of the window; the screen
# is looked at after a minimize and once at the end.
for ((x = cx + width / 2 + 24; x < close_left; x += 6)); do
  clickat "$x" "$caption_y"
  await_click
  kill -0 "$karrow_pid" 2>/dev/null || fail "the program ended on a click on the title bar at +$((x - cx))"
  asked=$(tail -n +"$((mark + 1))" "$work/stderr" |
    grep -oE -- '-> xdg_toplevel@[0-9]+\.[a-z_]+' | sed 's/.*\.//' | sort -u | paste -sd ' ')
  case " $asked " in
    *" set_minimized "*)
      key super+Tab
      expect_unchanged "a minimize from the title bar at +$((x - cx))"
      ;;
    "  " | " move ") ;;
    *) fail "a click on the title bar at +$((x - cx)) asked: $asked" ;;
  esac
done
expect_unchanged "the clicks across the title bar"
clickcell 9
await "set cellbutton9.text O"

expect_one_size

clickat "$close_x" "$caption_y"
expect_end 10 "a click on the close button"

# A session bus whose settings portal refuses the keys, as the GTK portal does where GNOME's
# schemas are missing (under weston or sway): the program takes no look from the refusal and
# draws the compact caption, as with no portal at all. The refusal comes at once, so it has
# been taken by the time the program handles a click.
/usr/bin/python3 "$here/standin_bus.py" "$work/standin-bus" ReadAll=error &
standin_bus=$!
wait_for "the stand-in bus did not start" 100 test -S "$work/standin-bus"
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/standin-bus start_karrow_on_wayland
clickcell 5
await "set cellbutton5.text X"
looks=$(grep -o 'set caption.style [a-z]*' "$work/stderr" | sort -u)
[ "$looks" = "set caption.style compact" ] || fail "with the portal refusing, the caption took: $looks"
clickat $((cx + width - 10)) $((cy - 29))
expect_end 10 "a click on the close button with the portal refusing"
kill "$standin_bus"

# A compositor that serves the toolkit's connection but hangs up on the program's own, on
# which it asks whether the compositor draws title bars: with no answer it cannot take it that
# the compositor does, so it draws its own caption.
/usr/bin/python3 "$here/relay_compositor.py" "$XDG_RUNTIME_DIR/relay" "$XDG_RUNTIME_DIR/karrow-test" &
relay=$!
wait_for "the relay did not start" 100 test -S "$XDG_RUNTIME_DIR/relay"
WAYLAND_DISPLAY=relay start_karrow_on_wayland
grep -q 'set caption.style compact' "$work/stderr" || fail "no own caption where the question failed"
clickat $((cx + width - 10)) $((cy - 29))
expect_end 10 "a click on the close button of the caption drawn where the question failed"
kill "$relay" 2>/dev/null || true

# A session bus address nobody serves any more, as a stale one left in the environment: the
# program asks no portal, draws the compact caption and says nothing of the bus.
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/gone start_karrow_on_wayland
grep -q 'set caption.style compact' "$work/stderr" || fail "no compact caption with a stale bus address"
said=$(grep -v -e '^karrow.runtime: ' -e '^\[' "$work/stderr" || true)
[ -z "$said" ] || fail "with a stale bus address the program said: $said"
clickat $((cx + width - 10)) $((cy - 29))
expect_end 10 "a click on the close button with a stale bus address"

# A close with clicks on a cell and keys (Space on the focused cell, a menu's shortcut) right
# behind it: what the toolkit had queued behind the close never reaches the program, which
# ends with 0, shows no error box and breaks no rule of the protocol. Several rounds, since
# how much of the storm comes in before the end differs from run to run.
for round in $(seq 6); do
  start_karrow_on_wayland
  read -r x y w h <<<"$(logged_place cellbutton5.place)"
  # shellcheck disable=SC2046 # "x y"
  pointat $(caption_button close)
  /usr/bin/python3 "$here/storm.py" $((cx + x + w / 2)) $((cy + y + h / 2)) 500
  expect_end 20 "a close with a storm behind it in round $round"
  after=$(sed -n '/event karrow_gui close/,$p' "$work/stderr")
  [ -n "$after" ] || fail "round $round: the window never closed"
  reached='event (commandbutton|menuitem) clicked|run-time error|: error [0-9]+: '
  if grep -E "$reached" <<<"$after"; then
    fail "round $round: the storm behind the close reached the program"
  fi
done

# A session bus whose socket never accepts: the window shows all the same and closes with 0,
# and the program says once what it goes on without.
start_never_accepting
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/full start_karrow_on_wayland
# shellcheck disable=SC2046 # "x y"
clickat $(caption_button close)
expect_end 10 "a click on the close button with a session bus that never accepts"
kill "$never_accepts"
never_accepts=""
[ "$(grep -c 'the session bus does not answer' "$work/stderr")" -eq 1 ] ||
  fail "the program did not say once that the session bus does not answer"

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

# Stand-in compositors that end the connection while the program starts: one hangs up, one
# answers with a protocol error, which libwayland names first. Either way the program says it
# once and exits 1, never crashing on the way; Qt notices on more than one thread, so a few
# rounds each.
standins=(
  "hangs-up||The Wayland connection broke. Did the Wayland compositor die?"
  "refuses|wl_display@1: error 1: a stand-in compositor refuses|The Wayland connection experienced a fatal error: Invalid argument"
)
for each in "${standins[@]}"; do
  IFS='|' read -r kind named said <<<"$each"
  python3 "$here/standin_compositor.py" "$kind" "$XDG_RUNTIME_DIR/$kind" &
  standin=$!
  wait_for "the stand-in compositor that $kind did not start" 100 test -S "$XDG_RUNTIME_DIR/$kind"
  expected=$(printf '%s\n%s\n' "$named" "$said" | sed '/^$/d')
  for round in 1 2 3 4 5; do
    WAYLAND_DISPLAY=$kind QT_QPA_PLATFORM=wayland "$binary" 2>"$work/stderr" &
    karrow_pid=$!
    expect_end 5 "a compositor that $kind during the start, round $round" 1
    [ "$(cat "$work/stderr")" = "$expected" ] ||
      fail "a compositor that $kind during the start, round $round, gave: $(cat "$work/stderr")"
  done
  kill "$standin"
done
echo "e2e wayland: passed"
