// The browser test of the web build: serves build-web/ with scripts/serve-web, drives the system's
// Chromium with playwright-core (no browser download) and checks what a child and a parent would
// see: every dish plays through, a finger drags an item onto its target, the music setting
// survives a reload, a closed tab and a second tab, Home looks as on the desktop (by pixels
// against the desktop build's headless screenshots), and the page asks nothing of any other
// origin. It prints the figures (sizes, first frame, frame times, memory) against their budgets.
//
// Settings: CHROMIUM (the browser's path; else chromium on PATH), WEB_TEST_OUT (where screenshots
// and diff images go; build-web/web-test/ by default), WEB_TEST_DISHES (e.g. "1,3"; all by default).
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '..', '..');
const buildWeb = path.join(root, 'build-web');
const desktopGame = path.join(root, 'build', 'cookling');
const outDir = process.env.WEB_TEST_OUT || path.join(buildWeb, 'web-test');
// Every dish of the data (dishes.json), unless WEB_TEST_DISHES names some.
const dishes = process.env.WEB_TEST_DISHES ? process.env.WEB_TEST_DISHES.split(',').map(Number)
  : JSON.parse(fs.readFileSync(path.join(root, 'assets', 'dishes.json'), 'utf8')).dishes.map((_, i) => i);

const budgets = {
  wasmGzMB: 2.0, totalGzMB: 3.0, firstFrameMs: 1000, frameP99Ms: 17, memoryMB: 128,
};
// Home on the web against the desktop: what a noticeable difference of a pixel's colour is, and
// the share of pixels that may have no such match within one pixel (the browser's GPU filters
// scaled sprites, the desktop's software renderer picks the nearest pixel: the pulsing buttons
// differ along their edges).
const screenshotTolerance = { pixelDelta: 48, share: 0.005 };
const screenshotSizes = [[1024, 768], [1280, 720]];
// The settings a player's choices and play write; every one must survive a reload and a new tab.
const settingKeys = ['BGMVolume', 'SoundVolume', 'MUSICVOL', 'SFXVOL', 'SetVolume', 'CurrMenu', 'MiniTutor',
  'Vibrate', 'ShopCount', 'FIRST_LAUNCHED_KEY', 'GUIDESHOW'];

const failures = [];
const figures = {};
function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('web test: no Chromium on PATH (set CHROMIUM to its path)');
}

// scripts/serve-web on a free port; resolves to the page's address once it listens.
function serve() {
  const server = spawn(path.join(root, 'scripts', 'serve-web'), ['0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const m = /(http:\/\/\S+)/.exec(line);
      if (m) resolve({ server, page: m[1] });
      else reject(new Error('serve-web said: ' + line));
    });
    server.once('exit', (code) => reject(new Error('serve-web exited with ' + code)));
  });
}

function gzSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// --- Sizes: what a tablet downloads on the first visit.
function measureSizes() {
  const files = fs.readdirSync(buildWeb).filter((f) => /\.(html|js|wasm|data|css|webmanifest|svg)$/.test(f));
  let total = 0;
  for (const f of files) total += gzSize(path.join(buildWeb, f));
  figures.wasmGzMB = gzSize(path.join(buildWeb, 'cookling.wasm')) / 1e6;
  figures.totalGzMB = total / 1e6;
}

