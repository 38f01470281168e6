// The web build as a phone app: Debian's chromium, headless, driven by playwright-core. Run by
// scripts/web.sh --test after phone-test.js.
//   - a slow phone network (emulated 1.6 Mbit/s, 150 ms round trip, gzip on): the first frame,
//     the home screen and the bytes before the first frame, each printed with its goal;
//   - installable: Chromium's installability check finds nothing missing;
//   - offline after one visit, with the server stopped: the game starts, a level is won and its
//     save is kept across a reload; the won level vibrates where the browser can;
//   - a new build replaces the cached one as a whole on the visit after the one that found it;
//   - a cancelled touch drops the chain; a phone held sideways shows the "turn your phone"
//     picture over the paused game, a desktop window does not;
//   - frame times during play at 390 x 844, 3x, as the browser reports them, against their goal.
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const path = require('path');
const fs = require('fs');
const kit = require('./kit');
const { CHROMIUM, WEB_OUT, SWIFTSHADER, tally, check, failWith, startServer, stopServer, watchErrors, dump } = kit;
const { waitSettled, findChain } = kit;

const SHOTS = process.env.SHOTS;
const WORK = process.env.WORK || path.join(WEB_OUT, '..', 'web-test');
const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
};
const SIDEWAYS = { ...PHONE, viewport: { width: 844, height: 390 } };
const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
// Chromium's network emulation of a slow phone network: bytes per second, milliseconds.
const SLOW_NETWORK = { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 200000 };

function figure(name, value, unit, goal) {
  const met = value <= goal ? 'met' : 'NOT met';
  console.log(`     ${name}: ${value.toFixed(unit === 'MB' ? 3 : 2)} ${unit} (goal at most ${goal} ${unit}: ${met})`);
}

const NO_BACKGROUND = ['--disable-background-networking'];
const launch = () => kit.launch(NO_BACKGROUND);
// A slow network may take a minute over the page's files.
const waitForPlay = (page) => kit.waitForPlay(page, 60000);
// A finger drawn through the cells; `ending` 'touchCancel' has the system take the touch.
const touchDrag = (page, cdp, cells, ending = 'touchEnd') =>
  kit.touchDrag(page, cdp, cells, { ending, steps: 3, stepMs: 30, pressMs: 50 });

async function winLevel(page, cdp, level) {
  for (let i = 0; i < 14; i++) {
    const s = await dump(page);
    if (s.ended) break;
    const chain = findChain(s.board);
    if (!chain) break;
    await touchDrag(page, cdp, chain);
    await waitSettled(page, s.limitCount);
  }
  await page.waitForFunction(
    (key) => (JSON.parse(UTF8ToString(Module._linklings_dump())).store || {})[key] > 0,
    `LevelHighScore-${level}`,
    { timeout: 40000, polling: 200 }
  );
  return dump(page);
}

// ---------------------------------------------------------------- a slow phone network

