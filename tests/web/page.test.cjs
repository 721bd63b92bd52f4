// The page in headless Chromium, played as a person would with mouse events on the canvas:
// a fresh player leaves the first battle and buys a gun, the page is reloaded and the gun is
// still there; the picture of the board is checked at the layout's rectangles; a second gun
// is bought and dragged onto the first, which merges; the idle board presents only frames that
// change its picture; a tab killed in the middle of copying its data to storage reopens with
// the last complete copy. The page's own figures (first frame, cost of a frame, idle CPU) are
// printed at the end.
//   MUZZLE_WEB_DIR  the web build (index.html, muzzle.js, muzzle.wasm, muzzle.data)
//   MUZZLE_NPM_DIR  where `npm ci` put puppeteer-core
//   CHROMIUM        the browser (default /usr/bin/chromium)
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const puppeteer = require(path.join(process.env.MUZZLE_NPM_DIR, 'node_modules', 'puppeteer-core'));
const webDir = process.env.MUZZLE_WEB_DIR;
const Reference = {width: 1080, height: 1920};
const Types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream'};

let server, base, browser, page, profile;
const figures = {};

function serve(dir) {
  return new Promise((resolve) => {
    const s = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      const file = path.join(dir, name === '/' ? 'index.html' : name);
      if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {'Content-Type': Types[path.extname(file)] || 'application/octet-stream'});
      fs.createReadStream(file).pipe(res);
    });
    s.listen(0, '127.0.0.1', () => resolve(s));
  });
}

async function waitFor(what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('timed out waiting for ' + what);
}

async function pageError() { return page.evaluate(() => window.muzzleError || null); }

async function loaded() {
  const shown = await waitFor('the first frame', async () => {
    const s = await page.evaluate(() => ({error: window.muzzleError || null, first: window.muzzleStats.firstFrameMs}));
    return s.error || s.first !== null ? s : null;
  });
  assert.equal(shown.error, null, 'the page said: ' + shown.error);
  return shown.first;
}

async function state() {
  return page.evaluate(() => JSON.parse(Module.ccall('muzzle_state', 'string', [], [])));
}

async function waitState(what, check, seconds) {
  return waitFor(what, async () => {
    const error = await pageError();
    if (error) throw new Error('the page said: ' + error);
    const s = await state();
    return s && check(s) ? s : null;
  }, seconds);
}

async function probe(fn, name) {
  return page.evaluate((f, n) => JSON.parse(Module.ccall(f, 'string', ['string'], [n])), fn, name);
}

// A point of the reference screen (y up) on the page, through the canvas's place and size.
async function toPage([x, y]) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return [box.left + x / Reference.width * box.width, box.top + (1 - y / Reference.height) * box.height];
}

async function centre(name) {
  const at = await waitFor('node ' + name + ' on the screen', () => probe('muzzle_centre', name), 20);
  return toPage(at);
}

async function click(name) {
  const [x, y] = await centre(name);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 60));
  await page.mouse.up();
}

async function drag(from, to) {
  const [x0, y0] = await centre(from);
  const [x1, y1] = await centre(to);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  for (let i = 1; i <= 10; i++) {
    await page.mouse.move(x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
    await new Promise((r) => setTimeout(r, 30));
  }
  await page.mouse.up();
}

// A new tab on the game; `logged`, when given, receives the page's console lines from the start.
async function openPage(logged) {
  page = await browser.newPage();
  await page.setViewport({width: 540, height: 960});
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  if (logged) page.on('console', (m) => logged.push(m.text()));
  await page.goto(base, {waitUntil: 'load'});
  return loaded();
}

before(async () => {
  assert.ok(webDir && fs.existsSync(path.join(webDir, 'muzzle.wasm')), 'no web build in ' + webDir);
  server = await serve(path.resolve(webDir));
  base = 'http://127.0.0.1:' + server.address().port + '/';
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'muzzle-chromium-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--mute-audio'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, {recursive: true, force: true});
  if (Object.keys(figures).length) console.log('web figures: ' + JSON.stringify(figures));
});

