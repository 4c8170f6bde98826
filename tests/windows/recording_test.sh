#!/usr/bin/env bash
# The Windows program under Wine records our meter without a window: the simulator (a Linux
# program) on a pseudo-terminal that the Wine prefix's COM1 leads to, a CSV file read back here.
# First a run of a fixed count; then a run ended by Ctrl+C on its console, every row written;
# then the window (offscreen) on COM1, its reading asked over the SCPI live feed.
#   recording_test.sh METER_SIM BUILD_WINDOWS_DIR
set -euo pipefail
source "$(dirname "$0")/wine_test_lib.sh"
wine_test_begin "$1" "$2" recording-test
start_simulator COM1 --rate 20
# The runs start in a folder of their own: nothing may be left there or beside the files.
mkdir "$work/cwd"
cd "$work/cwd"

# Data rows of a CSV written by the program: elapsed seconds, a number with a point, volts.
check_rows() {
  local file=$1 want=$2
  [ -f "$file" ] || fail "no file $file"
  head -n1 "$file" | tr -d '\r' | grep -qx 'elapsed_s,value,unit,time,alarm' || fail "header of $file: $(head -n1 "$file")"
  local rows
  rows=$(tail -n +2 "$file" | tr -d '\r' | grep -cE '^[0-9.]+,-?[0-9.]+,V,20[0-9-]+T[0-9:.]+Z,$' || true)
  [ "$rows" = "$(($(wc -l <"$file") - 1))" ] || fail "malformed rows in $file: $(cat "$file")"
  [ "$rows" = "$want" ] || fail "$file has $rows rows, $want expected"
}

# 1. A fixed count.
QT_QPA_PLATFORM=offscreen "$run" "$program" --record --port COM1 --interval 100 --count 12 \
  --output "$(windows_path "$work/count.csv")" >"$work/count-out" 2>&1 || fail "recording: $(cat "$work/count-out")"
check_rows "$work/count.csv" 12
echo "PASS: 12 readings of COM1 in a CSV"

# 2. Ended by Ctrl+C. Wine gives a program a console only on a terminal: script(1) makes one,
# and a ^C typed into it reaches the program as a console Ctrl+C event.
mkfifo "$work/tty-in"
QT_QPA_PLATFORM=offscreen script -qefc \
  "$run $program --record --port COM1 --interval 100 --duration 120 --output '$(windows_path "$work/ctrl-c.csv")'" \
  /dev/null <"$work/tty-in" >"$work/ctrl-c-out" 2>&1 &
script_pid=$!
exec 4>"$work/tty-in"
# The console draws spaces as cursor moves, and its code page is not the terminal's: the lines
# are read without escapes and spaces, by their digits and Latin letters.
plain() { sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/ //g' "$work/ctrl-c-out" | tr '\r' '\n'; }
# The progress line's elapsed time: two seconds recorded.
for _ in $(seq 1200); do
  plain | grep -qE '0:00:0[2-9]' && break
  sleep 0.1
done
plain | grep -qE '0:00:0[2-9]' || fail "no progress line: $(plain)"
printf '\003' >&4
code=0
wait "$script_pid" || code=$?
exec 4>&-
[ "$code" = 0 ] || fail "the run ended with code $code: $(plain)"
# «Записано замеров: N в Z:\…»
written=$(plain | sed -n 's/^.*:\([0-9][0-9]*\)[^0-9:]*Z:.*$/\1/p' | tail -n1)
[ -n "$written" ] || fail "no closing line: $(plain)"
check_rows "$work/ctrl-c.csv" "$written"
echo "PASS: Ctrl+C ended the recording after $written readings, all of them in the CSV"
leftovers=$(find "$work" -name '.kalintor-*' | head)
[ -z "$leftovers" ] && [ -z "$(ls -A "$work/cwd")" ] || fail "left behind: $leftovers $(ls -A "$work/cwd")"

# 3. The window (offscreen) on COM1, its reading read back over the SCPI live feed from here.
scpi_port=$(random_port)
QT_QPA_PLATFORM=offscreen "$run" "$program" --port COM1 --scpi-port "$scpi_port" >"$work/window-out" 2>&1 &
window_pid=$!
reading=
for _ in $(seq 600); do
  reading=$(scpi_ask "$scpi_port" 'READ?')
  [[ $reading =~ ^[-+]?[0-9] ]] && break
  sleep 0.2
done
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
[[ $reading =~ ^[-+]?[0-9.]+([eE][-+]?[0-9]+)?$ ]] || fail "the window gave no reading over SCPI: «$reading» $(cat "$work/window-out")"
echo "PASS: the window read $reading V from COM1"
