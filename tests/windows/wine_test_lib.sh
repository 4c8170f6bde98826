# What the Wine end-to-end tests share, sourced by each: a work folder of their own under the Windows
# tree, ended with the simulator; and the Linux simulator behind one of the prefix's COM ports.
#   source wine_test_lib.sh; wine_test_begin METER_SIM BUILD_WINDOWS_DIR NAME
#   start_simulator COMn [meter-sim options…]   (after $program is set)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# The Linux tree's test-only ioctl shim, preloaded so that Wine waits on a pseudo-terminal for a byte.
use_pty_shim() {
  export LD_PRELOAD=$1
  [ -f "$LD_PRELOAD" ] || { echo "no pty shim at $LD_PRELOAD: build the Linux tree first" >&2; exit 1; }
}
# A port for a feed or page of the program under test, picked at random.
random_port() { echo $((20000 + RANDOM % 20000)); }
# The answer of the SCPI feed on 127.0.0.1:PORT to LINE, without its CR; empty when nobody answers.
# Called as $(scpi_ask …): the descriptor it opens stays in that subshell.
scpi_ask() {
  local answer=
  if { exec 5<>"/dev/tcp/127.0.0.1/$1"; } 2>/dev/null; then
    printf '%s\n' "$2" >&5
    IFS= read -r -t 5 answer <&5 || true
    exec 5>&-
  fi
  printf '%s' "${answer%$'\r'}"
}
# The values and units of a CSV's data rows, "1.234 V" a line.
csv_values() { tail -n +2 "$1" | tr -d '\r' | awk -F, '{print $2, $3}' | sort -u; }

# Sets sim, build, run, program (bin/kalintor.exe) and work; everything is cleaned up on exit.
wine_test_begin() {
  sim=$1
  build=$(cd "$2" && pwd)
  run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/wine-run"
  program="$build/bin/kalintor.exe"
  [ -x "$sim" ] || { echo "no Linux meter simulator at $sim: build the Linux tree first" >&2; exit 1; }
  work=$(mktemp -d "$build/$3.XXXXXX")
  sim_pid=
  trap wine_test_end EXIT
}

wine_test_end() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  exec 3>&- 2>/dev/null || true
  rm -rf "$work"
}

# The simulator on a pseudo-terminal that the prefix's PORT leads to, running while descriptor 3 (its
# control input) is open; `tell` sends it a command.
start_simulator() {
  local port=$1
  shift
  "$run" "$program" --version >/dev/null # makes the prefix and its COM links on first use
  local ports=$build/wine/ports
  mkfifo "$work/sim-in"
  "$sim" "$@" --link "$ports/$port" <"$work/sim-in" >"$work/sim-out" 2>"$work/sim-err" &
  sim_pid=$!
  exec 3>"$work/sim-in"
  for _ in $(seq 300); do
    [ "$(readlink "$ports/$port")" = "$(head -n1 "$work/sim-out" 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -s "$work/sim-out" ] || fail "the simulator gave no device: $(cat "$work/sim-err")"
}
tell() { echo "$*" >&3; }
