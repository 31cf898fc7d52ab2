#!/bin/bash
# Builds the .deb in BUILD_DIR with CPack and fails if lintian finds an error in it (or a tag of
# any other level given, e.g. error,warning).
#
# usage: build-deb.sh BUILD_DIR [CPACK [LEVELS]]
set -eu
build=$1 cpack=${2:-cpack} levels=${3:-error}

cd "$build"
rm -f vireska_*.deb
"$cpack" -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
debs=(vireska_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: cpack made ${debs[*]}" >&2; exit 1; }
# Whatever does not fail is printed for whoever builds it. Root is told it need not be root,
# which says nothing about the package.
lintian --fail-on "$levels" --display-info "${debs[0]}" 2> >(grep -v '^running with root privileges' >&2)
echo "PASS: $build/${debs[0]} (lintian: no ${levels//,/ or })"
