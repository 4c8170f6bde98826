#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks what a desktop reads from it: exactly the
# expected files, both validators silent, the one id tying menu entry, icon, software-centre entry and
# file type together, the icon sizes, *.mmt known as our type, and a manual page man reads cleanly.
#   install_tree_test.sh BUILD_DIR EXPECTED_FILE_LIST
set -euo pipefail
build=$1
expected=$2
id=io.github.kalintor.Kalintor
mime_type=application/x-kalintor-measurement

fail() { echo "FAIL: $*" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null

listed=$(cd "$root/usr" && find . -type f -printf '%m %P\n' | LC_ALL=C sort -k2)
diff -u "$expected" - <<<"$listed" || fail "the installed files differ from $expected"

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate refuses $metainfo"

# A key of the main entry, or of the action named in $2.
entry() {
  sed -n "/^\[${2:-Desktop Entry}\]/,/^\[/ s/^$1=//p" "$desktop"
}
[ "$(entry Icon)" = "$id" ] || fail "the menu entry names icon '$(entry Icon)'"
[ "$(entry Exec)" = "kalintor %f" ] || fail "the menu entry runs '$(entry Exec)'"
[ "$(entry Actions)" = "new-window;" ] || fail "the menu entry offers the actions '$(entry Actions)'"
[ "$(entry 'Name\[ru\]' 'Desktop Action new-window')" = "Новое окно прибора" ] || fail "the new-window action is missing"
[ "$(entry Exec 'Desktop Action new-window')" = "kalintor --profile" ] \
  || fail "the new-window action runs '$(entry Exec 'Desktop Action new-window')'"
[ "$(entry MimeType)" = "$mime_type;" ] || fail "the menu entry opens '$(entry MimeType)'"
xpath() { xmllint --xpath "$1" "$metainfo"; }
[ "$(xpath 'string(/component/id)')" = "$id" ] || fail "the software-centre id differs"
[ "$(xpath 'string(/component/launchable[@type="desktop-id"])')" = "$id.desktop" ] \
  || fail "the software-centre entry launches another menu entry"
[ "$(xpath 'string(/component/provides/mediatype)')" = "$mime_type" ] \
  || fail "the software-centre entry provides another file type"
[ "$(xpath 'string(/component/releases/release[1]/@version)')" = "$(sed -n 's/^kalintor (\(.*\)).*/\1/p;q' \
  <(zcat "$root/usr/share/doc/kalintor/changelog.gz"))" ] || fail "the release differs from the changelog"

for size in 48 256; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x$size" ] || fail "$png is not a ${size} px PNG"
done

# The file type as the desktop's own database compiles it.
cp -r "$root/usr/share/mime" "$root/mime"
XDG_DATA_HOME=$root update-mime-database "$root/mime"
grep -qx "50:$mime_type:\*\.mmt" "$root/mime/globs2" || fail "*.mmt is not $mime_type"
grep -qx "$mime_type:$id" "$root/mime/icons" || fail "$mime_type has not the program's icon"

for page in "$root"/usr/share/man/man1/kalintor.1.gz "$root"/usr/share/man/ru/man1/kalintor.1.gz \
            "$root"/usr/share/man/de/man1/kalintor.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done
echo "installed: $(wc -l <<<"$listed") files, validators silent"
