// The web build in a phone: Debian's chromium, headless, emulating a 390 x 844 portrait touch
// screen, driven by playwright-core. Run by scripts/web.sh --test (which builds first).
//   - the page loads with no console error, the canvas fills the screen and nothing scrolls;
//   - the game's first screen shows (screenshot);
//   - a finger dragged across three same-coloured monsters removes them;
//   - a won level's saved progress is still there after a reload;
//   - without WebGL the game draws in software; without WebAssembly the page says so; without
//     IndexedDB the game plays and the page says its progress is not kept.
'use strict';
const path = require('path');
const fs = require('fs');
const {
  tally,
  check,
  failWith,
  startServer,
  launch,
  watchErrors,
  dump,
  waitForPlay,
  waitSettled,
  findChain,
  touchDrag,
} = require('./kit');

const SHOTS = process.env.SHOTS;
const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
};
const LEVEL = 2; // a score level the game wins within a few chains
const SEED = 7;

// Opens the page and collects what it reports as errors.
async function openPhonePage(browser, url) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(url);
  return { context, page, errors };
}

async function phoneRun(browser, base) {
  // The page as a player opens it: the game's first screen.
  const { context, page, errors } = await openPhonePage(browser, base);
  await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 30000 });
  await page.waitForTimeout(300); // the start-up screen goes on with the page's picture for what is left of its time
  if (SHOTS) {
    fs.mkdirSync(SHOTS, { recursive: true });
    await page.screenshot({ path: path.join(SHOTS, 'web-start.png'), scale: 'css' });
  }
  check('the first screen shows', await page.locator('#canvas').isVisible());
  await page.waitForTimeout(4500); // past the start-up loading screen
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-home.png'), scale: 'css' });

  await page.goto(`${base}?level=${LEVEL}&seed=${SEED}`);
  await waitForPlay(page);

  const layout = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const root = document.scrollingElement;
    return { w: r.width, h: r.height, scrollH: root.scrollHeight, scrollW: root.scrollWidth, innerH: innerHeight, innerW: innerWidth };
  });
  check('canvas fills the portrait screen', layout.w === 390 && layout.h === 844, JSON.stringify(layout));
  check('the page does not scroll', layout.scrollH <= layout.innerH && layout.scrollW <= layout.innerW, JSON.stringify(layout));
  const renderer = await page.evaluate(() => UTF8ToString(Module._linklings_renderer()));
  console.log(`     renderer: ${renderer}`);

  await page.waitForTimeout(300);
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-level.png'), scale: 'css' });
  const start = await dump(page);
  check('the level starts in play', start.started && start.result === 'playing', start.result);

  const cdp = await context.newCDPSession(page);
  const three = findChain(start.board, 3, 3);
  check('the board has three same-coloured monsters in a row', !!three);
  if (three) {
    await touchDrag(page, cdp, three);
    await waitSettled(page, start.limitCount);
    const after = await dump(page);
    check('the drag used one move', after.limitCount === start.limitCount - 1, `${start.limitCount} -> ${after.limitCount}`);
    check('the three monsters were removed and scored', after.score > start.score, `score ${after.score}`);
    check('new monsters fell into the board', JSON.stringify(after.board) !== JSON.stringify(start.board));
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-after-chain.png'), scale: 'css' });
  }

  // Play on until the level is won: winning saves the level's score and stars.
  const writesBefore = await page.evaluate(() => Module.linklingsWrites);
  for (let i = 0; i < 12; i++) {
    const s = await dump(page);
    if (s.ended) break;
    const chain = findChain(s.board);
    if (!chain) break;
    await touchDrag(page, cdp, chain);
    await waitSettled(page, s.limitCount);
  }
  // The win is saved when the victory popup shows, after the level's closing bonus.
  await page.waitForFunction(
    (key) => (JSON.parse(UTF8ToString(Module._linklings_dump())).store || {})[key] > 0,
    `LevelHighScore-${LEVEL}`,
    { timeout: 40000, polling: 200 }
  );
  const won = await dump(page);
  check('the level is won', won.result !== 'playing' && won.stars > 0, `${won.result}, ${won.stars} stars`);
  const saved = won.store || {};
  check('winning saved the level', saved[`LevelStar-${LEVEL}`] > 0, JSON.stringify(saved));
  await page.waitForFunction((n) => Module.linklingsWrites > n, writesBefore, { timeout: 10000 });
  await page.waitForTimeout(1500); // the end screen's animation, for the picture
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-won.png'), scale: 'css' });

  await page.reload();
  await waitForPlay(page);
  const reloaded = await dump(page);
  const kept = reloaded.store || {};
  check(
    'saved progress survives a reload',
    kept[`LevelHighScore-${LEVEL}`] === saved[`LevelHighScore-${LEVEL}`] && kept[`LevelStar-${LEVEL}`] === saved[`LevelStar-${LEVEL}`],
    JSON.stringify(kept)
  );

  check('no console errors', errors.length === 0, errors.join(' | '));
  await context.close();
}

// A browser without IndexedDB (some private windows): the game plays, the page says progress is
// not kept.
async function noStorageRun(browser, base) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (err) => errors.push(String(err)));
    await page.addInitScript(() => {
      delete window.indexedDB;
    });
    await page.goto(`${base}?level=1&seed=1`);
    await waitForPlay(page);
    const note = await page.locator('#notice').textContent();
    check('without IndexedDB the game plays and says progress is not kept', /progress/.test(note || ''), note);
    check('no page errors without IndexedDB', errors.length === 0, errors.join(' | '));
  } finally {
    await context.close();
  }
}

async function softwareRun(base) {
  const browser = await launch(['--disable-webgl', '--disable-3d-apis']);
  try {
    const { page, errors } = await openPhonePage(browser, `${base}?level=1&seed=1`);
    await waitForPlay(page);
    const renderer = await page.evaluate(() => UTF8ToString(Module._linklings_renderer()));
    check('without WebGL the software renderer draws', renderer === 'software', renderer);
    const note = await page.locator('#notice').textContent();
    check('without WebGL the page says so', /WebGL/.test(note || ''), note);
    await page.waitForTimeout(300);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-software.png'), scale: 'css' });
    check('no console errors without WebGL', errors.length === 0, errors.join(' | '));
  } finally {
    await browser.close();
  }
}

// A browser without WebAssembly: the page's scripts never see the object.
async function noWasmRun(browser, base) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    await page.addInitScript(() => {
      delete window.WebAssembly;
    });
    await page.goto(base);
    const problem = page.locator('#problem');
    await problem.waitFor({ state: 'visible', timeout: 10000 });
    const text = await problem.textContent();
    check('without WebAssembly the page says so', /WebAssembly/.test(text || ''), text);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-no-wasm.png'), scale: 'css' });
  } finally {
    await context.close();
  }
}

(async () => {
  const started = Date.now();
  const { server, url } = await startServer();
  try {
    const browser = await launch();
    try {
      await phoneRun(browser, url);
      await noWasmRun(browser, url);
      await noStorageRun(browser, url);
    } finally {
      await browser.close();
    }
    await softwareRun(url);
  } catch (err) {
    failWith(err);
  } finally {
    server.kill();
  }
  console.log(`web test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(`${tally.passed} passed, ${tally.failed} failed`);
  process.exit(tally.failed === 0 ? 0 : 1);
})();
