// Saved progress in a browser, tried from outside: Debian's chromium headless through
// playwright-core, run by scripts/web.sh --test after the phone test.
//   - a store with a damaged line, put into the browser's storage before the game starts, is saved
//     over by the next win (its original kept beside it), and the win is there after a reload;
//   - two pages (tabs) of the game open on that store each win a level: neither loses the other's
//     win, and the first store's progress stays.
'use strict';
const { tally, check, failWith, startServer, launch, watchErrors, dump, findChain, touchDrag } = require('./kit');

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Two levels that a page wins with a few long chains on these boards.
const FIRST = { level: 2, seed: 7 };
const SECOND = { level: 4, seed: 7 };
const DAMAGED = 'LevelStar-9\t2\nthis line is damaged\n';

const storeOf = async (page) => (await dump(page)).store || {};

async function openGame(context, base, level, seed, errors) {
  const page = await context.newPage();
  watchErrors(page, errors);
  await page.goto(`${base}?level=${level}&seed=${seed}`);
  await page.waitForFunction(
    () => {
      try {
        const s = JSON.parse(UTF8ToString(Module._linklings_dump()));
        return s && s.started && !s.onProcess;
      } catch (e) {
        return false; // the game is still loading
      }
    },
    null,
    { timeout: 40000, polling: 100 }
  );
  return page;
}

// Plays chains until the level is won and its save has been written back to the browser's storage.
async function winAndWriteBack(page, level) {
  await page.bringToFront();
  const cdp = await page.context().newCDPSession(page);
  const writes = await page.evaluate(() => Module.linklingsWrites);
  for (let i = 0; i < 12; i++) {
    const s = await dump(page);
    if (s.ended) break;
    const chain = findChain(s.board);
    if (!chain) break;
    await touchDrag(page, cdp, chain);
    await page.waitForFunction(
      (moves) => {
        const d = JSON.parse(UTF8ToString(Module._linklings_dump()));
        return d.ended || (d.limitCount < moves && !d.onProcess && d.chain.length === 0);
      },
      s.limitCount,
      { timeout: 20000, polling: 100 }
    );
  }
  await page.waitForFunction(
    (key) => (JSON.parse(UTF8ToString(Module._linklings_dump())).store || {})[key] > 0,
    `LevelHighScore-${level}`,
    { timeout: 60000, polling: 200 }
  );
  await page.waitForFunction((n) => Module.linklingsWrites > n, writes, { timeout: 20000 });
}

// Entries of the browser's storage as the game's file system keeps them there.
async function putStoreFile(page, file, text) {
  await page.evaluate(
    ([file, text]) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/libsdl');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
          const files = tx.objectStore('FILE_DATA');
          const parts = file.split('/');
          for (let i = 3; i < parts.length; i++)
            files.put({ timestamp: new Date(), mode: 0o40755 }, parts.slice(0, i).join('/'));
          files.put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, file);
          tx.oncomplete = () => resolve();
          tx.onerror = () => reject(tx.error);
        };
      }),
    [file, text]
  );
}

async function storedText(page, file) {
  return page.evaluate(
    (file) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/libsdl');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(file);
          get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
          get.onerror = () => reject(get.error);
        };
      }),
    file
  );
}

async function storeRun(browser, base) {
  // One profile, so every page shares one IndexedDB, as a player's tabs do.
  const context = await browser.newContext(PHONE);
  const errors = [];
  try {
    const first = await openGame(context, base, 1, 1, errors);
    const file = await first.evaluate(() => UTF8ToString(Module._linklings_store_path()));
    check('the page keeps its progress in a file of its own', file.startsWith('/libsdl/'), file);
    await putStoreFile(first, file, DAMAGED);
    await first.close();

    const a = await openGame(context, base, FIRST.level, FIRST.seed, errors);
    const b = await openGame(context, base, SECOND.level, SECOND.seed, errors);
    check('both pages read the damaged store', (await storeOf(a))['LevelStar-9'] === 2 && (await storeOf(b))['LevelStar-9'] === 2);

    await winAndWriteBack(a, FIRST.level);
    await winAndWriteBack(b, SECOND.level);
    check('the second page merged in the first one\'s win', (await b.evaluate(() => Module.linklingsMerges)) > 0);
    await a.close();
    await b.close();

    const later = await openGame(context, base, 1, 1, errors);
    const kept = await storeOf(later);
    check(`the win of level ${FIRST.level} is kept across a reload`, kept[`LevelHighScore-${FIRST.level}`] > 0, JSON.stringify(kept));
    check(`the win of level ${SECOND.level} is kept across a reload`, kept[`LevelHighScore-${SECOND.level}`] > 0, JSON.stringify(kept));
    check('the first store\'s progress is kept', kept['LevelStar-9'] === 2, JSON.stringify(kept));
    check('the damaged original is kept beside the store', (await storedText(later, `${file}.bak`)) === DAMAGED);
    check('no console errors', errors.length === 0, errors.join(' | '));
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
      await storeRun(browser, url);
    } finally {
      await browser.close();
    }
  } catch (err) {
    failWith(err);
  } finally {
    server.kill();
  }
  console.log(`store test: ${((Date.now() - started) / 1000).toFixed(1)} s, ${tally.passed} passed, ${tally.failed} failed`);
  process.exit(tally.failed === 0 ? 0 : 1);
})();
