#!/usr/bin/env bash
# The installer under Wine: a silent install (/S) for every user into Program Files; the installed
# program answers --version; the Start-menu entries and the .mmt type are there; the silent
# uninstall takes all of them away again.
#   installer_test.sh BUILD_WINDOWS_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
run="$source_dir/scripts/wine-run"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
installer=$build/kalintor-$version-win64.exe
[ -f "$installer" ] || fail "no $installer: run cpack -G NSIS in $build first"

prefix=${KALINTOR_WINEPREFIX:-$build/wine/prefix}
"$run" cmd /c exit # makes the prefix on first use
folder="$prefix/drive_c/Program Files/Kalintor"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/КАЛИНТОР"
# What an earlier run that failed half-way may have left in the tree's prefix.
rm -rf "$folder" "$menu"
"$run" reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalintor' /f >/dev/null 2>&1 || true

"$run" "$installer" /S || fail "the installer failed"
[ -f "$folder/bin/kalintor.exe" ] || fail "no kalintor.exe in $folder/bin"
for dll in Qt6Core.dll Qt6Widgets.dll Qt6SerialPort.dll libmosquitto.dll libstdc++-6.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
  [ -f "$folder/bin/$dll" ] || fail "no $dll beside the program"
done
[ -f "$menu/КАЛИНТОР.lnk" ] || fail "no Start-menu entry for the program: $(ls "$menu" 2>&1)"
[ -f "$menu/Новое окно прибора.lnk" ] || fail "no Start-menu entry «Новое окно прибора»: $(ls "$menu" 2>&1)"
# A shortcut keeps its arguments in UTF-16.
LC_ALL=C grep -qaP -- '-\x00-\x00p\x00r\x00o\x00f\x00i\x00l\x00e\x00' "$menu/Новое окно прибора.lnk" || fail "«Новое окно прибора» does not pass --profile"
"$run" reg query 'HKLM\Software\Classes\.mmt' 2>/dev/null | grep -q 'Kalintor.Measurement' || fail ".mmt is not registered"
"$run" reg query 'HKLM\Software\Classes\Kalintor.Measurement\shell\open\command' 2>/dev/null | grep -q 'kalintor.exe" "%1"' ||
  fail ".mmt does not open with the program"

answer=$("$run" 'C:\Program Files\Kalintor\bin\kalintor.exe' --version 2>&1 | tr -d '\r')
[ "$answer" = "КАЛИНТОР $version" ] || fail "the installed program answered «$answer»"
echo "PASS: installed, Start-menu entries and .mmt registered; kalintor.exe --version: $answer"

# The uninstaller copies itself away and returns at once; it is done when the folder is gone.
"$run" "C:\\Program Files\\Kalintor\\Uninstall.exe" /S || fail "the uninstaller failed"
for _ in $(seq 300); do
  [ ! -e "$folder" ] && [ ! -e "$menu" ] && break
  sleep 0.2
done
[ ! -e "$folder" ] || fail "left behind: $(find "$folder" | head)"
[ ! -e "$menu" ] || fail "Start-menu entries left behind: $(ls "$menu")"
if "$run" reg query 'HKLM\Software\Classes\Kalintor.Measurement' >/dev/null 2>&1; then
  fail "the .mmt type is left in the registry"
fi
if "$run" reg query 'HKLM\Software\Classes\.mmt' >/dev/null 2>&1; then
  fail ".mmt is left in the registry"
fi
echo "PASS: uninstalled without a trace"