// --- The desktop's headless screenshot of a scene, the reference for the web's.
function desktopScreenshot(scene, w, h, frames, step, file) {
  execFileSync(desktopGame, ['--headless', '--scene', scene, '--window', `${w}x${h}`, '--fixed-dt', String(step),
    '--frames', String(frames), '--seed', '1', '--prefs', ':memory:', '--cache', 'none', '--screenshot', file],
  { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
}

async function main() {
  if (!fs.existsSync(path.join(buildWeb, 'cookling.wasm'))) throw new Error('web test: no build-web/ (scripts/setup web)');
  if (!fs.existsSync(desktopGame)) throw new Error('web test: no build/cookling for the reference screenshots (scripts/setup)');
  fs.mkdirSync(outDir, { recursive: true });
  measureSizes();

  const { server, page: pageUrl } = await serve();
  const origin = new URL(pageUrl).origin;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookling-web-test-'));
  const launchOptions = {
    executablePath: findChromium(),
    chromiumSandbox: process.getuid() !== 0,  // root cannot use Chromium's sandbox
    headless: true,
    viewport: { width: 1024, height: 768 },
    deviceScaleFactor: 1,
    args: ['--headless', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--enable-precise-memory-info'],
  };
  const context = await chromium.launchPersistentContext(profile, launchOptions);
  const foreign = [];
  const noteForeign = (r) => {
    const u = new URL(r.url());
    if (u.protocol !== 'data:' && u.protocol !== 'blob:' && u.origin !== origin) foreign.push(r.url());
  };
  context.on('request', noteForeign);

  // A tab with the game, its console errors gathered.
  async function open(query, { page } = {}) {
    page = page || (await context.newPage());
    page.errors = [];
    if (!page.watched) {
      page.watched = true;
      // An error, or an option of the test's own address that the page refused.
      page.on('console', (m) => {
        if (m.type() === 'error' || m.text().startsWith('cookling: the address option')) page.errors.push(m.text());
      });
      page.on('pageerror', (e) => page.errors.push(String(e)));
    }
    await page.goto(`${pageUrl}?${query}`);
    await page.waitForFunction(() => window.cookling && window.cookling.firstFrameMs !== null, null, { timeout: 30000 });
    return page;
  }
  const call = (page, fn, ...args) => page.evaluate(([f, a]) => Module.ccall(f, 'string', a.map(() => 'string'), a),
    [fn, args]);
  // Where a finger would touch the object once it stands still (buttons and panels slide in),
  // other than at `not` (where it stood before); null when it does not come within the time.
  async function pointOf(page, objectPath, { timeoutMs = 10000, not = null } = {}) {
    const until = Date.now() + timeoutMs;
    let last = '';
    for (;;) {
      const p = await call(page, 'cookling_point', objectPath);
      if (p && p === last && p !== not) return p.split(' ').map(Number);
      if (Date.now() > until) return null;
      last = p;
      await sleep(250);
    }
  }
  async function touch(page, cdp, from, to = from, steps = 1, holdMs = 50) {
    const point = ([x, y]) => [{ x, y, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await sleep(16);
      await cdp.send('Input.dispatchTouchEvent', {
        type: 'touchMove', touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]),
      });
    }
    await sleep(holdMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  // Passes the grown-ups' gate as a grown-up would: reads the task ("hold the seven, then the
  // two") and holds the keys that show those digits, one after the other.
  async function passGate(page, cdp) {
    const gate = 'SettingPanel/Gate/Panel';
    if (!check(await pointOf(page, `${gate}/Keys/Key0`), 'the grown-ups\' gate opens')) return false;
    const hasText = await page.evaluate(() => typeof Module._cookling_text === 'function');
    if (!check(hasText, 'the page can read the gate\'s task (cookling_text)')) return false;
    const words = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
    const task = await call(page, 'cookling_text', `${gate}/Task`);
    const digits = [...task.matchAll(/the (\w+)/g)].map((m) => words.indexOf(m[1])).filter((d) => d >= 0);
    if (!check(digits.length === 2, `the gate's task names two digits ("${task}")`)) return false;
    for (const digit of digits) {
      let key = null;
      for (let k = 0; k < 10 && !key; ++k) {
        if ((await call(page, 'cookling_text', `${gate}/Keys/Key${k}/Digit`)) === String(digit)) key = `${gate}/Keys/Key${k}`;
      }
      const at = key && (await pointOf(page, key));
      if (!check(at, `the gate has a key showing ${digit}`)) return false;
      await touch(page, cdp, at, at, 1, 2000);  // held for longer than the gate asks (1.5 s)
      await sleep(300);
    }
    return true;
  }
  const settings = async (page) => {
    const out = {};
    for (const k of settingKeys) out[k] = await call(page, 'cookling_pref', k);
    return out;
  };

  try {
    // The first drawn Home frame after navigation on a first visit (nothing cached), in fresh
    // profiles (the median of three: the machine may be busy), then in this one.
    const firstVisits = [];
    for (let i = 0; i < 3; ++i) {
      const fresh = fs.mkdtempSync(path.join(os.tmpdir(), 'cookling-web-test-'));
      const other = await chromium.launchPersistentContext(fresh, launchOptions);
      other.on('request', noteForeign);
      try {
        const p = await other.newPage();
        await p.goto(`${pageUrl}?scene=Home`);
        await p.waitForFunction(() => window.cookling && window.cookling.firstFrameMs !== null, null, { timeout: 30000 });
        firstVisits.push(await p.evaluate(() => window.cookling.firstFrameMs));
      } finally {
        await other.close();
        fs.rmSync(fresh, { recursive: true, force: true });
      }
    }
    figures.firstFrameMs = firstVisits.sort((a, b) => a - b)[1];
    figures.firstVisitsMs = firstVisits;
    let page = await open('scene=Home');
    check(page.errors.length === 0, 'Home loads with no error in the console' + (page.errors.length ? ': ' + page.errors.join(' | ') : ''));

    // The canvas fills the window at any shape and pixel ratio, live: a retina tablet turned round,
    // a phone; its backing store has a pixel for each of the screen's, and nothing scrolls.
    {
      const cdp = await context.newCDPSession(page);
      for (const [w, h, ratio] of [[1024, 768, 2], [768, 1024, 2], [844, 390, 3], [1280, 720, 1]]) {
        await cdp.send('Emulation.setDeviceMetricsOverride', { width: w, height: h, deviceScaleFactor: ratio, mobile: true });
        const fits = () => page.evaluate(([w, h, ratio]) => {
          const c = Module.canvas, r = c.getBoundingClientRect();
          return Math.abs(c.width - w * ratio) <= 1 && Math.abs(c.height - h * ratio) <= 1 && r.width === w &&
            r.height === h && document.documentElement.scrollWidth <= w && document.documentElement.scrollHeight <= h;
        }, [w, h, ratio]);
        const until = Date.now() + 5000;
        while (!(await fits()) && Date.now() < until) await sleep(100);
        const seen = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
        check(await fits(), `the canvas fills a ${w}x${h} window at pixel ratio ${ratio} (backing store ${seen})`);
      }
      await cdp.send('Emulation.clearDeviceMetricsOverride');
      await cdp.detach();
    }

    // The address passes only the page's own options, each with a plain value.
    const cases = [
      ['autoplay&dish=3&until=BookMenu', ['--autoplay', '--dish', '3', '--until', 'BookMenu']],
      ['autoplay=0&quiet=1&ads-debug', ['--quiet', '--ads-debug']],
      ['prefs=/tmp/x&log-file=/etc/passwd&data=/&cache=/tmp&script=a.txt&ads=x.json', []],
      ['dish=1;rm&scene=../Home&seed=-1&fixed-dt=1e9&scene=Home%20x', []],
      ['scene=NoodlesStep2&seed=42&fixed-dt=0.05&safe-area=10,0,10,20', ['--scene', 'NoodlesStep2', '--seed', '42',
        '--fixed-dt', '0.05', '--safe-area', '10,0,10,20']],
    ];
    for (const [query, want] of cases) {
      const got = await page.evaluate((q) => cooklingArguments('?' + q), query);
      check(JSON.stringify(got) === JSON.stringify(want), `the address "${query}" gives ${JSON.stringify(got)}`);
    }

    // Once the service worker has the files, the game can be installed and starts with no network.
    await page.evaluate(() => navigator.serviceWorker.ready);
    {
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, 'the page can be installed as an app' +
        (installabilityErrors.length ? ': ' + installabilityErrors.map((e) => e.errorId).join(', ') : ''));
      await cdp.detach();
    }
    await context.setOffline(true);
    await open('scene=Home', { page }).then(() => check(true, 'the game starts offline after the first visit'),
      (e) => check(false, 'the game starts offline after the first visit: ' + e.message));
    await context.setOffline(false);
    await page.close();

    // Home at 4:3 and 16:9, against the desktop's headless screenshot after the same game time:
    // 3 s in six steps (at 1/60 s steps the web's pulsing buttons drift a frame or two off the
    // desktop's).
    const frames = 6, step = 0.5;
    for (const [w, h] of screenshotSizes) {
      page = await context.newPage();
      await page.setViewportSize({ width: w, height: h });
      await open(`scene=Home&frames=${frames}&fixed-dt=${step}&seed=1`, { page });
      await page.waitForFunction(() => window.cookling.exitCode !== null, null, { timeout: 30000 });
      const web = path.join(outDir, `Home-${w}x${h}-web.png`);
      const desktop = path.join(outDir, `Home-${w}x${h}-desktop.png`);
      await page.locator('canvas').screenshot({ path: web });
      desktopScreenshot('Home', w, h, frames, step, desktop);
      const d = await compareImages(context, web, desktop, path.join(outDir, `Home-${w}x${h}-diff.png`));
      check(d.size && d.share <= screenshotTolerance.share,
        `Home at ${w}x${h} matches the desktop's (${(100 * d.share).toFixed(2)}% of pixels with no match within a pixel, ` +
        `colour distance ${screenshotTolerance.pixelDelta}${d.size ? '' : '; sizes ' + d.sizes}${d.share > screenshotTolerance.share ? ', see ' + d.diffFile : ''})`);
      await page.close();
    }

    // A finger drags the knife onto the board: the step takes it and offers the next one.
    page = await open('scene=NoodlesStep1&seed=1');
    {
      const cdp = await context.newCDPSession(page);
      const knife = await pointOf(page, 'Canvas/Play/Stage/Knife');
      const board = await pointOf(page, 'Canvas/Play/Stage/Board');
      const nextBefore = await call(page, 'cookling_point', 'Canvas/NextBtn');
      if (check(knife && board, 'the knife and the board are there to touch')) {
        await touch(page, cdp, knife, board, 12);
        const next = await pointOf(page, 'Canvas/NextBtn', { timeoutMs: 15000 });
        check(nextBefore === '' && next !== null, 'a touch drag of the knife onto the board is taken (the next button shows)');
      }
      check(page.errors.length === 0, 'the drag leaves no error in the console' + (page.errors.length ? ': ' + page.errors.join(' | ') : ''));
      await cdp.detach();
      await page.close();
    }

    // Every dish played by the autoplay to its end, with no error in the console.
    const frameMs = [];
    let peakMemory = 0;
    for (const dish of dishes) {
      const started = Date.now();
      page = await context.newPage();
      try {
        await open(`autoplay&dish=${dish}&scene=Splash&seed=1`, { page });
      } catch (e) {
        check(false, `dish ${dish} starts under the autoplay: ${e.message.split('\n')[0]}` +
          (page.errors.length ? ': ' + page.errors.join(' | ') : ''));
        await page.close();
        continue;
      }
      let exitCode = null;
      while (exitCode === null && Date.now() - started < 600000) {
        await sleep(500);
        const s = await page.evaluate(() => ({
          exitCode: window.cookling.exitCode,
          memory: (performance.memory ? performance.memory.usedJSHeapSize : 0) + Module.HEAPU8.length,
        }));
        exitCode = s.exitCode;
        peakMemory = Math.max(peakMemory, s.memory);
      }
      const times = await page.evaluate(() => window.cookling.frameMs);
      frameMs.push(...times);
      check(exitCode === 0 && page.errors.length === 0,
        `dish ${dish} plays through under the autoplay (exit ${exitCode}, ${times.length} frames in ` +
        `${((Date.now() - started) / 1000).toFixed(0)} s)` + (page.errors.length ? ': ' + page.errors.join(' | ') : ''));
      await page.close();
    }
    frameMs.sort((a, b) => a - b);
    figures.frameP50Ms = percentile(frameMs, 0.5);
    figures.frameP99Ms = percentile(frameMs, 0.99);
    figures.frameMaxMs = frameMs[frameMs.length - 1];
    figures.memoryMB = peakMemory / 1e6;

    // The music switched off by touch stays off after a reload, in a new tab and in a second one,
    // and so does every other setting (the dishes above wrote some).
    page = await open('scene=Home');
    {
      const cdp = await context.newCDPSession(page);
      const gear = await pointOf(page, 'SettingPanel/SettingsBtn');
      if (check(gear, 'the settings button is there to touch')) {
        // The closed panel's buttons hide behind the gear; they slide out on the tap.
        const hidden = await call(page, 'cookling_point', 'SettingPanel/Bar/GrownUps');
        await touch(page, cdp, gear);
        const grownUps = await pointOf(page, 'SettingPanel/Bar/GrownUps', { not: hidden });
        if (check(grownUps, 'the settings panel shows the grown-ups\' button')) {
          await touch(page, cdp, grownUps);
          if (await passGate(page, cdp)) {
            const music = await pointOf(page, 'SettingPanel/Parents/Panel/Music');
            if (check(music, 'the grown-ups\' screen shows the music button')) {
              await touch(page, cdp, music);
              await page.waitForFunction(() => Number(Module.ccall('cookling_pref', 'string', ['string'], ['BGMVolume']) || 1) === 0,
                null, { timeout: 5000 }).catch(() => {});
            }
          }
        }
      }
      await cdp.detach();
      const stored = await settings(page);
      check(Number(stored.BGMVolume) === 0 && stored.BGMVolume !== '', `the music is off (BGMVolume "${stored.BGMVolume}")`);
      const kept = Object.keys(stored).filter((k) => stored[k] !== '');
      check(kept.length >= 4, `play and the settings wrote several keys (${kept.join(', ')})`);
      await sleep(1000);  // the write reaches the browser's storage
      await open('scene=Home', { page });  // reload
      check(JSON.stringify(await settings(page)) === JSON.stringify(stored), 'a reload keeps every setting');
      const second = await open('scene=Home');
      check(JSON.stringify(await settings(second)) === JSON.stringify(stored), 'a second tab reads every setting');
      await second.close();
      await page.close();
      page = await open('scene=Home');
      check(JSON.stringify(await settings(page)) === JSON.stringify(stored), 'a new tab after the last one closed keeps every setting');
      await page.close();
    }

    check(foreign.length === 0, 'no request to another origin' + (foreign.length ? ': ' + foreign.slice(0, 5).join(' ') : ''));
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  const f = (v, d = 2) => (Number.isFinite(v) ? v.toFixed(d) : String(v));
  console.log('\nfigures (budget):');
  console.log(`  wasm gz            ${f(figures.wasmGzMB)} MB (${budgets.wasmGzMB})`);
  console.log(`  all files gz       ${f(figures.totalGzMB)} MB (${budgets.totalGzMB})`);
  console.log(`  first Home frame   ${f(figures.firstFrameMs, 0)} ms after navigation, first visit, median of ` +
    `${figures.firstVisitsMs.map((v) => f(v, 0)).join(', ')} (${budgets.firstFrameMs})`);
  console.log(`  frame work time    p50 ${f(figures.frameP50Ms)} / p99 ${f(figures.frameP99Ms)} / max ${f(figures.frameMaxMs)} ms (p99 ${budgets.frameP99Ms})`);
  console.log(`  peak JS heap + wasm memory ${f(figures.memoryMB, 1)} MB (${budgets.memoryMB})`);
  check(figures.wasmGzMB <= budgets.wasmGzMB, 'wasm within its size');
  check(figures.totalGzMB <= budgets.totalGzMB, 'all files within their size');
  check(figures.memoryMB <= budgets.memoryMB, 'memory within its budget');
  // Times depend on how busy the machine is: they are reported against their budgets (and
  // recorded in the README), not a reason to fail a run, unless WEB_TEST_TIMES=strict asks.
  const strictTimes = process.env.WEB_TEST_TIMES === 'strict';
  for (const [ok, what] of [[figures.firstFrameMs <= budgets.firstFrameMs, 'first Home frame in time'],
    [figures.frameP99Ms <= budgets.frameP99Ms, 'frame p99 within its budget']]) {
    if (strictTimes) check(ok, what);
    else if (!ok) console.log(`  note: ${what}: over budget on this run (times are not checked; WEB_TEST_TIMES=strict checks them)`);
  }

  if (failures.length) {
    console.log(`\nweb test: ${failures.length} failed`);
    process.exit(1);
  }
  console.log('\nweb test: all passed');
}

// Compares two PNG files by pixels in a blank tab; writes a diff image (differing pixels red over
// the reference, dimmed) when they differ.
async function compareImages(context, webFile, desktopFile, diffFile) {
  const page = await context.newPage();
  try {
    const result = await page.evaluate(async ([a, b, pixelDelta]) => {
      const load = async (b64) => {
        const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))]));
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return { w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
      };
      const x = await load(a), y = await load(b);
      const sizes = `${x.w}x${x.h} and ${y.w}x${y.h}`;
      if (x.w !== y.w || x.h !== y.h) return { size: false, sizes, share: 1 };
      const diff = new OffscreenCanvas(x.w, x.h);
      const g = diff.getContext('2d');
      const out = g.createImageData(x.w, x.h);
      // A pixel matches when the other picture has a close one at most one pixel away.
      const near = (p, q, i, px, py) => {
        for (let dy = -1; dy <= 1; ++dy) {
          for (let dx = -1; dx <= 1; ++dx) {
            const qx = px + dx, qy = py + dy;
            if (qx < 0 || qy < 0 || qx >= x.w || qy >= x.h) continue;
            const j = (qy * x.w + qx) * 4;
            if (Math.max(Math.abs(p[i] - q[j]), Math.abs(p[i + 1] - q[j + 1]), Math.abs(p[i + 2] - q[j + 2])) <= pixelDelta) return true;
          }
        }
        return false;
      };
      let bad = 0;
      for (let py = 0; py < x.h; ++py) {
        for (let px = 0; px < x.w; ++px) {
          const i = (py * x.w + px) * 4;
          const off = !near(x.data, y.data, i, px, py) || !near(y.data, x.data, i, px, py);
          if (off) ++bad;
          out.data[i] = off ? 255 : y.data[i] / 3;
          out.data[i + 1] = off ? 0 : y.data[i + 1] / 3;
          out.data[i + 2] = off ? 0 : y.data[i + 2] / 3;
          out.data[i + 3] = 255;
        }
      }
      g.putImageData(out, 0, 0);
      const blob = await diff.convertToBlob({ type: 'image/png' });
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { size: true, sizes, share: bad / (x.w * x.h), diff: btoa(s) };
    }, [fs.readFileSync(webFile).toString('base64'), fs.readFileSync(desktopFile).toString('base64'),
      screenshotTolerance.pixelDelta]);
    if (result.diff && result.share > screenshotTolerance.share) fs.writeFileSync(diffFile, Buffer.from(result.diff, 'base64'));
    return { ...result, diffFile };
  } finally {
    await page.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
