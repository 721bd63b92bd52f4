#!/usr/bin/env bash
# Runs one driver script of the video promotion in a fresh data folder that holds what an
# earlier launch left: "cloud.json" switching the native video feed on for page 1 and the
# feed's video, made here, already downloaded into Videos/Native under its MD5. The
# script's first line may give more cloud attributes: "# cloud: {JSON members}".
set -eu
bin=$1 maker=$2 script=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/Videos/Native"
"$maker" "$dir/promo.mp4"
md5=$(md5sum "$dir/promo.mp4" | cut -c1-32)
mv "$dir/promo.mp4" "$dir/Videos/Native/$md5.mp4"
extra=$(sed -n '1s/^# cloud: //p' "$script")
cat > "$dir/cloud.json" <<JSON
{"zGtGVen": "1", "wUzTN9": "1", "uGbQeaR": "com.vantorix.tanks", "bGea8Qe": "Tank Rush",
 "3GNUX7P": "market://details?id=&referrer=utm_source%3D", "ma3ncA9": "muzzle",
 "lahpLqo": "http://127.0.0.1:9/tanks.mp4&$md5"${extra:+, $extra}}
JSON
"$bin" --headless --data-dir "$dir" --seed 1 --script "$script"
