// Plays the served web build in the system's headless chromium as a phone (390x844, device pixel ratio 3,
// touch): the first frame, the bot winning a level, and a reload that keeps the progress; no console error.
//   node play-in-chromium.js BASE_URL OUTPUT_FOLDER
// puppeteer-core is found through NODE_PATH (scripts/test-web installs it in its cache folder).
const puppeteer = require('puppeteer-core');
const { mkdirSync } = require('node:fs');

const [base, output] = process.argv.slice(2);
mkdirSync(output, { recursive: true });
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const errors = [];
const lines = [];
let failed = false;

function fail(message) {
  console.error(`test-web: FAIL: ${message}`);
  failed = true;
}

async function open(browser, query) {
  const page = await browser.newPage();
  // A page in the background gets no frames.
  await page.bringToFront();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile' });
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    if (message.type() === 'error') errors.push(text);
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  const start = Date.now();
  await page.goto(`${base}/${query}`);
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', {
    timeout: 180000,
  });
  // The bar goes once the game runs; its first frame is drawn at the next display refresh.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  return { page, firstFrameMs: Date.now() - start };
}

async function waitForLine(pattern, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const found = lines.find((line) => pattern.test(line));
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  return null;
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    const first = await open(browser, '?log=1');
    console.log(`test-web: first frame after ${first.firstFrameMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 6000));
    await first.page.screenshot({ path: `${output}/first.png` });
    const window = lines.find((line) => /Window \d+x\d+/.test(line));
    console.log(`test-web: ${window || 'no window line'}`);
    await first.page.close();

    lines.length = 0;
    const bot = await open(browser, '?bot=1&levels=1');
    const won = await waitForLine(/^level 1: /, 240);
    if (!won) fail('the bot did not finish level 1');
    else console.log(`test-web: ${won}`);
    const botFailure = lines.find((line) => /^korvane: /.test(line));
    if (botFailure) fail(botFailure);
    await bot.page.screenshot({ path: `${output}/bot.png` });
    await bot.page.close();

    // Another start of the page, as a reload: the progress is there (a returning player starts in the
    // lobby), and the bot goes on with level 2.
    lines.length = 0;
    const again = await open(browser, '?bot=1&levels=1');
    const next = await waitForLine(/^level \d+: /, 240);
    if (!next || !/^level 2: won/.test(next)) fail(`the progress was not kept: ${next || 'no level played'}`);
    else console.log(`test-web: after the reload: ${next}`);
    await again.page.screenshot({ path: `${output}/reload.png` });
    await again.page.close();
  } finally {
    await browser.close();
  }
  for (const error of errors) fail(`console error: ${error}`);
  process.exit(failed ? 1 : 0);
})();
