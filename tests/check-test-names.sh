#!/usr/bin/env bash
# Every test is listed under a name that says what it is and stays the same between builds:
# a parameterised case named by its index or by its bytes cannot be picked with -R and
# changes its name when the cases move. Name the cases (testing_support::CaseName).
set -u
ctest=$1 build=$2
names=$("$ctest" -N --test-dir "$build" | sed -n 's/^ *Test *#[0-9]*: //p')
[ -n "$names" ] || { echo "no tests listed in $build"; exit 1; }
bad=$(printf '%s\n' "$names" | grep -E '/[0-9]+$|byte object|GetParam|[^A-Za-z0-9_./-]' || true)
if [ -n "$bad" ]; then
  echo "tests without a stable name:"
  printf '%s\n' "$bad"
  exit 1
fi
