#!/usr/bin/env bash
# A fresh prefix: `cmake --install` places muzzle, muzzle-tables and the resources there, the
# installed game plays from another folder, and a moved prefix still reads its own
# resources (a table rebuilt in the moved copy is what the game then shows).
set -u
cmake=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install failed"
for f in bin/muzzle bin/muzzle-tables share/muzzle-run/resources/Pack/ExcelData/Shop_Gun.bytes \
         share/muzzle-run/resources/Prefabs/UI/MainUI.json share/muzzle-run/resources/settings.json; do
  [ -e "$work/prefix/$f" ] || fail "the install has no $f"
done

cat > "$work/returning.txt" <<'SCRIPT'
setpref NewUserGuide_0 int 1
setpref NewUserGuide_3 int 1
setpref Item_gold string 5000
start
step 60
expect gameState == Merge
text CloneGoldT
SCRIPT

mkdir -p "$work/elsewhere"
play() {  # plays the script with the game under $1; prints the last reply
  (cd "$work/elsewhere" && "$1/bin/muzzle" --headless --seed 1 --script "$work/returning.txt") | tail -1
}
shown=$(play "$work/prefix") || fail "the installed game failed from another folder"
[ "$shown" = "100" ] || fail "the installed game shows the first gun at \"$shown\", not 100"

mv "$work/prefix" "$work/moved"
tables=$work/moved/share/muzzle-run/resources/Pack/ExcelData
"$work/moved/bin/muzzle-tables" dump Shop_Gun "$tables/Shop_Gun.bytes" > "$work/guns.csv" || fail "muzzle-tables dump failed"
# Level 1 costs 777 in the moved copy only.
awk -F, 'BEGIN { OFS = "," } NR == 2 { $6 = 777 } { print }' "$work/guns.csv" > "$work/dear.csv"
"$work/moved/bin/muzzle-tables" build Shop_Gun "$work/dear.csv" "$tables/Shop_Gun.bytes" || fail "muzzle-tables build failed"
shown=$(play "$work/moved") || fail "the moved game failed"
[ "$shown" = "777" ] || fail "the moved game shows \"$shown\": it did not read its own prefix"
exit 0
