#!/usr/bin/env bash
# The target check after `make bench` reads the figures it should (medians of repetitions,
# names with run settings, differences, counters, units) and names every benchmark that
# exists, so a renamed benchmark cannot turn a row into a silent "not run".
set -u
check=$1 targets=$2 benches=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; echo "$out"; exit 1; }

cat > "$dir/targets.json" <<'JSON'
{"rows": [
  {"row": "median wins", "bench": "A", "at_most": 2},
  {"row": "settings dropped", "bench": "B/300", "counter": "max_us", "at_most": 50},
  {"row": "difference", "bench": "C/10", "minus": "D/10", "at_most": 1},
  {"row": "in ms", "bench": "E/540/960", "unit": "ms", "at_most": 1},
  {"row": "absent", "bench": "Gone", "at_most": 1},
  {"row": "with context", "bench": "F/1", "counter": "max_us", "at_most": 50,
   "beside": {"counter": "idle_max_us", "about": "the machine"}}
]}
JSON
cat > "$dir/results.json" <<'JSON'
{"benchmarks": [
  {"name": "A", "run_name": "A", "run_type": "iteration", "real_time": 9000, "time_unit": "ns"},
  {"name": "A_median", "run_name": "A", "run_type": "aggregate", "aggregate_name": "median", "real_time": 1500, "time_unit": "ns"},
  {"name": "B/300/iterations:100/manual_time", "run_name": "B/300/iterations:100/manual_time", "run_type": "iteration", "real_time": 1, "time_unit": "us", "max_us": 75},
  {"name": "C/10", "run_name": "C/10", "run_type": "iteration", "real_time": 5.5, "time_unit": "us"},
  {"name": "D/10", "run_name": "D/10", "run_type": "iteration", "real_time": 5000, "time_unit": "ns"},
  {"name": "E/540/960", "run_name": "E/540/960", "run_type": "iteration", "real_time": 800, "time_unit": "us"},
  {"name": "F/1", "run_name": "F/1", "run_type": "iteration", "real_time": 1, "time_unit": "us", "max_us": 40, "idle_max_us": 70}
]}
JSON
out=$(python3 "$check" "$dir/results.json" "$dir/targets.json") || fail "the check failed to run"
grep -q "^met .* 1.5 us .*median wins" <<<"$out" || fail "a repeated benchmark was not read at its median"
grep -q "^OVER .* 75 .*settings dropped" <<<"$out" || fail "a counter under a name with run settings was not read"
grep -q "^met .* 0.5 us .*difference" <<<"$out" || fail "a difference was not taken"
grep -q "^met .* 0.8 ms .*in ms" <<<"$out" || fail "a row's unit was not used"
grep -q "^NOT RUN .*absent" <<<"$out" || fail "a missing benchmark was not named"
grep -q "^met .* 40 .*with context  \[the machine: 70\]$" <<<"$out" || fail "a counter beside a figure was not shown, or was judged"
grep -q "== 4 met, 1 over, 1 not run" <<<"$out" || fail "the summary is wrong"

# Every benchmark the real table names is registered in the benchmark sources.
out=$(python3 -c '
import json, sys
for row in json.load(open(sys.argv[1]))["rows"]:
    for key in ("bench", "minus"):
        if key in row:
            print(row[key].split("/")[0])' "$targets" | sort -u)
for name in $out; do
  grep -q "BENCHMARK($name)" "$benches"/*.cpp || fail "bench/targets.json names $name, which no benchmark registers"
done
exit 0
