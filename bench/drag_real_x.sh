#!/bin/bash
# The CPU a scroll bar change costs on a real X server (Xvfb), driven by synthetic key presses:
# build/vireska with all five boxes ticked against a window holding one bare scroll bar of the
# same size and style, and the X server's CPU beside each. Prints one line "name ratio goal"
# for the benchmark's table; the figures go to standard error.
set -euo pipefail
build=${1:-build}
cycles=${CYCLES:-4} # each 300 changes: 150 steps right, 150 back
runs=${RUNS:-5} # alternating runs of each; on a shared machine one run may be off by a third
app=$build/vireska
minimal=$build/bench/vireska-minimal-scrollbar
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "drag_real_x.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pid=""
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "drag_real_x.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
ticks_per_s=$(getconf CLK_TCK)

# User and system CPU of a process so far, in clock ticks.
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Waits until a process has used no CPU for 0.3 s: the events sent are all handled.
settle() {
    local before after
    after=$(cpu "$1")
    while :; do
        before=$after
        sleep 0.3
        after=$(cpu "$1")
        [ "$after" = "$before" ] && return
    done
}

window() {
    for _ in $(seq 200); do
        win=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$win" ] && return
        sleep 0.05
    done
    echo "drag_real_x.sh: no window \"$1\"" >&2
    exit 1
}

# Sends the changes to the focused scroll bar; sets $app_ms and $x_ms, CPU milliseconds per
# change of the program and of the X server.
drive() {
    settle "$pid"
    local a0 x0 a1 x1 changes=$((cycles * 300))
    a0=$(cpu "$pid") x0=$(cpu $xvfb)
    for _ in $(seq "$cycles"); do
        xdotool key --delay 2 --repeat 150 Right
        xdotool key --delay 2 --repeat 150 Left
    done
    settle "$pid"
    a1=$(cpu "$pid") x1=$(cpu $xvfb)
    app_ms=$(awk -v d=$((a1 - a0)) -v n=$changes -v t="$ticks_per_s" 'BEGIN { printf "%.3f", d * 1000 / t / n }')
    x_ms=$(awk -v d=$((x1 - x0)) -v n=$changes -v t="$ticks_per_s" 'BEGIN { printf "%.3f", d * 1000 / t / n }')
}

# One run of each, alternating; prints "program_ms x_ms".
run_bare() {
    "$minimal" >/dev/null 2>&1 &
    pid=$!
    window "Minimal scroll bar"
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    drive
    kill $pid
    wait $pid 2>/dev/null || true
    pid=""
    echo "$app_ms $x_ms"
}

# The program: all five boxes ticked (the focus then on "jdoucí ohniskem"), two tabs on to
# "poloha objektu".
run_app() {
    "$app" >/dev/null 2>&1 &
    pid=$!
    window "Zobrazení spojkou"
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    settle "$pid"
    for at in "639 656" "807 24" "215 656" "343 656" "487 656"; do
        # shellcheck disable=SC2086 # two numbers, split on purpose
        xdotool mousemove --window "$win" $at click 1
    done
    xdotool key Tab Tab
    drive
    kill $pid
    wait $pid 2>/dev/null || true
    pid=""
    echo "$app_ms $x_ms"
}

# The machine may be shared: the median of a few alternating runs.
for _ in $(seq "$runs"); do
    run_bare >>"$work/bare"
    run_app >>"$work/app"
done
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int((NR + 1) / 2)] }'; }
bare_ms=$(median "$work/bare" 1) bare_x=$(median "$work/bare" 2)
app_ms=$(median "$work/app" 1) x_ms=$(median "$work/app" 2)

changes=$((cycles * 300))
{
    echo "Real X, $changes scroll bar changes by key presses, median of $runs runs (CPU ms per change):"
    printf '  %-34s %8s %8s\n' "" program "X server"
    printf '  %-34s %8s %8s\n' "bare scroll bar" "$bare_ms" "$bare_x"
    printf '  %-34s %8s %8s\n' "vireska, all five boxes ticked" "$app_ms" "$x_ms"
} >&2
{
    awk -v a="$x_ms" -v b="$bare_x" \
        'BEGIN { printf "  X server, vireska / bare scroll bar: %.2f\n", (b > 0 ? a / b : 0) }'
} >&2
awk -v a="$app_ms" -v b="$bare_ms" \
    'BEGIN { printf "real_X:_scroll_bar_change,_vireska_/_bare %.2f 1.5\n", (b > 0 ? a / b : 0) }'
