# Shared by the end-to-end tests: a private X server with a light window manager, the program
# started in it with its event log on, and helpers that wait on that log.
# Usage: source it, then `startx_session`, `start_karrow BINARY [ARGS...]`. A test given no
# arguments plays the binary `make test` builds: its first argument becomes build/src/karrow.

set -euo pipefail
if [ $# -eq 0 ]; then
  set -- "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/src/karrow"
  [ -x "$1" ] || { echo "FAIL: $1 is not built yet: run make test, or name the binary" >&2; exit 1; }
fi

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
xvfb_pid="" wm_pid="" karrow_pid="" never_accepts=""

# Whatever this test starts carries its session in the environment, and the sweeper ends all
# of it once this shell is gone, also when a time limit kills the shell before its trap runs.
# In a session of its own it outlives a kill of this shell's whole process group too.
export KARROW_E2E_SESSION=$work
shell_pid=$BASHPID
setsid setpriv --pdeathsig TERM -- /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/sweeper.py" "$shell_pid" \
  "KARROW_E2E_SESSION=$work" </dev/null >/dev/null 2>&1 &
disown $!

cleanup() {
  [ -n "$karrow_pid" ] && kill "$karrow_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$never_accepts" ] && kill "$never_accepts" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/stderr" ] && { echo "--- program output (last 30 lines)" >&2; tail -n 30 "$work/stderr" >&2; }
  exit 1
}

startx_session() {
  # -displayfd picks a free display; -noreset keeps the server as it is between clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # Openbox lists its clients, none yet, once it manages windows.
  wait_for "openbox did not start" 100 sh -c 'xprop -root _NET_CLIENT_LIST | grep -q "window id"'
}

start_karrow() {
  QT_LOGGING_RULES="karrow.runtime.debug=true" QT_QPA_PLATFORM=xcb "$@" 2>"$work/stderr" &
  karrow_pid=$!
  wid=""
  for _ in $(seq "${appear_tries:-200}"); do
    wid=$(xdotool search --onlyvisible --name '^Karrow$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || fail "no window named Karrow appeared"
  # Keys go to the focused window: the window manager must have handed it the focus.
  timeout 5 xdotool windowactivate --sync "$wid" 2>/dev/null || true
  wait_for "the window was never focused" "${appear_tries:-200}" \
    sh -c "[ \"\$(xdotool getactivewindow)\" = $wid ]"
  await "event karrow_gui open"
}

# Runs a command until it succeeds, every 50 ms, at most TRIES times; fails with MESSAGE.
wait_for() {
  local message=$1 tries=$2
  shift 2
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "$message"
}

# Waits until the log has a line matching the pattern after line $mark: a fixed string, or
# with -E as the second word an extended regular expression.
mark=0
await() {
  for _ in $(seq "${await_tries:-100}"); do
    tail -n +"$((mark + 1))" "$work/stderr" | grep -q "${2:--F}" -- "$1" && return 0
    sleep 0.05
  done
  fail "the window never showed: $1"
}
setmark() { mark=$(wc -l <"$work/stderr"); }

# What the program logged of a control's or a window's place when it showed its window:
# "x y width height" in pixels, a control's in the client area, the client area's in the window.
logged_place() { grep -F "set $1 " "$work/stderr" | head -n 1 | sed "s/^.*set $1 //"; }

# Clicks cell k in its centre, where the program says it put it.
clickcell() {
  local k=$1 client_x client_y x y width height
  read -r client_x client_y _ _ <<<"$(logged_place karrow_gui.client)"
  read -r x y width height <<<"$(logged_place "cellbutton$k.place")"
  setmark
  xdotool mousemove --window "$wid" $((client_x + x + width / 2)) $((client_y + y + height / 2)) click 1
}

key() {
  setmark
  xdotool key --clearmodifiers "$1"
}

# The texts of the nine buttons as the log last set them.
board() {
  local k text line out=""
  for k in 1 2 3 4 5 6 7 8 9; do
    line=$(grep -F "set cellbutton$k.text " "$work/stderr" | tail -n 1)
    text=${line#*cellbutton"$k".text }
    out+=${text:- }
  done
  printf '%s' "$out"
}

expect_board() {
  local got
  for _ in $(seq "${await_tries:-40}"); do
    got=$(board)
    [ "$got" = "$1" ] && return 0
    sleep 0.05
  done
  fail "board is '$got', expected '$1'"
}

# Waits at most SECONDS for the program to end after WHAT, and expects exit status STATUS, 0
# unless given.
expect_end() {
  local seconds=$1 what=$2 status=${3:-0} code=0
  timeout "$seconds" tail --pid="$karrow_pid" -f /dev/null || fail "the program goes on after $what"
  wait "$karrow_pid" || code=$?
  karrow_pid=""
  [ "$code" -eq "$status" ] || fail "exit code $code after $what"
}

# One pixel of a screenshot, as six hex digits.
pixel_of() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tx1 | tr -d ' \n'; }

# With a menu open over a client area whose left edge is at x: moves the pointer to and fro
# over the row at y, since a menu highlights an item on the pointer's motion over it, until a
# screenshot (kept in menu.png) shows an item highlighted there in a popup of the given colour.
# Prints "height colour left top" of the highlight, or nothing after the given number of tries.
# The pointer's picture hangs below its point, clear of the row measured.
highlighted_item() {
  local x=$1 y=$2 popup=$3 tries=$4 step
  for step in $(seq "$tries"); do
    xdotool mousemove $((x + 120 + step % 2)) $((y + 6))
    import -window root "$work/menu.png"
    python3 "$(dirname "${BASH_SOURCE[0]}")/menu_item.py" "$work/menu.png" $((x + 185)) "$y" \
      "$popup" && return
    sleep 0.05
  done
}

close_and_expect_clean_exit() {
  # Openbox closes the focused window on Alt+F4; under load focus can arrive late, so try again.
  local code=0 tries=0 limit=$((${end_timeout:-10} / 2))
  while kill -0 "$karrow_pid" 2>/dev/null; do
    [ "$tries" -lt "$limit" ] || fail "Alt+F4 did not end the program"
    tries=$((tries + 1))
    timeout 5 xdotool windowactivate --sync "$wid" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    timeout 2 tail --pid="$karrow_pid" -f /dev/null || true
  done
  wait "$karrow_pid" || code=$?
  karrow_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code after Alt+F4"
  local noise
  noise=$(grep -v -e '^karrow.runtime: ' ${tolerate:+-e "$tolerate"} "$work/stderr" || true)
  [ -z "$noise" ] || fail "standard error was not empty: $noise"
}

# A socket whose backlog is full: connecting to it waits for good. Ready once a connection
# that does not wait is refused as one that would.
start_never_accepting() {
  rm -f "$work/full" "$work/full.ready"
  /usr/bin/python3 -c 'import socket, sys, time
path = sys.argv[1]
server = socket.socket(socket.AF_UNIX)
server.bind(path)
server.listen(0)
filler = socket.socket(socket.AF_UNIX)
filler.connect(path)
probe = socket.socket(socket.AF_UNIX)
probe.setblocking(False)
try:
    probe.connect(path)
except BlockingIOError:
    open(path + ".ready", "w").close()
time.sleep(100000)' "$work/full" &
  never_accepts=$!
  wait_for "the socket that never accepts did not start" 100 test -e "$work/full.ready"
}
