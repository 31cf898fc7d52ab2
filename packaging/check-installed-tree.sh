#!/bin/bash
# Installs the build into a scratch root and checks the tree as a desktop and a software centre
# see it: the programs, the desktop entry, the metainfo and the icon the entry names.
#
# usage: check-installed-tree.sh CMAKE BUILD_DIR SCRATCH_ROOT APP_ID
set -eu
cmake=$1 build=$2 root=$3 id=$4
usr=$root/usr

rm -rf "$root"
"$cmake" --install "$build" --prefix "$usr" >/dev/null
entry=$usr/share/applications/$id.desktop

desktop-file-validate "$entry"
appstreamcli validate-tree --no-net "$usr"

icon=$(sed -n 's/^Icon=//p' "$entry")
for f in bin/vireska bin/vireska-render share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/32x32/apps/$icon.png share/icons/hicolor/scalable/apps/$icon.svg; do
    [ -f "$usr/$f" ] || { echo "FAIL: $f is not installed" >&2; exit 1; }
done
exec_name=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$usr/bin/$exec_name" ] || { echo "FAIL: Exec=$exec_name is not in bin/" >&2; exit 1; }
# A cross build's program runs under its emulator (VIRESKA_EMULATOR, a command and its options).
read -ra emulator <<<"${VIRESKA_EMULATOR:-}"
"${emulator[@]}" "$usr/bin/vireska-render" --help >/dev/null

rm -rf "$root"
echo "PASS: installed tree"
