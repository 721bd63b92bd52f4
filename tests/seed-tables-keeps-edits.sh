#!/usr/bin/env bash
# The table seed writes an empty folder once and then refuses to overwrite a designer's
# edits unless told to.
set -u
seed=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }
python3 "$seed" --out "$dir" >/dev/null || fail "seeding an empty folder failed"
[ "$(ls "$dir"/*.csv | wc -l)" -eq 15 ] || fail "the seed did not write the fifteen tables"
echo "1,edited by hand" >> "$dir/Shop_Gun.csv"
edited=$(md5sum < "$dir/Shop_Gun.csv")
python3 "$seed" --out "$dir" 2>/dev/null && fail "a second seed did not refuse"
[ "$(md5sum < "$dir/Shop_Gun.csv")" = "$edited" ] || fail "a refused seed still changed an edited table"
python3 "$seed" --out "$dir" --force >/dev/null || fail "--force failed"
[ "$(md5sum < "$dir/Shop_Gun.csv")" != "$edited" ] || fail "--force did not rewrite the table"
exit 0