async function slowNetworkRun(browser, base) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const errors = watchErrors(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', SLOW_NETWORK);
    const urls = new Map();
    const bytes = new Map();
    cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
    cdp.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
    await page.goto(base, { waitUntil: 'commit' });
    // The start-up picture, shown by the page while the game downloads.
    await page.waitForFunction(() => window.linklingsTimes && window.linklingsTimes.startPicture, null, {
      timeout: 30000,
      polling: 50,
    });
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-start-picture.png'), scale: 'css' });
    const status = await page
      .waitForFunction(() => /^Downloading/.test(document.getElementById('status').textContent), null, { timeout: 20000, polling: 50 })
      .then(() => page.locator('#status').textContent());
    check('the loading text reads "Downloading data..."', status === 'Downloading data...', status);
    await page.waitForFunction(() => window.linklingsTimes && window.linklingsTimes.HomeScene, null, {
      timeout: 90000,
      polling: 100,
    });
    const times = await page.evaluate(() => window.linklingsTimes);
    // The sounds are asked for only once the first frame is drawn.
    const soundsBefore = await page.evaluate(
      (first) => performance.getEntriesByType('resource').filter((r) => /\/sounds\//.test(r.name) && r.startTime < first).length,
      times.firstFrame
    );
    // The page and its picture come first; the game's script, wasm and data after the picture.
    let first = 0;
    let game = 0;
    let all = 0;
    for (const [id, length] of bytes) {
      const url = urls.get(id) || '';
      all += length;
      if (/\/(index\.html)?$|LoadingPicture/.test(url)) first += length;
      if (!/\/sounds\//.test(url)) game += length;
    }
    const homeSeen = await dump(page);
    check('on a slow network the game starts and reaches the home screen', homeSeen.scene === 'HomeScene', homeSeen.scene);
    check('no sound is asked for before the first frame', soundsBefore === 0, `${soundsBefore} asked for`);
    const gzipped = await page.evaluate(() => performance.getEntriesByType('navigation')[0].encodedBodySize <
                                              performance.getEntriesByType('navigation')[0].decodedBodySize);
    check('the page itself comes gzipped', gzipped);
    console.log('     slow phone network (1.6 Mbit/s, 150 ms round trip, gzip on):');
    figure('first frame (the start-up picture)', times.startPicture / 1000, 's', 3);
    console.log(`     the game's own first frame: ${(times.firstFrame / 1000).toFixed(2)} s`);
    figure('home screen', times.HomeScene / 1000, 's', 6);
    figure('bytes before the first frame', first / 1e6, 'MB', 1.2);
    figure("bytes before the game's own first frame", game / 1e6, 'MB', 1.2);
    console.log(`     bytes by the home screen, sounds included: ${(all / 1e6).toFixed(3)} MB`);
    check('no console errors on a slow network', errors.length === 0, errors.join(' | '));
  } finally {
    await context.close();
  }
}

// ---------------------------------------------------------------- install, offline, update

async function waitForServiceWorker(page) {
  await page.waitForFunction(() => Module.linklingsSoundsArrived === Module.linklingsBuild.sounds.length, null, {
    timeout: 60000,
    polling: 200,
  });
  await page.evaluate(() => navigator.serviceWorker.ready);
}

// A profile on disk, as a player's browser has: an incognito window cannot install an app.
async function installOfflineAndUpdate(base, port) {
  const profile = path.join(WORK, 'profile');
  fs.rmSync(profile, { recursive: true, force: true });
  const context = await chromium.launchPersistentContext(profile, {
    ...PHONE,
    executablePath: CHROMIUM,
    headless: true,
    args: [...SWIFTSHADER, ...NO_BACKGROUND],
  });
  await context.addInitScript(() => {
    window.linklingsVibrations = [];
    navigator.vibrate = (pattern) => {
      window.linklingsVibrations.push(pattern);
      return true;
    };
  });
  let page = context.pages()[0] || (await context.newPage());
  const errors = watchErrors(page);
  await page.goto(`${base}?level=2&seed=7`);
  await waitForPlay(page);
  await waitForServiceWorker(page);
  const buildA = await page.evaluate(() => Module.linklingsBuild.version);
  const cached = await page.evaluate(async (version) => (await (await caches.open('linklings-' + version)).keys()).length, buildA);
  check('after one visit the service worker holds the whole build', cached > 10, `${cached} files`);

  // Controlled by the worker now: what the browser asks of an installable app is all there.
  await page.reload();
  await waitForPlay(page);
  const cdp = await context.newCDPSession(page);
  const installability = await cdp.send('Page.getInstallabilityErrors');
  check('Chromium finds nothing missing to install the game', installability.installabilityErrors.length === 0,
    JSON.stringify(installability.installabilityErrors));
  const manifest = await cdp.send('Page.getAppManifest');
  check('the manifest reads without errors', manifest.errors.length === 0 && /standalone/.test(manifest.data || ''),
    JSON.stringify(manifest.errors));

  // Offline: the server is gone and the browser has no network.
  await stopServer(global.server);
  await context.setOffline(true);
  await page.goto(`${base}?level=2&seed=7`);
  await waitForPlay(page);
  check('offline the game starts', (await dump(page)).result === 'playing');
  const won = await winLevel(page, cdp, 2);
  check('offline a level is won and saved', (won.store || {})['LevelStar-2'] > 0, JSON.stringify(won.store));
  await page.waitForFunction(() => Module.linklingsWrites > 0, null, { timeout: 10000 });
  const vibrations = await page.evaluate(() => window.linklingsVibrations);
  check('the won level vibrates', vibrations.some((p) => JSON.stringify(p) === '[30,70,40,70,60]'), JSON.stringify(vibrations));
  check('a star earned vibrates', vibrations.some((p) => JSON.stringify(p) === '[20,60,20]'), JSON.stringify(vibrations));
  await page.reload();
  await waitForPlay(page);
  const kept = (await dump(page)).store || {};
  check('offline the saved level survives a reload', kept['LevelStar-2'] === won.store['LevelStar-2'] &&
    kept['LevelHighScore-2'] === won.store['LevelHighScore-2'], JSON.stringify(kept));
  check('no console errors offline', errors.length === 0, errors.join(' | '));

  // A new build on the server: the visit that finds it still plays the old one, whole; the next
  // visit plays the new one, whole.
  const siteB = path.join(WORK, 'site-b');
  execFileSync('python3', [path.join(__dirname, '..', 'stage.py'), process.env.LINK_OUT, process.env.ASSETS, siteB,
    '--variant', 'b'], { stdio: 'ignore' });
  const b = await startServer(siteB, port);
  global.server = b.server;
  await context.setOffline(false);
  await page.goto(`${base}?level=1&seed=1`);
  await waitForPlay(page);
  const finding = await page.evaluate(() => Module.linklingsBuild.version);
  check('the visit that finds a new build plays the cached one', finding === buildA, finding);
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting), null, {
    timeout: 30000,
    polling: 200,
  });
  await page.close();
  page = await context.newPage();
  // With its last page closed the old build steps down (or the next page finds the new one
  // waiting, lets it take over and loads again from it).
  let version = buildA;
  for (let i = 0; i < 4 && version === buildA; i++) {
    await page.waitForTimeout(1000);
    await page.goto(`${base}?level=1&seed=1`).catch(() => {});
    try {
      await page.waitForTimeout(500);
      await waitForPlay(page);
      version = await page.evaluate(() => Module.linklingsBuild.version);
    } catch (err) {
      // the page was loading again under the test's feet
    }
  }
  check('the next visit plays the new build', version !== buildA, version);
  const mixed = await page.evaluate(async (v) => {
    const names = (await (await caches.open('linklings-' + v)).keys()).map((r) => new URL(r.url).pathname.slice(1));
    const loaded = performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname.slice(1));
    return { caches: await caches.keys(), strays: loaded.filter((n) => n && !names.includes(n)) };
  }, version);
  check('only the new build is cached and every file it loaded is its own',
    mixed.caches.length === 1 && mixed.caches[0] === 'linklings-' + version && mixed.strays.length === 0, JSON.stringify(mixed));
  await context.close();
}

