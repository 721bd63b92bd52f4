#!/usr/bin/env bash
# Runs every benchmark program of a build and merges their JSON reports into one file.
set -eu
build=$1 out=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_out="$tmp/$name.json" --benchmark_out_format=json --benchmark_counters_tabular=true
done
python3 - "$out" "$tmp"/*.json <<'PY'
import json, sys
out, files = sys.argv[1], sys.argv[2:]
merged = {"context": None, "benchmarks": []}
for f in files:
    with open(f) as fh:
        data = json.load(fh)
    merged["context"] = merged["context"] or data.get("context")
    merged["benchmarks"].extend(data.get("benchmarks", []))
with open(out, "w") as fh:
    json.dump(merged, fh, indent=1)
print(f"wrote {out}: {len(merged['benchmarks'])} benchmarks")
PY
python3 "$(dirname "$0")/../bench/check_targets.py" "$out" "$(dirname "$0")/../bench/targets.json"
