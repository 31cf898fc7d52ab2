#!/bin/sh
# Builds the page with Debian's emscripten: build-web.sh SOURCE_DIR BUILD_DIR [JOBS]
# writes BUILD_DIR/vireska.html, configuring BUILD_DIR the first time.
set -eu
src=$1 out=$2 jobs=${3:-2}
# Its own build, not a part of the caller's make and its job slots.
unset MAKEFLAGS MFLAGS MAKELEVEL
# Debian's emcc runs its optimiser under node, which must find Debian's own modules (acorn).
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_PATH
if [ ! -f "$out/CMakeCache.txt" ]; then
    launcher=""
    command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    emcmake cmake -S "$src/web" -B "$out" $launcher >/dev/null
fi
cmake --build "$out" -j "$jobs"
echo "$out/vireska.html: $(stat -c %s "$out/vireska.html") bytes"
