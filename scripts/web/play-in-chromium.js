// Plays the served web build in the system's headless chromium as a phone (390x844, device pixel ratio 3,
// touch), one check after another, each in a file of its own here; none may leave an error in a console.
//   node play-in-chromium.js BASE_URL OUTPUT_FOLDER     (screenshots go to OUTPUT_FOLDER)
// puppeteer-core is found through NODE_PATH (scripts/test-web installs it in its cache folder).
const { mkdirSync } = require('node:fs');
const { consoleErrors, fail, failures, launch, say } = require('./phone');

const checks = [
  ['the first launch: touch, shake, back gesture, hidden page', require('./first-launch')],
  ['a slow network: the loading bar', require('./slow-network')],
  ['the bot and a reload', require('./bot-and-reload')],
];

(async () => {
  const [base, output] = process.argv.slice(2);
  mkdirSync(output, { recursive: true });
  const browser = await launch();
  try {
    for (const [name, check] of checks) {
      const start = Date.now();
      try {
        await check({ browser, base, output });
      } catch (error) {
        fail(`${name}: ${error.stack || error}`);
      }
      say(`${name}: ${((Date.now() - start) / 1000).toFixed(1)} s`);
    }
  } finally {
    await browser.close();
  }
  for (const error of consoleErrors) fail(`console error: ${error}`);
  process.exit(failures.length > 0 ? 1 : 0);
})();
