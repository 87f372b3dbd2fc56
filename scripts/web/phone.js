// What the web checks share: the system's headless chromium as a phone (390x844, device pixel ratio 3, touch),
// the game's page opened in it with its console gathered, and the page's own account of what a tap can reach
// (the "view" lines of ?report=1) in the game's screen pixels, from the bottom left.
// puppeteer-core is found through NODE_PATH (scripts/test-web installs it in its cache folder).
const puppeteer = require('puppeteer-core');

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const userAgent = 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile';

const failures = [];
// Every page's console errors, all of them failures in the end.
const consoleErrors = [];

function fail(message) {
  console.error(`test-web: FAIL: ${message}`);
  failures.push(message);
}

function say(message) {
  console.log(`test-web: ${message}`);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(test, seconds, step = 100) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) return null;
    await sleep(step);
  }
}

function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

// One view line taken apart: the row's kinds, the free count, the items a tap reaches, the cells, the buttons.
function parseView(line) {
  const view = { row: [], free: 0, items: [], cells: [], buttons: new Map() };
  if (!line) return view;
  const row = /(?:^| )row:(\S*)/.exec(line);
  if (row && row[1]) view.row = row[1].split(',');
  const free = / free:(\d+)/.exec(line);
  if (free) view.free = Number(free[1]);
  for (const [, kind, x, y] of line.matchAll(/ item:([^: ]+):(-?\d+):(-?\d+)/g)) {
    view.items.push({ kind, x: Number(x), y: Number(y) });
  }
  for (const [, x, y] of line.matchAll(/ cell:(-?\d+):(-?\d+)/g)) view.cells.push({ x: Number(x), y: Number(y) });
  // A button's name may hold spaces ("Circle Main"): it runs up to its two numbers.
  for (const [, name, x, y] of line.matchAll(/ button:(.+?):(-?\d+):(-?\d+)(?= |$)/g)) {
    if (!view.buttons.has(name)) view.buttons.set(name, { x: Number(x), y: Number(y) });
  }
  return view;
}

class Game {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.firstFrameMs = null;
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(text);
      if (message.type() === 'error') consoleErrors.push(text);
    });
    page.on('pageerror', (error) => consoleErrors.push(String(error)));
  }

  // A new page of `context` at base/query, as a phone, until the loading bar has gone and the first frame is
  // drawn. `before` runs before the page's own scripts (to stand in for a browser's features).
  // `network` slows the page's network down ({ download, upload } in bytes a second, latency in ms); without
  // `waitForStart` the page is handed back as soon as its document is there.
  static async open(context, base, query, { before, network, waitForStart = true } = {}) {
    const page = await context.newPage();
    // A page in the background gets no frames.
    await page.bringToFront();
    await page.emulate({ viewport: phone, userAgent });
    if (before) await page.evaluateOnNewDocument(before);
    if (network) await page.emulateNetworkConditions(network);
    const game = new Game(page);
    const start = Date.now();
    await page.goto(`${base}/${query}`, { waitUntil: waitForStart ? 'load' : 'domcontentloaded' });
    if (waitForStart) {
      await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', {
        timeout: 180000,
      });
      // The bar goes once the game runs; its first frame is drawn at the next display refresh.
      await game.frames(2);
      game.firstFrameMs = Date.now() - start;
    }
    return game;
  }

  frames(count) {
    return this.page.evaluate(
      (n) =>
        new Promise((resolve) => {
          const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
          next(n);
        }),
      count,
    );
  }

  // The first log line since `from` (an index into the lines) that matches.
  line(pattern, from = 0) {
    return this.lines.slice(from).find((text) => pattern.test(text)) || null;
  }

  waitForLine(pattern, seconds, from = 0) {
    return until(() => this.line(pattern, from), seconds, 250);
  }

  view() {
    const lines = this.lines.filter((text) => text.startsWith('view '));
    return { line: lines[lines.length - 1] || '', ...parseView(lines[lines.length - 1]) };
  }

  waitForView(test, seconds) {
    return until(() => {
      const view = this.view();
      return test(view) ? view : null;
    }, seconds);
  }

  // A phone shaken in the hand, through the page's device-motion events: at rest upright, jolted sideways
  // back and forth, at rest again, one reading a display frame as a phone's sensor gives them.
  shake() {
    return this.page.evaluate(async () => {
      const g = 9.81;
      const readings = [];
      for (let i = 0; i < 10; ++i) readings.push([0, g, 0]);
      for (let i = 0; i < 6; ++i) readings.push([(i % 2 === 0 ? 3 : -3) * g, g, 0]);
      for (let i = 0; i < 10; ++i) readings.push([0, g, 0]);
      for (const [x, y, z] of readings) {
        const accelerationIncludingGravity = { x, y, z };
        dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity, interval: 16 }));
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    });
  }

  // A game screen point (pixels from the bottom left) as the page's CSS pixels (from the top left).
  toPage({ x, y }) {
    return { x: x / phone.deviceScaleFactor, y: phone.height - y / phone.deviceScaleFactor };
  }

  // A finger's tap, as the phone's touch screen sends it.
  tap(point) {
    const at = this.toPage(point);
    return this.page.touchscreen.tap(at.x, at.y);
  }

  async screenshot(path) {
    return this.page.screenshot({ path });
  }

  // The game's screen point as a pixel of the screenshots, which are of the drawable at the phone's ratio.
  static shotPixel({ x, y }) {
    return { x: Math.round(x), y: Math.round(phone.height * phone.deviceScaleFactor - y) };
  }
}

module.exports = { Game, consoleErrors, fail, failures, launch, parseView, phone, say, sleep, until };
