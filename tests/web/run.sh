#!/usr/bin/env bash
# The web build's tests. First every driver scenario under node against the web build's
# headless driver; where a native build is at hand (build/asan or build/dev, or MUZZLE_NATIVE)
# the replies must be the native build's, line for line. Then the page in Debian's headless
# Chromium through puppeteer-core (installed by npm from the committed lock file).
#   usage: run.sh WEB_BUILD_DIR
set -uo pipefail
web=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
native=${MUZZLE_NATIVE:-}
if [ -z "$native" ]; then
  for b in "$root/build/asan/muzzle" "$root/build/dev/muzzle"; do
    if [ -x "$b" ]; then native=$b; break; fi
  done
fi


echo "web: muzzle.wasm $(stat -c %s "$web/muzzle.wasm") bytes, muzzle.data $(stat -c %s "$web/muzzle.data") bytes," \
  "muzzle.js $(stat -c %s "$web/muzzle.js") bytes"
passed=0 failed=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$root"/tests/scenarios/*.txt; do
  name=scenario.$(basename "$script" .txt)
  rm -rf "$work/data"
  if ! (cd "$web" && node --no-experimental-fetch muzzle-node.js --headless --data-dir "$work/data" --seed 1 --script "$script") \
    >"$work/web.out" 2>"$work/web.err"; then
    echo "FAIL $name (web)"; tail -n 20 "$work/web.err"; failed=$((failed + 1)); continue
  fi
  if [ -n "$native" ]; then
    rm -rf "$work/data"
    "$native" --headless --data-dir "$work/data" --seed 1 --script "$script" >"$work/native.out" 2>/dev/null
    # The simulated clock starts at the real time of each launch: its ticks differ run by run.
    sed -i -E "s/[0-9]{17,}/<ticks>/g" "$work/native.out" "$work/web.out"
    if ! cmp -s "$work/native.out" "$work/web.out"; then
      echo "FAIL $name: the web build's replies differ from the native build's"
      diff "$work/native.out" "$work/web.out" | head -n 20; failed=$((failed + 1)); continue
    fi
  fi
  echo "ok   $name"; passed=$((passed + 1))
done
echo "node scenarios: $passed passed, $failed failed${native:+ (each compared with $native)}"

# The web build's store commits every change into the database, and the page copies each
# changed file of the data folder whole into the browser's storage: after many sets the WAL,
# looked at while the store still holds it, stays small, and every value reads back.
rm -rf "$work/data"
coproc store { cd "$web" && exec node --no-experimental-fetch muzzle-node.js --headless --data-dir "$work/data" --seed 1 2>"$work/store.err"; }
for i in $(seq 1 600); do echo "setpref Key_$((i % 40)) int $i" >&"${store[1]}"; done
echo "pref Key_7" >&"${store[1]}"
replies=0
while [ $replies -lt 601 ] && read -r -t 60 line <&"${store[0]}"; do replies=$((replies + 1)); last=$line; done
wal_bytes=$(stat -c %s "$work/data/prefs.sqlite-wal" 2>/dev/null || echo missing)
exec {store[1]}>&-
wait "$store_PID"
if [ $replies -ne 601 ] || [ "$last" != 567 ]; then
  echo "FAIL web-store.small-wal: $replies replies, Key_7 reads '$last' (not 567)"; cat "$work/store.err"; failed=$((failed + 1))
elif [ "$wal_bytes" = missing ] || [ "$wal_bytes" -gt $((128 * 1024)) ]; then
  echo "FAIL web-store.small-wal: the WAL is $wal_bytes bytes after 600 sets"; failed=$((failed + 1))
else
  after=$(printf 'pref Key_7\npref Key_39\n' | (cd "$web" && node --no-experimental-fetch muzzle-node.js --headless --data-dir "$work/data" --seed 1 2>/dev/null) | tr '\n' ' ')
  if [ "$after" != "567 599 " ]; then
    echo "FAIL web-store.small-wal: after a relaunch Key_7 and Key_39 read '$after' (not 567 599)"; failed=$((failed + 1))
  else
    echo "ok   web-store.small-wal (WAL $wal_bytes bytes after 600 sets)"
  fi
fi

# The page has no video decoding: with the promotion's video downloaded (the native build's
# test video where one is at hand) the card stays empty, one log line says why, and the game
# goes on.
maker=${native:+$(dirname "$native")/tests/make_test_video}
if [ ! -x "$maker" ]; then
  maker=$work/stand-in-video
  printf '#!/bin/sh\nprintf "a video" >"$1"\n' >"$maker"; chmod +x "$maker"
fi
printf '#!/bin/sh\ncd "%s" && exec node --no-experimental-fetch muzzle-node.js "$@"\n' "$web" >"$work/muzzle-web"
chmod +x "$work/muzzle-web"
for script in "$here"/video_scenarios/*.txt; do
  name=web-scenario.$(basename "$script" .txt)
  if ! "$root/tests/run-video-scenario.sh" "$work/muzzle-web" "$maker" "$script" >"$work/web.out" 2>"$work/web.err"; then
    echo "FAIL $name"; tail -n 20 "$work/web.out" "$work/web.err"; failed=$((failed + 1)); continue
  fi
  lines=$(grep -c "^error: VideoPlayer: .*: this build has no video decoding$" "$work/web.err")
  if [ "$lines" -ne 1 ]; then
    echo "FAIL $name: $lines log lines for the video that cannot play, not one"; cat "$work/web.err"
    failed=$((failed + 1)); continue
  fi
  echo "ok   $name"
done

npm_dir="$(dirname "$web")/web-npm"
mkdir -p "$npm_dir"
cp "$here/package.json" "$here/package-lock.json" "$npm_dir/"
if ! (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
  echo "FAIL: npm could not install puppeteer-core"; exit 1
fi
MUZZLE_WEB_DIR=$web MUZZLE_NPM_DIR=$npm_dir node --test --test-reporter=spec "$here/page.test.cjs"
browser=$?
[ $failed -eq 0 ] && [ $browser -eq 0 ]
