#!/usr/bin/env bash
# The program as a person starts it twice: first with --port on the simulated meter, then plainly.
# Both times the window must show live readings (the link lamp green on a screenshot of a real X
# display); the second start must find the same device and interval from the settings the first kept.
#   port_memory_test.sh KALINTOR METER_SIM
set -euo pipefail
program=$1
simulator=$2
work=$(mktemp -d)
pids=()
cleanup() {
  set +e
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  pkill -P $$ 2>/dev/null # the simulator's idle input as well
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/kalintor"
ini="$XDG_CONFIG_HOME/kalintor/kalintor.ini"
# A person chose 250 ms on an earlier day; the remembered port is one this machine lacks.
printf '[General]\nport=COM4\ninterval_ms=250\n' >"$ini"
export KALINTOR_COM4=/nonexistent/kalintor-port-memory

sleep infinity 2>/dev/null | "$simulator" --path-file "$work/device" --rate 10 >/dev/null 2>"$work/sim.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/device" ] && break; sleep 0.05; done
device=$(cat "$work/device")

display=":$((200 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
unset QT_QPA_PLATFORM
# A loaded machine may take seconds to bring the display up; a program started before it aborts.
for _ in $(seq 600); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not come up on $display"; exit 1; }

# Runs the program with the given arguments until its lamp turns green, then ends it as a session
# end does (SIGTERM); fails when the lamp stays red.
run_until_live() {
  "$program" "$@" >"$work/program.log" 2>&1 &
  local pid=$!
  local lamp=""
  for _ in $(seq 100); do
    sleep 0.1
    geometry=$(xwininfo -name "КАЛИНТОР" 2>/dev/null | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
      /Width:/{w=$NF} /Height:/{h=$NF} END{if (w) printf "%dx%d+%d+%d", w, h, x, y}') || true
    [ -n "$geometry" ] || continue
    import -window root -crop "$geometry" "$work/shot.png" 2>/dev/null || continue
    lamp=$(convert "$work/shot.png" -format '%[pixel:p{36,26}]' info:)
    case "$lamp" in *"0,128,0"*) break ;; esac
  done
  kill -TERM "$pid"
  wait "$pid" || { echo "the program did not end cleanly on SIGTERM"; cat "$work/program.log"; exit 1; }
  case "$lamp" in
    *"0,128,0"*) ;;
    *) echo "no live reading with $*: lamp $lamp"; cat "$work/program.log"; exit 1 ;;
  esac
}

run_until_live --port "$device"
grep -qx "port=$device" "$ini" || { echo "port not kept:"; cat "$ini"; exit 1; }
grep -qx "interval_ms=250" "$ini" || { echo "interval not kept:"; cat "$ini"; exit 1; }

run_until_live
grep -qx "port=$device" "$ini" || { echo "port lost on the second run:"; cat "$ini"; exit 1; }
grep -qx "interval_ms=250" "$ini" || { echo "interval lost on the second run:"; cat "$ini"; exit 1; }
echo "both runs read $device at 250 ms"
