#!/usr/bin/env bash
# The recording's page served by the Windows program under Wine, asked from the Linux side with curl:
# the recording without a window on our meter behind COM1, with --web; its page and files, the state
# and the chart's series as JSON, a CSV download that is the start of the program's own file, and
# refusals of what the page does not serve. Then the window (offscreen) serves its page too.
#   web_page_test.sh METER_SIM BUILD_WINDOWS_DIR
set -euo pipefail
source "$(dirname "$0")/wine_test_lib.sh"
wine_test_begin "$1" "$2" web-page-test
start_simulator COM1 --rate 20
command -v curl >/dev/null || fail "no curl (scripts/install-deps brings it)"

port=$(random_port)
page="http://127.0.0.1:$port"
# Status of GET (or of curl's other arguments) on PATH; the body into $work/body, the head into $work/head.
ask() {
  local path=$1
  shift
  curl -sS --max-time 20 --path-as-is -D "$work/head" -o "$work/body" -w '%{http_code}' "$@" "$page$path" || true
}
json() { python3 -c "import json,sys; d=json.load(open('$work/body')); print($1)"; }
wait_for_page() { # LOG: until the program says the page's address
  for _ in $(seq 600); do grep -q "$page/" "$1" && return 0; sleep 0.1; done
  fail "no page address in $1: $(cat "$1")"
}

# 1. The recording without a window, its page asked while it records.
QT_QPA_PLATFORM=offscreen "$run" "$program" --record --port COM1 --interval 100 --count 200 --web "127.0.0.1:$port" \
  --output "$(windows_path "$work/recording.csv")" >"$work/recording-out" 2>&1 &
recording=$!
wait_for_page "$work/recording-out"

[ "$(ask /)" = 200 ] || fail "the page: $(cat "$work/head")"
grep -q '<html' "$work/body" || fail "the page is no HTML: $(head -c 300 "$work/body")"
grep -qi "^Content-Security-Policy: .*script-src 'self'" "$work/head" || fail "no CSP: $(cat "$work/head")"
for file in /page.js /page.css /uplot.iife.min.js; do
  [ "$(ask "$file")" = 200 ] && [ -s "$work/body" ] || fail "$file: $(cat "$work/head")"
done
echo "PASS: the page and its files from the Windows program"

for _ in $(seq 100); do
  [ "$(ask /api/state)" = 200 ] && [ "$(json "d['recording']['phase']")" = recording ] \
    && [ "$(json "d['recording']['samples'] >= 5")" = True ] && break
  sleep 0.2
done
[ "$(json "d['recording']['phase']")" = recording ] || fail "state: $(cat "$work/body")"
[ "$(json "d['meters'][0]['reading']['siUnit']")" = V ] || fail "the meter's reading: $(cat "$work/body")"
[ "$(json "d['meters'][0]['link']")" = up ] || fail "the meter's link: $(cat "$work/body")"
echo "PASS: /api/state: recording, $(json "d['recording']['samples']") samples, $(json "d['meters'][0]['reading']['number']") V"

[ "$(ask '/api/series?points=50')" = 200 ] || fail "series: $(cat "$work/body")"
[ "$(json "len(d['meters'][0]['min']) > 0 and d['meters'][0]['stats']['count'] >= 5")" = True ] \
  || fail "series: $(cat "$work/body")"
echo "PASS: /api/series: min/max and figures of the recording"

[ "$(ask /download/recording.csv)" = 200 ] || fail "the CSV: $(cat "$work/head")"
cp "$work/body" "$work/downloaded.csv"
rows=$(($(wc -l <"$work/downloaded.csv") - 1))
[ "$rows" -ge 5 ] || fail "the CSV has $rows rows: $(cat "$work/downloaded.csv")"

[ "$(ask /api/state -X POST)" = 405 ] || fail "POST was not refused: $(cat "$work/head")"
[ "$(ask /../../windows/win.ini)" = 404 ] || fail "a path up and out: $(cat "$work/head")"
[ "$(ask /api/state -H 'Host: rebound.example')" = 403 ] || fail "another site's name: $(cat "$work/head")"
echo "PASS: POST 405, a path up and out 404, another site's name 403"

wait "$recording" || fail "the recording: $(cat "$work/recording-out")"
[ "$(head -c "$(stat -c %s "$work/downloaded.csv")" "$work/recording.csv" | cmp - "$work/downloaded.csv" && echo same)" = same ] \
  || fail "the downloaded CSV is not the start of the program's own: $(head -n3 "$work/downloaded.csv")"
echo "PASS: the CSV downloaded, $rows rows, is the start of the file the program wrote"

# 2. The window (offscreen) serves its page too.
QT_QPA_PLATFORM=offscreen "$run" "$program" --port COM1 --web "127.0.0.1:$port" >"$work/window-out" 2>&1 &
window_pid=$!
for _ in $(seq 300); do
  [ "$(ask /api/state)" = 200 ] && [ "$(json "d['meters'][0]['reading']['siUnit']")" = V ] && break
  sleep 0.2
done
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
[ "$(json "d['meters'][0]['reading']['siUnit']")" = V ] || fail "the window's page: $(cat "$work/body") $(cat "$work/window-out")"
echo "PASS: the window's page shows $(json "d['meters'][0]['reading']['number']") V from COM1"
