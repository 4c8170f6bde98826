#!/usr/bin/env bash
# A libsigrok meter read by the Windows program under Wine: the simulator (a Linux program) sends
# FS9721 display packets on a pseudo-terminal that the Wine prefix's COM1 leads to, and the program
# reads them through the voltcraft-vc820-ser driver. Recorded without a window: DC volts, kilo-ohms,
# an overload that holds the start back until a value shows, a silence that the progress line
# reports and that ends when packets come again; then the window, its reading asked over SCPI.
# The test-only ioctl shim lets Wine wait on the pty for a byte instead of polling it.
#   sigrok_recording_test.sh METER_SIM PTY_SHIM BUILD_WINDOWS_DIR
set -euo pipefail
source "$(dirname "$0")/wine_test_lib.sh"
use_pty_shim "$2"
wine_test_begin "$1" "$3" sigrok-test
meter=(--meter voltcraft-vc820-ser --port COM1)
start_simulator COM1 --protocol fs9721 --rate 4


# 1. DC volts and kilo-ohms, each in a run of its own.
record() { # NAME COUNT: records COUNT samples into NAME.csv
  QT_QPA_PLATFORM=offscreen "$run" "$program" --record "${meter[@]}" --count "$2" \
    --output "$(windows_path "$work/$1.csv")" >"$work/$1-out" 2>&1 || fail "$1: $(cat "$work/$1-out")"
  [ "$(($(wc -l <"$work/$1.csv") - 1))" = "$2" ] || fail "$1.csv: $(cat "$work/$1.csv")"
}
tell show dcv 1.234
record volts 3
[ "$(csv_values "$work/volts.csv")" = "1.234 V" ] || fail "volts: $(cat "$work/volts.csv")"
echo "PASS: 1.234 V DC from COM1 through libsigrok"
tell show ohm 12.34 k
record ohms 3
[ "$(csv_values "$work/ohms.csv")" = "12.34 kΩ" ] || fail "ohms: $(cat "$work/ohms.csv")"
echo "PASS: 12.34 kΩ"

# 2. An overload is no value: the recording waits for one, then records it.
tell overload
QT_QPA_PLATFORM=offscreen "$run" "$program" --record "${meter[@]}" --count 2 \
  --output "$(windows_path "$work/overload.csv")" >"$work/overload-out" 2>&1 &
recording=$!
for _ in $(seq 300); do grep -q 'Ожидание показаний прибора' "$work/overload-out" && break; sleep 0.1; done
grep -q 'Ожидание показаний прибора' "$work/overload-out" || fail "no wait over the overload: $(cat "$work/overload-out")"
tell show dcv -0.567
wait "$recording" || fail "overload: $(cat "$work/overload-out")"
[ "$(csv_values "$work/overload.csv")" = "-0.567 V" ] || fail "after the overload: $(cat "$work/overload.csv")"
echo "PASS: the overload held the start back until -0.567 V showed"

# 3. A silence is told on the progress line; the recording goes on when packets come again.
QT_QPA_PLATFORM=offscreen "$run" "$program" --record "${meter[@]}" --duration 30 \
  --output "$(windows_path "$work/silence.csv")" >"$work/silence-out" 2>&1 &
recording=$!
for _ in $(seq 300); do grep -q 'Замеров: [1-9]' "$work/silence-out" && break; sleep 0.1; done
tell silent
for _ in $(seq 300); do grep -q 'связь с прибором потеряна' "$work/silence-out" && break; sleep 0.1; done
grep -q 'связь с прибором потеряна' "$work/silence-out" || fail "silence not told: $(cat "$work/silence-out")"
tell resume
lost=$(grep -c 'связь с прибором потеряна' "$work/silence-out")
for _ in $(seq 300); do
  [ "$(tail -n1 "$work/silence-out" | grep -c 'связь с прибором потеряна')" = 0 ] \
    && [ "$(grep -c 'связь с прибором потеряна' "$work/silence-out")" = "$lost" ] && break
  sleep 0.1
done
tail -n1 "$work/silence-out" | grep -q 'потеряна' && fail "the meter did not come back: $(cat "$work/silence-out")"
kill -INT "$recording" 2>/dev/null || true
wait "$recording" 2>/dev/null || true
echo "PASS: the silence was told, and the meter read again after it"

# 4. The window (offscreen) on the same meter, its reading and function read back over SCPI.
scpi_port=$(random_port)
tell show dcv 1.234
QT_QPA_PLATFORM=offscreen "$run" "$program" "${meter[@]}" --scpi-port "$scpi_port" >"$work/window-out" 2>&1 &
window_pid=$!
shows_volts() { [[ $1 =~ ^\+?1\.234(0*)([eE]\+?0+)?$ ]]; }
reading=
for _ in $(seq 600); do
  reading=$(scpi_ask "$scpi_port" 'READ?')
  shows_volts "$reading" && break
  sleep 0.2
done
function=$(scpi_ask "$scpi_port" 'CONF?')
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
shows_volts "$reading" || fail "the window read «$reading»: $(cat "$work/window-out")"
[ "$function" = '"VOLT:DC"' ] || fail "the window's function: «$function»"
echo "PASS: the window read $reading V DC from COM1 through libsigrok"
