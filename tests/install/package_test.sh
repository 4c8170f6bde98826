#!/usr/bin/env bash
# Makes the Debian package from the build tree in a scratch folder, checks its name, fields and
# lintian's verdict, unpacks it and runs the unpacked program: --version answers with the version,
# and every option --help lists is described on the manual page.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$work/out/kalintor_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made $(ls "$work/out"/*.deb 2>/dev/null), not $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = kalintor ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version '$(field Version)'"
[ "$(field Section)" = science ] || fail "section '$(field Section)'"
for library in libqt6widgets6 libqt6serialport6 libqt6printsupport6 libqcustomplot2.1-qt6 libsigrok4; do
  grep -qw "$library" <<<"$(field Depends)" || fail "Depends lacks $library: $(field Depends)"
done

lintian --fail-on error "$deb" 2>/dev/null || fail "lintian finds errors in $deb"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/kalintor
file -b "$program" | grep -q ', stripped' || fail "the packaged program is not stripped"

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
answer=$(timeout 60 "$program" --version) || fail "kalintor --version exits with $?"
grep -qF "$version" <<<"$answer" || fail "kalintor --version says '$answer', not $version"

page=$(MANWIDTH=200 man -P cat -l "$work/root/usr/share/man/man1/kalintor.1.gz" 2>/dev/null)
for option in $(timeout 60 "$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$option" <<<"$page" || fail "the manual page does not describe $option"
done
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Depends: $(field Depends)"
