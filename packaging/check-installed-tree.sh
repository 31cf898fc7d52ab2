#!/bin/bash
# Installs the build into a scratch root and checks the tree as a desktop, a software centre and
# Debian see it: the programs, the desktop entry, the metainfo, the icons the entry names, the
# copyright file, the changelog and the manual pages.
#
# usage: check-installed-tree.sh CMAKE BUILD_DIR SCRATCH_ROOT APP_ID VERSION SOURCE_DIR
set -eu
# A cross build's programs run under its emulator (VIRESKA_EMULATOR, a command and its options).
read -ra emulator <<<"${VIRESKA_EMULATOR:-}"
cmake=$1 build=$2 root=$3 id=$4 version=$5 src=$6
fail() { echo "FAIL: $*" >&2; exit 1; }
usr=$root/usr

rm -rf "$root"
"$cmake" --install "$build" --prefix "$usr" >/dev/null
entry=$usr/share/applications/$id.desktop

desktop-file-validate "$entry"
appstreamcli validate-tree --no-net "$usr"

icon=$(sed -n 's/^Icon=//p' "$entry")
for f in bin/vireska bin/vireska-render share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$icon.svg share/doc/vireska/copyright \
    share/doc/vireska/changelog.gz share/man/man1/vireska.1.gz share/man/man1/vireska-render.1.gz; do
    [ -f "$usr/$f" ] || fail "$f is not installed"
done
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$usr/bin/$exec_name" ] || { echo "FAIL: Exec=$exec_name is not in bin/" >&2; exit 1; }
"${emulator[@]}" "$usr/bin/vireska-render" --help >/dev/null

# The scene files' type: the entry opens it, and the shared MIME database knows it by name and
# by content.
mime=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$entry")
[ -n "$mime" ] || fail "the desktop entry opens no file type"
xml=$usr/share/mime/packages/$id.xml
[ -f "$xml" ] || fail "share/mime/packages/$id.xml is not installed"
grep -q "type=\"$mime\"" "$xml" || fail "$xml does not define $mime"
# As the package's trigger would: the database built from this entry alone.
mimedb=$(mktemp -d)
mkdir "$mimedb/packages"
cp "$xml" "$mimedb/packages/"
update-mime-database "$mimedb" >/dev/null 2>&1 || fail "update-mime-database rejects $xml"
grep -qx "$mime:\*\.vireska" "$mimedb/globs" || fail "*.vireska is not $mime"
rm -rf "$mimedb"

for size in 16 22 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
done

# Compressed as Debian wants: gzip -9n leaves no name or time stamp and marks the best level.
gzip_9n() {
    [ "$(od -An -tx1 -N9 "$1" | tr -d ' \n')" = 1f8b08000000000002 ] || fail "$1 is not gzip -9n"
    gzip -t "$1"
}
doc=$usr/share/doc/vireska
gzip_9n "$doc/changelog.gz"
zcat "$doc/changelog.gz" | head -1 | grep -q "^vireska ($version) " ||
    fail "changelog.gz does not begin with version $version"

copyright=$doc/copyright
head -1 "$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not machine-readable"
# Every bundled face's own copyright notice (its name table, UTF-16) is quoted.
for font in "$src"/core/fonts/*.ttf; do
    strings -e b -n 8 "$font" | grep -i copyright | sed 's/^ *//; s/ *$//' | while read -r line; do
        grep -qF "$line" "$copyright" || fail "copyright lacks the notice of ${font##*/}: $line"
    done
done
grep -qx 'License: OFL-1.1' "$copyright" && grep -q 'SIL OPEN FONT LICENSE Version 1.1' "$copyright" ||
    fail "copyright lacks the fonts' licence"

man=$usr/share/man/man1
for page in vireska vireska-render; do
    gzip_9n "$man/$page.1.gz"
    zcat "$man/$page.1.gz" | grep -q "^\.TH .* \"vireska $version\"" ||
        fail "$page.1.gz is not the manual page of version $version"
done
# Every option vireska-render accepts is in its manual page.
for opt in $("${emulator[@]}" "$usr/bin/vireska-render" --help | grep -o -- '--[a-z]*' | sort -u); do
    zcat "$man/vireska-render.1.gz" | grep -qF -- "${opt//-/\\-}" ||
        fail "vireska-render.1 does not describe $opt"
done

rm -rf "$root"
echo "PASS: installed tree"
