#!/usr/bin/env python3
"""Prints each row of bench/targets.json beside the figure the last run measured.

Usage: check_targets.py RESULTS.json TARGETS.json
A row whose benchmark did not run says so; the exit status is 0 either way, since a figure
over its target on a busy machine is a finding to read, not a broken build. A row may name a
second counter of the same benchmark to show `beside` its figure (what the machine itself
did meanwhile); it never changes the verdict.
"""
import json
import statistics
import sys

TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def plain_name(name):
    """The name without the run's settings: "SetIntFolds/300/iterations:100000/manual_time"
    is "SetIntFolds/300"."""
    settings = ("manual_time", "real_time", "process_time")
    return "/".join(p for p in name.split("/") if ":" not in p and p not in settings)


def figures(results):
    """Benchmark name -> list of runs (repetitions give several; their median aggregate wins)."""
    runs, medians = {}, {}
    for b in results.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[plain_name(b["run_name"])] = b
        else:
            runs.setdefault(plain_name(b.get("run_name", b["name"])), []).append(b)
    return runs, medians


def value(name, counter, unit, runs, medians):
    def read(b):
        if counter:
            return b.get(counter)
        return b["real_time"] * TO_US[b.get("time_unit", "ns")] / TO_US[unit]

    if name in medians:
        return read(medians[name])
    found = [read(b) for b in runs.get(name, [])]
    found = [v for v in found if v is not None]
    return statistics.median(found) if found else None


def main(results_path, targets_path):
    with open(results_path) as fh:
        runs, medians = figures(json.load(fh))
    with open(targets_path) as fh:
        rows = json.load(fh)["rows"]
    over = missing = 0
    print("== targets")
    for row in rows:
        unit = row.get("unit", "us")
        got = value(row["bench"], row.get("counter"), unit, runs, medians)
        if got is not None and "minus" in row:
            base = value(row["minus"], row.get("counter"), unit, runs, medians)
            got = None if base is None else got - base
        unit = "" if row.get("counter") else " " + unit
        if got is None:
            missing += 1
            verdict, shown = "NOT RUN", "-"
        else:
            verdict = "met" if got <= row["at_most"] else "OVER"
            over += verdict == "OVER"
            shown = f"{got:.4g}{unit}"
        note = ""
        if got is not None and "beside" in row:
            beside = value(row["bench"], row["beside"]["counter"], unit, runs, medians)
            if beside is not None:
                note = f"  [{row['beside']['about']}: {beside:.4g}]"
        print(f"{verdict:8} {shown:>14}  (at most {row['at_most']:g}{unit})  {row['row']}{note}")
    print(f"== {len(rows) - over - missing} met, {over} over, {missing} not run")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
