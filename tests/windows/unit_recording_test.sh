#!/usr/bin/env bash
# The UNI-T UT61E+ read by the Windows program under Wine through either of its USB cables. Wine's
# own hidapi cannot start (hid_init fails), so the program runs from a copy of bin/ whose
# libhidapi.dll is the test's stand-in: the Linux shim's cable, reaching the simulator (a Linux
# program on a pseudo-terminal) through the prefix's COM2. The program links the real hidapi and
# knows nothing of it: Windows loads the DLL beside the program first.
# Recorded without a window into CSV through the CP2110 and the CH9329, the CP2110's set-up and the
# requests on the wire read from the stand-in's log, the cable unplugged and plugged back in while a
# recording goes on, then the buttons' commands.
#   unit_recording_test.sh METER_SIM PTY_SHIM BUILD_WINDOWS_DIR STANDIN_DLL OBJDUMP
set -euo pipefail
standin=$4
objdump=$5
source "$(dirname "$0")/wine_test_lib.sh"
use_pty_shim "$2"
wine_test_begin "$1" "$3" unit-test

# 1. The stand-in answers every call that the program and libsigrok make of hidapi.
imports() { "$objdump" -p "$1" | awk '/DLL Name: libhidapi.dll/ {on = 1; next} /DLL Name/ {on = 0} on && /hid_/ {print $NF}'; }
exports=$("$objdump" -p "$standin" | awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && /hid_/ {print $NF}')
for user in kalintor.exe libsigrok-4.dll; do
  wanted=$(imports "$build/bin/$user")
  [ -n "$wanted" ] || fail "$user imports nothing of libhidapi.dll"
  missing=$(comm -23 <(sort <<<"$wanted") <(sort <<<"$exports"))
  [ -z "$missing" ] || fail "the stand-in lacks what $user calls: $missing"
done
echo "PASS: the stand-in exports every hidapi call of kalintor.exe and libsigrok-4.dll"

# The program's folder, hard-linked, with the stand-in in the real DLL's place.
cp -al "$build/bin" "$work/bin"
rm "$work/bin/libhidapi.dll"
cp "$standin" "$work/bin/libhidapi.dll"
cmp -s "$standin" "$build/bin/libhidapi.dll" && fail "the real libhidapi.dll in bin/ is the stand-in"
program="$work/bin/kalintor.exe"

start_simulator COM2 --protocol ut61eplus --log "$work/sim-received"

export KALINTOR_HID_SIM_DEVICE='\\.\COM2'
export KALINTOR_HID_SIM_LOG
meter=(--meter uni-t-ut61eplus --interval 200)
record() { # NAME COUNT: records COUNT samples into NAME.csv, the stand-in's calls into NAME.log
  KALINTOR_HID_SIM_LOG=$(windows_path "$work/$1.log")
  QT_QPA_PLATFORM=offscreen "$run" "$program" --record "${meter[@]}" --count "$2" \
    --output "$(windows_path "$work/$1.csv")" >"$work/$1-out" 2>&1 || fail "$1: $(cat "$work/$1-out")"
  [ "$(($(wc -l <"$work/$1.csv") - 1))" = "$2" ] || fail "$1.csv: $(cat "$work/$1.csv")"
}
# The request for the display (AB CD, length 3, command 5E, sum 01D9) as each cable carries it.
display_request=abcd035e01d9

# 2. The CP2110: set up as 9600 bit/s 8N1 (Silicon Labs' UART enable, configuration and purge
# feature reports), then the meter's bytes one a report.
export KALINTOR_HID_SIM_CABLE=cp2110
tell show dcv 0 1.2345
record cp2110 3
[ "$(csv_values "$work/cp2110.csv")" = "1.2345 V" ] || fail "cp2110: $(cat "$work/cp2110.csv")"
[ "$(grep '^feature' "$work/cp2110.log" | sort -u)" = "$(printf 'feature 4101\nfeature 4303\nfeature 500000258000000300')" ] \
  || fail "the CP2110's set-up: $(cat "$work/cp2110.log")"
grep -q "^write 06$display_request\$" "$work/cp2110.log" || fail "no display request: $(cat "$work/cp2110.log")"
echo "PASS: 1.2345 V DC through the CP2110, set up for 9600 bit/s 8N1"

# 3. The CH9329: no set-up, 64-byte reports led by a 0 and the count; the meter's bytes 63 a report.
export KALINTOR_HID_SIM_CABLE=ch9329
tell show dcmv 0 -123.45
record ch9329 3
[ "$(csv_values "$work/ch9329.csv")" = "-0.12345 V" ] || fail "ch9329: $(cat "$work/ch9329.csv")"
grep -q '^feature' "$work/ch9329.log" && fail "the CH9329 was sent a feature report: $(cat "$work/ch9329.log")"
grep -Eq "^write 0006$display_request(00){57}\$" "$work/ch9329.log" || fail "no display request: $(cat "$work/ch9329.log")"
echo "PASS: -123.45 mV DC (-0.12345 V) through the CH9329"

# 4. The cable unplugged and plugged back in while a recording goes on into the same file. The
# program writes its file and progress lines in blocks, so the steps follow the stand-in's log,
# which it writes a line at a time: polled, unplugged and looked for, set up again.
export KALINTOR_HID_SIM_CABLE=cp2110
KALINTOR_HID_SIM_LOG=$(windows_path "$work/replug.log")
tell show dcv 0 1.2345
QT_QPA_PLATFORM=offscreen "$run" "$program" --record "${meter[@]}" --duration 20 \
  --output "$(windows_path "$work/replug.csv")" >"$work/replug-out" 2>&1 &
recording=$!
logged() { cat "$work/replug.log" 2>/dev/null | grep -c "^$1" || true; }
await() { # PATTERN COUNT: waits until the log has COUNT lines starting with PATTERN
  for _ in $(seq 300); do [ "$(logged "$1")" -ge "$2" ] && return; sleep 0.1; done
  fail "the log has no $2 lines «$1»: $(cat "$work/replug.log")"
}
await "write 06$display_request" 3
tell close
await open 2
tell show dcv 0 5.4321
tell reopen
await 'feature 4101' 2
wait "$recording" || fail "the recording: $(cat "$work/replug-out")"
grep -q 'связь с прибором потеряна' "$work/replug-out" || fail "the unplugging was not told: $(cat "$work/replug-out")"
# The values in the order recorded: the first meter's, then the one shown while it was unplugged.
[ "$(tail -n +2 "$work/replug.csv" | tr -d '\r' | awk -F, '{print $2, $3}' | uniq)" = "$(printf '1.2345 V\n5.4321 V')" ] \
  || fail "replug.csv: $(cat "$work/replug.csv")"
echo "PASS: unplugged and plugged back in, the recording went on into the same file"

# 5. The buttons (last: they change what the meter shows), pressed as the window's slot presses them (the window's own buttons cannot be
# reached from outside an offscreen window under Wine): each one's report on the wire.
export KALINTOR_HID_SIM_CABLE=cp2110
KALINTOR_HID_SIM_LOG=$(windows_path "$work/buttons.log")
QT_QPA_PLATFORM=offscreen "$run" "$work/bin/kalintor_unit_buttons.exe" >"$work/buttons-out" 2>&1 \
  || fail "the buttons: $(cat "$work/buttons-out")"
echo "PASS: the seven buttons' reports through the CP2110"

# What the stand-in wrote reached the meter: the simulator received the display requests and every
# button's frame.
received=$(od -An -tx1 -v "$work/sim-received" | tr -d ' \n')
grep -q "$display_request" <<<"$received" || fail "the simulator received no display request"
sent=$(grep '^write 06' "$work/buttons.log" | sed 's/^write 06//' | sort -u)
[ "$(wc -l <<<"$sent")" -ge 8 ] || fail "the buttons' log: $(cat "$work/buttons.log")"
for frame in $sent; do
  grep -q "$frame" <<<"$received" || fail "the simulator did not receive $frame"
done
echo "PASS: the requests and the buttons' frames reached the simulated meter"
