#!/usr/bin/env bash
# Runs one driver script in a fresh data folder; the script's own expect lines decide.
set -u
bin=$1 script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$bin" --headless --data-dir "$dir" --seed 1 --script "$script"
