# Shared by the accessibility tests: a private session bus and accessibility bus beside the X
# session of xsession.sh, stopped with it. Source it after xsession.sh.
bus_pid="" launcher_pid=""
stopbuses() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  cleanup
}
trap stopbuses EXIT

# Sets a flag of the accessibility bus's status, as a desktop does when a screen reader starts.
a11yflag() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$1" "<$2>" >/dev/null
}

start_buses() {
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/buspid"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  bus_pid=$(cat "$work/buspid")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
  launcher_pid=$!
  wait_for "the accessibility bus did not start" 100 \
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress
}
