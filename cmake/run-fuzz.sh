#!/usr/bin/env bash
# Runs every fuzz target of a build for SECONDS each on its checked-in corpus (fuzz/corpus/NAME).
# New inputs go to a scratch folder, so the checked-in corpus stays as it is; a crash leaves
# its input in the working folder as crash-*, and the run fails.
set -eu
build=$1 seconds=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "$build"/fuzz_*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz_}
  mkdir -p "$scratch/$name"
  echo "== fuzz_$name for ${seconds}s"
  "$target" "$scratch/$name" "fuzz/corpus/$name" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    2>"$scratch/$name.log" || { tail -40 "$scratch/$name.log"; exit 1; }
  grep -h "stat::number_of_executed_units" "$scratch/$name.log" || true
done
