#!/bin/bash
# A cross-built vireska-render, run under its emulator, must print exactly the same canvas calls
# and write exactly the same PNG and SVG bytes as the host's build of the same source, scene by
# scene.
#
# usage: render_matches_host.sh SCENES HOST_RENDER CROSS_RENDER [EMULATOR [ARG...]]
set -u

scenes=${1:?usage: render_matches_host.sh SCENES HOST_RENDER CROSS_RENDER [EMULATOR...]}
host=${2:?no host vireska-render given}
cross=${3:?no cross-built vireska-render given}
shift 3
emulator=("$@")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -r "$scenes" ] || fail "no scene table at $scenes"
[ -x "$host" ] || fail "no host vireska-render at $host (build the host tree first)"
[ -x "$cross" ] || fail "no cross-built vireska-render at $cross"
[ "$(realpath "$host")" != "$(realpath "$cross")" ] || fail "host and cross builds are one file"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C

# Runs one build on one scene into $work/NAME.ops, .png, .svg and .err; fails on a refused run or
# an empty result, so that two empty outputs never count as equal.
draw() {
    local name=$1
    shift
    env "${environment[@]}" "$@" "${args[@]}" --ops --png "$work/$name.png" \
        --svg "$work/$name.svg" >"$work/$name.ops" 2>"$work/$name.err" ||
        fail "$name build refused '$line': $(head -n 3 "$work/$name.err")"
    [ -s "$work/$name.ops" ] && [ -s "$work/$name.png" ] && [ -s "$work/$name.svg" ] ||
        fail "$name build drew nothing for '$line'"
}

checked=0
differing=0
while IFS= read -r line; do
    case $line in '' | '#'*) continue ;; esac
    read -ra words <<<"$line"
    environment=() args=()
    for w in "${words[@]}"; do
        if [ ${#args[@]} -eq 0 ] && [[ $w == *=* ]]; then environment+=("$w"); else args+=("$w"); fi
    done
    draw host "$host"
    draw cross "${emulator[@]}" "$cross"
    checked=$((checked + 1))
    same=1
    if ! cmp -s "$work/host.ops" "$work/cross.ops"; then
        same=0
        echo "DIFFERENT --ops for '$line' (- host, + cross):" >&2
        diff -u "$work/host.ops" "$work/cross.ops" | sed -n '3,40p' >&2
    fi
    if ! cmp -s "$work/host.png" "$work/cross.png"; then
        same=0
        echo "DIFFERENT PNG bytes for '$line': $(cmp "$work/host.png" "$work/cross.png" 2>&1 | head -n 1)" >&2
    fi
    if ! cmp -s "$work/host.svg" "$work/cross.svg"; then
        same=0
        echo "DIFFERENT SVG for '$line' (- host, + cross):" >&2
        diff -u "$work/host.svg" "$work/cross.svg" | sed -n '3,10p' | cut -c 1-200 >&2
    fi
    [ $same -eq 1 ] || differing=$((differing + 1))
done <"$scenes"

[ $checked -gt 0 ] || fail "no scenes in $scenes"
[ $differing -eq 0 ] || fail "$differing of $checked scenes differ between $host and $cross"
echo "PASS: $checked scenes drawn identically by $host and $cross"
