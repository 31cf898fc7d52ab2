#!/bin/bash
# Start-up time (launch until the window is mapped) and peak memory of build/vireska against
# an empty Qt window of the same size, alternating runs in one X server. Prints two lines
# "name ratio goal" for the benchmark's table; details go to standard error.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-15}
app=$build/vireska
minimal=$build/bench/vireska-minimal-window
for tool in Xvfb xdotool /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
# The server picks a free display itself and reports it once it accepts clients.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# One run: milliseconds until a visible window with the title is mapped, and peak RSS in KiB.
measure() {
    local title=$1; shift
    local start end pid
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>"$work/log" &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        kill -0 $pid 2>/dev/null || { echo "startup.sh: $1 ended early:" >&2; cat "$work/log" >&2; exit 1; }
        sleep 0.002
    done
    end=$(date +%s%N)
    sleep 0.3 # let it settle: the first picture and its paint
    pkill -TERM -P $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo "$(( (end - start) / 1000 )) $(tail -n 1 "$work/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/app"
: >"$work/min"
for _ in $(seq "$runs"); do
    measure "Zobrazení spojkou" "$app" >>"$work/app"
    measure "Minimal" "$minimal" >>"$work/min"
done
app_t=$(cut -d' ' -f1 "$work/app" | median)
min_t=$(cut -d' ' -f1 "$work/min" | median)
app_m=$(cut -d' ' -f2 "$work/app" | median)
min_m=$(cut -d' ' -f2 "$work/min" | median)
echo "start-up: vireska ${app_t} us, minimal window ${min_t} us (medians of $runs)" >&2
echo "peak memory: vireska ${app_m} KiB, minimal window ${min_m} KiB" >&2
awk -v a="$app_t" -v b="$min_t" 'BEGIN { printf "start-up:_vireska_/_minimal_window %.3f 1.3\n", a / b }'
awk -v a="$app_m" -v b="$min_m" 'BEGIN { printf "peak_memory:_vireska_/_minimal_window %.3f 1.3\n", a / b }'
