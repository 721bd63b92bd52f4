#!/usr/bin/python3
"""Draws a balance simulator timeline as one PNG of charts a designer reads.

usage: plot_balance.py TIMELINE.csv OUT.png [TITLE]

The CSV is muzzle-sim's timeline.csv: one row a simulated minute. Uses matplotlib from the
Debian package python3-matplotlib (run with /usr/bin/python3).
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

COLUMNS = ["time", "gold", "incomePerSecond", "diamonds", "energy", "gunLevel", "level",
           "battlesWon", "battlesLost", "tasksDone", "videos"]


def read(path):
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames != COLUMNS:
            raise SystemExit(f"plot_balance: {path} is not a timeline (header {reader.fieldnames})")
        rows = list(reader)
    if not rows:
        raise SystemExit(f"plot_balance: {path} has no rows")
    return {c: [float(r[c]) for r in rows] for c in COLUMNS}


def positive(values):
    # A log axis cannot show 0: the empty start is left out of the line.
    return [v if v > 0 else float("nan") for v in values]


def plot(data, out, title):
    hours = [t / 3600 for t in data["time"]]
    fig, axes = plt.subplots(2, 2, figsize=(12, 8), sharex=True)
    fig.suptitle(title)

    ax = axes[0][0]
    ax.plot(hours, positive(data["gold"]), label="gold owned")
    ax.plot(hours, positive(data["incomePerSecond"]), label="income per second")
    ax.set_yscale("log")
    ax.set_title("gold and income (log scale)")
    ax.legend(loc="upper left")

    ax = axes[0][1]
    ax.step(hours, data["gunLevel"], where="post", label="highest gun level")
    ax.step(hours, data["level"], where="post", label="mission level")
    ax.set_title("progress")
    ax.legend(loc="upper left")

    ax = axes[1][0]
    ax.plot(hours, data["battlesWon"], label="battles won")
    ax.plot(hours, data["battlesLost"], label="battles lost")
    ax.plot(hours, data["tasksDone"], label="tasks done")
    ax.plot(hours, data["videos"], label="videos watched")
    ax.set_title("counts")
    ax.legend(loc="upper left")

    ax = axes[1][1]
    ax.plot(hours, data["energy"], label="energy")
    ax.plot(hours, data["diamonds"], label="diamonds")
    ax.set_title("energy and diamonds")
    ax.legend(loc="upper left")

    for row in axes:
        for a in row:
            a.grid(True, alpha=0.3)
    for a in axes[1]:
        a.set_xlabel("simulated hours")
    fig.tight_layout()
    fig.savefig(out, dpi=80)


def main(argv):
    if len(argv) not in (3, 4):
        raise SystemExit(__doc__.strip().splitlines()[2])
    title = argv[3] if len(argv) == 4 else argv[1]
    plot(read(argv[1]), argv[2], title)


if __name__ == "__main__":
    main(sys.argv)
