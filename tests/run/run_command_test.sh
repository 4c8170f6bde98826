#!/usr/bin/env bash
# The run command as a newcomer meets it on a machine with no display: it must end with a
# screenshot of the window, showing live readings from the simulated meter.
set -euo pipefail
root=$1
shot=$2
rm -f "$shot"
env -u DISPLAY -u WAYLAND_DISPLAY KALINTOR_SCREENSHOT="$shot" KALINTOR_RUN_SECONDS=4 "$root/scripts/run" >"$shot.log" 2>&1 || {
  cat "$shot.log"
  exit 1
}
grep -q "Screenshot of the window: $shot" "$shot.log"
size=$(identify -format '%wx%h' "$shot")
[ "$size" = "901x647" ] || { echo "screenshot is $size, not the window's 901x647"; exit 1; }
# A live reading turns the link lamp green: look for the lamp's green (0, 128, 0) at its centre.
lamp=$(convert "$shot" -format '%[pixel:p{36,26}]' info:)
case "$lamp" in
  *"0,128,0"*) ;;
  *) echo "link lamp is $lamp, not green: no data from the simulated meter"; exit 1 ;;
esac
colours=$(identify -format '%k' "$shot")
[ "$colours" -gt 50 ] || { echo "screenshot has only $colours colours"; exit 1; }
echo "screenshot $shot: $size, $colours colours, lamp $lamp"