// ---------------------------------------------------------------- touch, orientation, frames

async function cancelledTouchRun(browser, base) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    await page.goto(`${base}?level=2&seed=7`);
    await waitForPlay(page);
    const cdp = await context.newCDPSession(page);
    const start = await dump(page);
    const chain = findChain(start.board, 3, 4);
    await touchDrag(page, cdp, chain, 'touchCancel');
    await page.waitForTimeout(800);
    const after = await dump(page);
    check('a cancelled touch takes no move and scores nothing',
      after.limitCount === start.limitCount && after.score === start.score && after.chain.length === 0,
      `moves ${start.limitCount} -> ${after.limitCount}, score ${after.score}, chain ${after.chain.length}`);
    check('a cancelled touch leaves the board as it was', JSON.stringify(after.board) === JSON.stringify(start.board));
    // The next touch plays as ever.
    await touchDrag(page, cdp, chain);
    await waitSettled(page, start.limitCount);
    check('the touch after a cancelled one plays its chain', (await dump(page)).limitCount === start.limitCount - 1);
  } finally {
    await context.close();
  }
}

async function landscapeRun(browser, base) {
  const context = await browser.newContext(SIDEWAYS);
  try {
    const page = await context.newPage();
    await page.goto(`${base}?level=2&seed=7`);
    await waitForPlay(page);
    await page.waitForTimeout(400);
    const turn = page.locator('#turn');
    check('a phone held sideways shows the picture to turn it', await turn.isVisible());
    const state = await dump(page);
    check('the game under the picture is paused', state.paused === true, `paused ${state.paused}`);
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web-landscape.png'), scale: 'css' });
    await page.setViewportSize(PHONE.viewport);
    await page.waitForTimeout(400);
    check('turned upright the picture goes and the pause popup waits', !(await turn.isVisible()) &&
      (await dump(page)).paused === true);
  } finally {
    await context.close();
  }
  const desktop = await browser.newContext(DESKTOP);
  try {
    const page = await desktop.newPage();
    await page.goto(`${base}?level=2&seed=7`);
    await waitForPlay(page);
    await page.waitForTimeout(400);
    check('a wide desktop window shows no picture and keeps playing', !(await page.locator('#turn').isVisible()) &&
      !(await dump(page)).paused);
  } finally {
    await desktop.close();
  }
}

