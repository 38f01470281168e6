// What the web build costs a phone's browser: Debian's chromium, headless, emulating a 390 x 844
// portrait touch phone, driven by playwright-core. Run by scripts/web.sh --bench (which builds first).
// For WebGL (SwiftShader here, as there is no GPU) and for the software renderer a browser falls
// back to without WebGL, it measures over SECONDS each: a still level, and a finger holding a chain
// and running along it and back. Each figure is the page's main-thread task time from the
// browser's performance metrics (Performance.getMetrics), and the CPU time of every browser
// process, as a share of one core. Prints one line a figure and a JSON line with all of them.
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const WEB_OUT = process.env.WEB_OUT;
const SECONDS = Number(process.env.SECONDS_EACH || 5);
const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
const TICKS_PER_SECOND = 100; // of /proc/PID/stat on Linux

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '..', 'serve.py'), '--port', '0', WEB_OUT], {
      env: { ...process.env, WEB_SERVE_QUIET: '1' },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    server.stdout.on('data', (chunk) => {
      const m = /serving (http:\/\/\S+)/.exec(String(chunk));
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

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

const dump = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._linklings_dump())));
const cellPoint = (page, row, col) =>
  page.evaluate(([r, c]) => JSON.parse(UTF8ToString(Module._linklings_cell_point(r, c))), [row, col]);

// Three or more plain monsters of one colour, each beside the one before.
function findChain(board) {
  const cells = board.map((row) => row.split(' '));
  const colourAt = (r, c) => (cells[r] && /^M\d$/.test(cells[r][c] || '') ? cells[r][c] : null);
  let best = [];
  function grow(chain) {
    if (chain.length > best.length) best = chain.slice();
    if (chain.length >= 5) return;
    const [r, c] = chain[chain.length - 1];
    for (let dr = -1; dr <= 1; dr++)
      for (let dc = -1; dc <= 1; dc++) {
        const next = [r + dr, c + dc];
        if ((dr || dc) && colourAt(...next) === colourAt(...chain[0]) &&
            !chain.some(([a, b]) => a === next[0] && b === next[1])) {
          chain.push(next);
          grow(chain);
          chain.pop();
        }
      }
  }
  for (let r = 0; r < cells.length; r++) for (let c = 0; c < cells[r].length; c++) if (colourAt(r, c)) grow([[r, c]]);
  return best.length >= 3 ? best : null;
}

// A finger on the chain's first cell runs along it and back, a cell a tenth of a second, for the
// given time, then lets go where it started (a chain of one does nothing).
async function holdAndRun(page, cdp, chain, seconds) {
  const box = await page.locator('#canvas').boundingBox();
  const route = [];
  for (const [r, c] of chain) {
    const p = await cellPoint(page, r, c);
    route.push({ x: box.x + p.x, y: box.y + p.y });
  }
  for (let i = chain.length - 2; i > 0; i--) route.push(route[i]);
  const touch = (type, p) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }],
    });
  await touch('touchStart', route[0]);
  const end = Date.now() + seconds * 1000;
  for (let leg = 0; Date.now() < end; leg++) {
    const from = route[leg % route.length];
    const to = route[(leg + 1) % route.length];
    for (let step = 1; step <= 6; step++) {
      const t = step / 6;
      await touch('touchMove', { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await page.waitForTimeout(16);
    }
  }
  await touch('touchEnd');
}

async function run(base, serverPid, software) {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      ...(software ? ['--disable-webgl', '--disable-3d-apis'] : [])],
  });
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await page.goto(`${base}?level=1&seed=1`);
    await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 60000 });
    await page.waitForFunction(() => {
      const s = JSON.parse(UTF8ToString(Module._linklings_dump()));
      return s && s.started && !s.onProcess;
    }, null, { timeout: 30000, polling: 100 });
    await page.waitForTimeout(3000); // the start banner has gone; the level waits for the player
    const renderer = await page.evaluate(() => UTF8ToString(Module._linklings_renderer()));
    const still = await measure(cdp, serverPid, () => page.waitForTimeout(SECONDS * 1000));
    const chain = findChain((await dump(page)).board);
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
