// What the web build costs a phone's browser: Debian's chromium, headless, emulating a 390 x 844
// portrait touch phone, driven by playwright-core. Run by scripts/web.sh --bench (which builds first).
// For WebGL (SwiftShader here, as there is no GPU) and for the software renderer a browser falls
// back to without WebGL, it measures over SECONDS each: a still level, and a finger holding a chain
// and running along it and back. Each figure is the page's main-thread task time from the
// browser's performance metrics (Performance.getMetrics), and the CPU time of every browser
// process, as a share of one core. Prints one line a figure and a JSON line with all of them.
'use strict';
const fs = require('fs');
const { startServer, launch, dump, cellPoints, findChain, touch } = require('./kit');

const SECONDS = Number(process.env.SECONDS_EACH || 5);
const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
const TICKS_PER_SECOND = 100; // of /proc/PID/stat on Linux

// CPU seconds of every process below this one that is not the page server.
function browserCpuSeconds(serverPid) {
  const parents = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch (e) {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    if (pid === serverPid) continue;
    for (let p = parents.get(pid); p; p = parents.get(p)) {
      if (p === serverPid) break;
      if (p === process.pid) {
        total += t;
        break;
      }
    }
  }
  return total / TICKS_PER_SECOND;
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function measure(cdp, serverPid, during) {
  const startTask = await taskSeconds(cdp);
  const startCpu = browserCpuSeconds(serverPid);
  const start = Date.now();
  await during();
  const wall = (Date.now() - start) / 1000;
  return {
    mainThreadPercent: ((await taskSeconds(cdp)) - startTask) / wall * 100,
    browserPercent: (browserCpuSeconds(serverPid) - startCpu) / wall * 100,
  };
}

// A finger on the chain's first cell runs along it and back, a cell a tenth of a second, for the
// given time, then lets go where it started (a chain of one does nothing).
async function holdAndRun(page, cdp, chain, seconds) {
  const route = await cellPoints(page, chain);
  for (let i = chain.length - 2; i > 0; i--) route.push(route[i]);
  await touch(cdp, 'touchStart', route[0]);
  const end = Date.now() + seconds * 1000;
  for (let leg = 0; Date.now() < end; leg++) {
    const from = route[leg % route.length];
    const to = route[(leg + 1) % route.length];
    for (let step = 1; step <= 6; step++) {
      const t = step / 6;
      await touch(cdp, 'touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await page.waitForTimeout(16);
    }
  }
  await touch(cdp, 'touchEnd');
}

async function run(base, serverPid, software) {
  const browser = await launch(software ? ['--disable-webgl', '--disable-3d-apis'] : []);
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    // Level 2: level 1 played for the first time shows the teaching hand, which moves on its own.
    await page.goto(`${base}?level=2&seed=1`);
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 60000 });
    await page.waitForFunction(() => {
      const s = JSON.parse(UTF8ToString(Module._linklings_dump()));
      return s && s.started && !s.onProcess;
    }, null, { timeout: 30000, polling: 100 });
    await page.waitForTimeout(3000); // the start banner has gone; the level waits for the player
    const renderer = await page.evaluate(() => UTF8ToString(Module._linklings_renderer()));
    const still = await measure(cdp, serverPid, () => page.waitForTimeout(SECONDS * 1000));
    const chain = findChain((await dump(page)).board, 3, 5);
    if (!chain) throw new Error('no chain on the board');
    const drag = await measure(cdp, serverPid, () => holdAndRun(page, cdp, chain, SECONDS));
    return { renderer, still, drag };
  } finally {
    await browser.close();
  }
}

(async () => {
  const { server, url } = await startServer();
  const results = {};
  try {
    for (const software of [false, true]) {
      const r = await run(url, server.pid, software);
      const name = software ? 'software' : 'webgl';
      results[name] = r;
      const show = (m) => `main thread ${m.mainThreadPercent.toFixed(2)} %, browser ${m.browserPercent.toFixed(2)} %`;
      console.log(`${name} (${r.renderer}): still level: ${show(r.still)}; dragging a chain: ${show(r.drag)}`);
    }
  } finally {
    server.kill();
  }
  console.log(JSON.stringify(results));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