function percentile(values, p) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length - 1) * p))];
}

async function frameTimesRun(browser, base) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    // How long the page's own work of each animation frame takes (the game's step among it):
    // what is left of a frame's time goes to drawing and compositing, and to a busy machine.
    await page.addInitScript(() => {
      window.linklingsWork = [];
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) =>
        request((now) => {
          const began = performance.now();
          callback(now);
          if (window.linklingsFrames) window.linklingsWork.push(performance.now() - began);
        });
    });
    await page.goto(`${base}?level=5&seed=3`);
    await waitForPlay(page);
    const canvas = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
    console.log(`     canvas at 390 x 844, 3x: ${canvas.w} x ${canvas.h} pixels`);
    const cdp = await context.newCDPSession(page);
    await page.evaluate(() => {
      window.linklingsFrames = [];
      let last = 0;
      const tick = (now) => {
        if (last) window.linklingsFrames.push(now - last);
        last = now;
        if (window.linklingsFrames.length < 100000) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    // One dump a chain, then the chain and its cascade run untouched: the page is asked nothing
    // while its frames are timed.
    const until = Date.now() + 10000;
    while (Date.now() < until) {
      const s = await dump(page);
      if (s.ended) break;
      const chain = findChain(s.board);
      if (!chain) break;
      await touchDrag(page, cdp, chain);
      await page.waitForTimeout(1500);
    }
    const frames = await page.evaluate(() => window.linklingsFrames);
    const work = await page.evaluate(() => window.linklingsWork);
    const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
    console.log(`     frames during play at 390 x 844, 3x (${frames.length} frames, mean ${mean.toFixed(1)} ms):`);
    figure('p95 frame time', percentile(frames, 0.95), 'ms', 20);
    console.log(`     the page's work in a frame: p50 ${percentile(work, 0.5).toFixed(1)} ms, p95 ${percentile(work, 0.95).toFixed(1)} ms;` +
      ` machine load ${require('os').loadavg()[0].toFixed(1)} on ${require('os').cpus().length} cores`);
    check('frame times were measured during play', frames.length > 100, `${frames.length} frames`);
  } finally {
    await context.close();
  }
}

(async () => {
  const started = Date.now();
  fs.mkdirSync(WORK, { recursive: true });
  if (SHOTS) fs.mkdirSync(SHOTS, { recursive: true });
  const first = await startServer(WEB_OUT);
  global.server = first.server;
  const port = new URL(first.url).port;
  const base = `http://localhost:${port}/`;
  try {
    const browser = await launch();
    try {
      await slowNetworkRun(browser, base);
      await cancelledTouchRun(browser, base);
      await landscapeRun(browser, base);
      await frameTimesRun(browser, base);
    } finally {
      await browser.close();
    }
    await installOfflineAndUpdate(base, port);
  } catch (err) {
    failWith(err);
  } finally {
    global.server.kill();
  }
  console.log(`app test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(`${tally.passed} passed, ${tally.failed} failed`);
  process.exit(tally.failed === 0 ? 0 : 1);
})();