test('a fresh player leaves the first battle, buys a gun, and still has it after a reload', async () => {
  figures.firstFrameMs = Math.round(await openPage());
  await waitState('the guided first battle', (s) => s.gameState === 'Battle' && s.screens[0] === 'BattleUI');
  await click('btnBack');
  let s = await waitState('the board', (s) => s.gameState === 'Merge' && s.scene === 'Main');
  assert.deepEqual(s.board, [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);
  await click('CloneBtn');
  s = await waitState('the bought gun', (s) => s.board[0] === 1);
  assert.equal(s.energy, 9);
  await waitFor('the data folder in the browser\'s storage',
    () => page.evaluate(() => Module.muzzleSyncCount() > 0 && Module.muzzleSynced()), 10);

  await page.reload({waitUntil: 'load'});
  await loaded();
  s = await waitState('the board after the reload', (s) => s.gameState === 'Merge');
  assert.equal(s.board[0], 1, 'the bought gun was lost: ' + JSON.stringify(s.board));
  assert.equal(s.energy, 9);
});

test('the picture of the board shows the buy button and a gun in the taken cell only', async () => {
  const s = await waitState('the board', (s) => s.gameState === 'Merge');
  await new Promise((r) => setTimeout(r, 500));  // popups and tweens settle
  const boxes = {};
  boxes.CloneBtn = await probe('muzzle_rect', 'MainUI/CloneBtn');
  for (let i = 1; i <= 12; i++) boxes['cell' + i] = await probe('muzzle_rect', 'MainUI/Item1 (' + i + ')/icon');
  for (const [name, box] of Object.entries(boxes)) assert.ok(box, name + ' is not laid out');
  const look = await page.evaluate((boxes, ref) => {
    const canvas = document.getElementById('canvas');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const sx = canvas.width / ref.width, sy = canvas.height / ref.height;
    // [left, bottom, right, top] in reference pixels (y up) to canvas rows and columns.
    const area = (b) => ({x0: Math.round(b[0] * sx), x1: Math.round(b[2] * sx),
      y0: Math.round((ref.height - b[3]) * sy), y1: Math.round((ref.height - b[1]) * sy)});
    const at = (x, y) => { const i = 4 * (y * canvas.width + x); return [pixels[i], pixels[i + 1], pixels[i + 2]]; };
    const mean = (a, keep) => {
      const m = [0, 0, 0]; let n = 0;
      for (let y = a.y0; y < a.y1; y++) for (let x = a.x0; x < a.x1; x++) {
        if (keep && !keep(x, y)) continue;
        const p = at(x, y); m[0] += p[0]; m[1] += p[1]; m[2] += p[2]; n++;
      }
      return m.map((v) => v / Math.max(1, n));
    };
    const common = (a) => {
      const counts = new Map();
      for (let y = a.y0; y < a.y1; y++) for (let x = a.x0; x < a.x1; x++) {
        const k = at(x, y).join(','); counts.set(k, (counts.get(k) || 0) + 1);
      }
      return [...counts.entries()].sort((p, q) => q[1] - p[1])[0][0].split(',').map(Number);
    };
    const unlike = (a, c) => {
      let n = 0, all = 0;
      for (let y = a.y0; y < a.y1; y++) for (let x = a.x0; x < a.x1; x++) {
        const p = at(x, y); all++;
        n += Math.abs(p[0] - c[0]) + Math.abs(p[1] - c[1]) + Math.abs(p[2] - c[2]) > 30 ? 1 : 0;
      }
      return n / Math.max(1, all);
    };
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    const button = area(boxes.CloneBtn);
    const grown = {x0: button.x0 - 12, x1: button.x1 + 12, y0: button.y0 - 12, y1: button.y1 + 12};
    const out = {colours: colours.size, inside: mean(button),
      around: mean(grown, (x, y) => !(x >= button.x0 && x < button.x1 && y >= button.y0 && y < button.y1)), cells: []};
    const emptyLook = common(area(boxes.cell12));
    for (let i = 1; i <= 12; i++) {
      const a = area(boxes['cell' + i]);
      out.cells.push({ownShare: unlike(a, common(a)), emptyShare: unlike(a, emptyLook)});
    }
    return out;
  }, boxes, Reference);
  assert.ok(look.colours > 1000, 'hardly a picture: ' + look.colours + ' colours');
  assert.ok(look.inside[0] > look.inside[2] + 60, 'the buy button is not orange: ' + look.inside);
  const contrast = look.inside.reduce((d, v, i) => d + Math.abs(v - look.around[i]), 0);
  assert.ok(contrast > 90, 'the buy button\'s area looks like its surroundings');
  s.board.forEach((level, i) => {
    if (level > 0) assert.ok(look.cells[i].ownShare > 0.15, 'cell ' + (i + 1) + ' shows no gun');
    else assert.ok(look.cells[i].emptyShare < 0.05, 'empty cell ' + (i + 1) + ' shows something');
  });
});

test('a second gun dragged onto the first merges into a level-2 gun', async () => {
  await waitState('the board', (s) => s.gameState === 'Merge' && s.board[0] === 1);
  await click('CloneBtn');
  await waitState('the second gun', (s) => s.board[1] === 1);
  await new Promise((r) => setTimeout(r, 300));
  await drag('Item1 (1)', 'Item1 (2)');
  const s = await waitState('the merge', (s) => s.board[1] === 2, 20);
  assert.equal(s.board[0], 0);
  assert.equal(s.maxMergeLevel, 2);
});

test('an unchanging screen costs next to nothing', async () => {
  // The new-gun popup closed and the board left alone: frames go on, presents stop.
  await waitState('the new-gun popup', (s) => s.screens.includes('MergeNewMaxGunUI'), 10);
  await new Promise((r) => setTimeout(r, 1000));
  await click('BackBtn');
  await waitState('the board alone', (s) => s.screens.length === 1 && s.screens[0] === 'MainUI', 10);
  await new Promise((r) => setTimeout(r, 1500));
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async () => {
    const {metrics} = await session.send('Performance.getMetrics');
    const by = Object.fromEntries(metrics.map((m) => [m.name, m.value]));
    const stats = await page.evaluate(() => ({...window.muzzleStats}));
    return {task: by.TaskDuration, time: by.Timestamp, stats};
  };
  const a = await metric();
  await new Promise((r) => setTimeout(r, 3000));
  const b = await metric();
  const turns = b.stats.turns - a.stats.turns;
  figures.frameMs = +((b.stats.turnMs - a.stats.turnMs) / Math.max(1, turns)).toFixed(3);
  figures.idleCpuShare = +((b.task - a.task) / (b.time - a.time)).toFixed(4);
  figures.idleFramesPerSecond = +(turns / (b.time - a.time)).toFixed(1);
  figures.idlePresentsPerSecond = +((b.stats.presented - a.stats.presented) / (b.time - a.time)).toFixed(1);
  assert.ok(turns > 0, 'no frames ran');
  assert.ok(figures.idleCpuShare < 0.5, 'idle CPU share ' + figures.idleCpuShare);
});

// The gun on the board earns every few seconds (the gold and a "+gold" tip change): those
// frames are presented, and no present repeats the picture already shown.
test('the idle board presents only frames that change its picture, and its earnings show', async () => {
  const before = await waitState('the board alone', (s) => s.screens.length === 1 && s.screens[0] === 'MainUI');
  const seen = await page.evaluate(async (seconds) => {
    const canvas = document.getElementById('canvas');
    const context = canvas.getContext('2d');
    const picture = () => {
      const words = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
      let h = 2166136261;
      for (let i = 0; i < words.length; i++) h = Math.imul(h ^ words[i], 16777619);
      return h >>> 0;
    };
    const out = {turns: 0, presents: 0, repeated: 0};
    let shown = picture();
    const turn = Module.muzzleTurn;
    Module.muzzleTurn = (ms, presented) => {
      turn(ms, presented);
      out.turns++;
      if (!presented) return;
      out.presents++;
      const now = picture();
      if (now === shown) out.repeated++;
      shown = now;
    };
    await new Promise((r) => setTimeout(r, seconds * 1000));
    Module.muzzleTurn = turn;
    return out;
  }, 4.5);
  const after = await state();
  assert.ok(seen.turns > 30, 'hardly any frames ran: ' + JSON.stringify(seen));
  assert.ok(after.gold > before.gold, 'the gun earned nothing in 4.5 s');
  assert.ok(seen.presents >= 1, 'the earnings were never presented: ' + JSON.stringify(seen));
  assert.equal(seen.repeated, 0, 'presents that changed no pixel: ' + JSON.stringify(seen));
  assert.ok(seen.presents < seen.turns / 4, 'the board is presented almost every frame: ' + JSON.stringify(seen));
  figures.idleBoardPresents = seen;
});

// A copy stopped after its first file, and after its last one but before it completed.
for (const [stop, files] of [['between its files', 1], ['after its last file', Infinity]]) {
  test('a tab killed while its data is copied to storage ' + stop + ' reopens with the last complete copy', async () => {
    let s = await waitState('the merged board', (s) => s.gameState === 'Merge' && s.board[1] === 2 && s.board[0] === 0);
    const kept = [...s.board];
    await waitFor('the merge in storage', () => page.evaluate(() => Module.muzzleSynced()), 10);
    // A gun is bought; every copy begun from the frame that bought it on stops inside its
    // transaction, and the copies before it (none with the gun) complete.
    await page.evaluate((n) => {
      const turn = Module.muzzleTurn;
      Module.muzzleTurn = (ms, presented) => {
        turn(ms, presented);
        if (JSON.parse(Module.ccall('muzzle_state', 'string', [], [])).board[0] !== 1) return;
        Module.muzzleSyncPause = n;
        Module.muzzleTurn = turn;
      };
    }, files);
    await click('CloneBtn');
    await waitState('the bought gun', (s) => s.board[0] === 1);
    await waitFor('a copy stopped ' + stop, () => page.evaluate(() => Module.muzzleSyncHolding()), 10);
    const crashed = new Promise((resolve) => page.once('error', resolve));
    const cdp = await page.createCDPSession();
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    await page.close().catch(() => {});

    const logged = [];
    await openPage(logged);
    s = await waitState('the board after the crash', (s) => s.gameState === 'Merge');
    assert.deepEqual(s.board, kept, 'the board is not the last completely copied one');
    assert.equal(s.maxMergeLevel, 2);
    assert.deepEqual(logged.filter((l) => /prefs:/.test(l)), [], 'the store complained after the crash');
    assert.equal(await page.evaluate(() => window.muzzleStorageRefused || null), null);
  });
}

test('after a crash the store goes on keeping what is bought', async () => {
  await waitState('the board', (s) => s.gameState === 'Merge' && s.board[0] === 0);
  await click('CloneBtn');
  await waitState('a gun bought after the crash', (s) => s.board[0] === 1);
  await waitFor('that gun in storage', () => page.evaluate(() => Module.muzzleSyncCount() > 0 && Module.muzzleSynced()), 10);
  await page.reload({waitUntil: 'load'});
  await loaded();
  const s = await waitState('the board after a reload', (s) => s.gameState === 'Merge');
  assert.equal(s.board[0], 1, 'the gun bought after the crash was lost: ' + JSON.stringify(s.board));
});

// The page copies each changed file of the data folder whole into the browser's storage
// after every batch of changes; the store keeps its WAL small, so a copy after many changes
// writes tens of kilobytes (by default the WAL grows a page per change, to 4 MB).
test('after many changes the browser\'s storage holds a small WAL beside the database', async () => {
  await waitState('the board', (s) => s.gameState === 'Merge');
  await waitFor('every change in storage', () => page.evaluate(() => Module.muzzleSynced()), 10);
  const copies = await page.evaluate(() => Module.muzzleSyncCount());
  const stored = await page.evaluate(() => {
    for (let i = 1; i <= 400; i++) {
      if (!Module.ccall('muzzle_setpref_int', 'boolean', ['string', 'number'], ['WebStoreTest_' + (i % 20), i])) return false;
    }
    return true;
  });
  assert.ok(stored, 'the game refused the changes');
  await waitFor('the changes in storage',
    () => page.evaluate((n) => Module.muzzleSyncCount() > n && Module.muzzleSynced(), copies), 10);
  const sizes = await page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/data');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const name = typeof IDBFS !== 'undefined' ? IDBFS.DB_STORE_NAME : 'FILE_DATA';
      const cursor = opening.result.transaction([name], 'readonly').objectStore(name).openCursor();
      const out = {};
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve(out);
        if (at.value.contents) out[at.key] = at.value.contents.length;
        at.continue();
      };
    };
  }));
  figures.storedBytes = sizes;
  assert.ok(sizes['/data/prefs.sqlite'] > 0, 'no database in storage: ' + JSON.stringify(sizes));
  const wal = sizes['/data/prefs.sqlite-wal'] || 0;
  assert.ok(wal <= 128 * 1024, 'the stored WAL is ' + wal + ' bytes after 400 changes');
});
