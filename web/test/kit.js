// What the browser tests and the benchmark share: the page server, the browser, the checks and
// their tally, the game's debug hooks, a chain on the dumped board and a finger drawn through it.
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const path = require('path');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const WEB_OUT = process.env.WEB_OUT;
const SWIFTSHADER = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

const tally = { passed: 0, failed: 0 };
function check(name, ok, detail) {
  if (ok) {
    tally.passed++;
    console.log(`ok   ${name}`);
  } else {
    tally.failed++;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
}
// A run that threw: one failure with its stack.
function failWith(err) {
  tally.failed++;
  console.log(`FAIL ${err.stack || err}`);
}

// web/serve.py on a free port (or the one given) over `folder`; resolves once it is serving.
function startServer(folder = WEB_OUT, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(__dirname, '..', 'serve.py'), '--port', String(port), folder], {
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
function stopServer(server) {
  return new Promise((resolve) => {
    server.removeAllListeners('exit');
    server.on('exit', () => resolve());
    server.kill();
  });
}

// Debian's chromium, headless, drawing WebGL with SwiftShader (there is no GPU).
function launch(extraArgs = []) {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: [...SWIFTSHADER, ...extraArgs] });
}

// The page's console errors and uncaught exceptions, collected as they come.
function watchErrors(page, errors = []) {
  page.on('console', (msg) => {
    if (msg.type() === 'error') errors.push(msg.text());
  });
  page.on('pageerror', (err) => errors.push(String(err)));
  return errors;
}

const dump = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._linklings_dump())));
const cellPoint = (page, row, col) =>
  page.evaluate(([r, c]) => JSON.parse(UTF8ToString(Module._linklings_cell_point(r, c))), [row, col]);

// The loading picture gone and the level open for play.
async function waitForPlay(page, loadingTimeout = 30000) {
  await page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: loadingTimeout });
  await page.waitForFunction(
    () => {
      const state = JSON.parse(UTF8ToString(Module._linklings_dump()));
      return state && state.started && !state.onProcess;
    },
    null,
    { timeout: 20000, polling: 100 }
  );
}

// After a chain: the move counted and the board settled, or the level ended.
async function waitSettled(page, movesBefore) {
  await page.waitForFunction(
    (moves) => {
      const s = JSON.parse(UTF8ToString(Module._linklings_dump()));
      return s.ended || (s.limitCount < moves && !s.onProcess && s.chain.length === 0);
    },
    movesBefore,
    { timeout: 20000, polling: 100 }
  );
}

// The longest chain (up to maxLength) of plain monsters of one colour through neighbours in eight
// directions on the dump's board, or null when it is shorter than minLength.
function findChain(board, minLength = 3, maxLength = 6) {
  const cells = board.map((row) => row.split(' '));
  const colourAt = (r, c) => (cells[r] && /^M\d$/.test(cells[r][c] || '') ? cells[r][c] : null);
  let best = [];
  function grow(chain) {
    if (chain.length > best.length) best = chain.slice();
    if (chain.length >= maxLength) return;
    const [r, c] = chain[chain.length - 1];
    const colour = colourAt(chain[0][0], chain[0][1]);
    for (let dr = -1; dr <= 1; dr++)
      for (let dc = -1; dc <= 1; dc++) {
        const next = [r + dr, c + dc];
        if ((dr || dc) && colourAt(...next) === colour && !chain.some(([a, b]) => a === next[0] && b === next[1])) {
          chain.push(next);
          grow(chain);
          chain.pop();
        }
      }
  }
  for (let r = 0; r < cells.length; r++)
    for (let c = 0; c < cells[r].length; c++) if (colourAt(r, c)) grow([[r, c]]);
  return best.length >= minLength ? best : null;
}

// One touch event of finger 1 at a page point (none for the end or a cancel).
function touch(cdp, type, p) {
  const down = type === 'touchStart' || type === 'touchMove';
  return cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: down ? [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }] : [],
  });
}

// The page points of board cells.
async function cellPoints(page, cells) {
  const box = await page.locator('#canvas').boundingBox();
  const points = [];
  for (const [r, c] of cells) {
    const p = await cellPoint(page, r, c);
    points.push({ x: box.x + p.x, y: box.y + p.y });
  }
  return points;
}

// A finger pressed on the first cell and slid through the others `steps` moves a cell apart;
// lifted, or cancelled by the system when `ending` is 'touchCancel'.
async function touchDrag(page, cdp, cells, { ending = 'touchEnd', steps = 4, stepMs = 35, pressMs = 60 } = {}) {
  const points = await cellPoints(page, cells);
  await touch(cdp, 'touchStart', points[0]);
  await page.waitForTimeout(pressMs);
  for (let i = 1; i < points.length; i++) {
    for (let step = 1; step <= steps; step++) {
      const t = step / steps;
      await touch(cdp, 'touchMove', {
        x: points[i - 1].x + (points[i].x - points[i - 1].x) * t,
        y: points[i - 1].y + (points[i].y - points[i - 1].y) * t,
      });
      await page.waitForTimeout(stepMs);
    }
  }
  await page.waitForTimeout(60);
  await touch(cdp, ending);
}

module.exports = {
  CHROMIUM,
  WEB_OUT,
  SWIFTSHADER,
  tally,
  check,
  failWith,
  startServer,
  stopServer,
  launch,
  watchErrors,
  dump,
  cellPoint,
  cellPoints,
  waitForPlay,
  waitSettled,
  findChain,
  touch,
  touchDrag,
};
