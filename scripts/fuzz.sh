#!/bin/sh
# Runs each fuzz target of a fuzz build (make fuzz) for SECONDS, from the seeds in tests/fuzz/corpus/
# and what earlier runs found (DIR/fuzz-corpus/). A crash, a leak, undefined behaviour, an input
# taking over 10 s or a broken promise of the reader fails the run; the input is kept in
# DIR/fuzz-artifacts/, and `DIR/fuzz-NAME FILE` runs it again.
set -eu
dir=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$dir/fuzz-artifacts"
failed=""
for name in scenefile scenelink typed po; do
    found="$dir/fuzz-corpus/$name"
    log="$dir/fuzz-$name.log"
    mkdir -p "$found"
    # New inputs go into the first directory; the seeds stay as committed.
    if "$dir/fuzz-$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$dir/fuzz-artifacts/$name-" "$found" "$root/tests/fuzz/corpus/$name" \
        >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz-$name: $runs inputs in $seconds s, nothing found"
    else
        echo "fuzz-$name FAILED (whole log: $log):"
        tail -n 40 "$log"
        failed="$failed $name"
    fi
done
if [ -n "$failed" ]; then
    echo "Fuzzing found faults in:$failed; their inputs are in $dir/fuzz-artifacts/."
    exit 1
fi
