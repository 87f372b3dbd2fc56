// A player's first launch on a phone, in a browser profile of its own: level 1 opens with its tutorial, whose
// play a touch presses; a touch on an item moves it into the first cell of the row (seen on the screenshots'
// pixels: the cell changes, a cell left empty does not); a shake of the phone, through the device-motion
// events the page listens to once the player's first touch has granted it the motion sensor (as browsers
// that ask for it want), reaches the game; the browser's back gesture is the game's back key (the pause window
// opens, and closes again) and the page is not left; and a page hidden behind another tab is a loss of focus
// (the progress is saved into the browser's storage while the page is hidden).
const png = require('./png');
const { Game, fail, say, sleep, until } = require('./phone');

// The browser of such phones: motion events only after DeviceMotionEvent.requestPermission, which the page may
// call from a touch only. Here it grants at once, and counts the calls, and whether a touch was being handled.
function motionNeedsPermission() {
  window.korvanePermission = { asked: 0, inGesture: 0 };
  DeviceMotionEvent.requestPermission = () => {
    window.korvanePermission.asked += 1;
    if (navigator.userActivation.isActive) window.korvanePermission.inGesture += 1;
    return Promise.resolve('granted');
  };
}

// The progress file as the page's storage holds it: its time and size, or null.
function storedProgress(game) {
  return game.page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const database = open.result;
          const get = database.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/.database/Database.bytes');
          get.onerror = () => reject(get.error);
          get.onsuccess = () => {
            database.close();
            const file = get.result;
            resolve(file ? { time: file.timestamp.getTime(), size: file.contents.length } : null);
          };
        };
      }),
  );
}

// Past the windows level 1 opens (its tutorial, the new items), each answered by a touch on its play once it
// has finished opening, until items can be tapped with no window over them for a while.
async function intoPlay(game) {
  const answers = ['play', 'playButton'];
  const windowOpen = (view) => answers.some((name) => view.buttons.has(name));
  if (!(await game.waitForView(windowOpen, 30))) {
    fail(`level 1 opened no tutorial: ${game.view().line}`);
    return false;
  }
  const deadline = Date.now() + 40000;
  let calmSince = null;
  while (calmSince === null || Date.now() - calmSince < 2000) {
    if (Date.now() > deadline) {
      fail(`level 1's windows did not make way for it: ${game.view().line}`);
      return false;
    }
    const view = game.view();
    const answer = answers.find((name) => view.buttons.has(name));
    if (answer) {
      calmSince = null;
      // A window has finished opening when its button stays where it is.
      await sleep(1500);
      const settled = game.view().buttons.get(answer);
      if (settled) await game.tap(settled);
      await sleep(500);
    } else if (view.items.length === 0) {
      calmSince = null;
    } else if (calmSince === null) {
      calmSince = Date.now();
    }
    await sleep(100);
  }
  return true;
}

// The view once nothing on the screen has moved for a second: the report has written no new line since.
async function stillView(game) {
  const viewLines = () => game.lines.filter((text) => text.startsWith('view ')).length;
  return until(async () => {
    const count = viewLines();
    await sleep(1000);
    return viewLines() === count ? game.view() : null;
  }, 20);
}

async function touchAnItem(game, output) {
  const before = await stillView(game);
  if (!before) return fail(`the items did not come to rest: ${game.view().line}`);
  if (before.cells.length < 7 || before.row.length !== 0) {
    return fail(`no empty row of cells to fill: ${before.line}`);
  }
  const first = Game.shotPixel(before.cells[0]);
  const last = Game.shotPixel(before.cells[6]);
  // A cell's icon fills most of it; the cells are their spacing apart.
  const half = Math.round((before.cells[1].x - before.cells[0].x) * 0.35);
  const item = before.items[0];
  const emptyShot = png.decode(await game.screenshot(`${output}/before-touch.png`));
  await game.tap(item);
  const taken = await game.waitForView((view) => view.row.length > 0, 10);
  if (!taken) return fail(`the touch on ${item.kind} at ${item.x},${item.y} took nothing: ${game.view().line}`);
  if (taken.row.length !== 1 || taken.row[0] !== item.kind || taken.free !== before.free - 1) {
    fail(`one touch on ${item.kind} made the row ${taken.row.join(',')} with ${taken.free} free of ${before.free}`);
  }
  // The item's flight into the cell.
  await sleep(1500);
  const filledShot = png.decode(await game.screenshot(`${output}/after-touch.png`));
  const firstChanged = png.changedShare(emptyShot, filledShot, first.x, first.y, half);
  const lastChanged = png.changedShare(emptyShot, filledShot, last.x, last.y, half);
  say(`the touch on ${item.kind} changed ${Math.round(firstChanged * 100)}% of the first cell's pixels and ` +
      `${Math.round(lastChanged * 100)}% of the seventh's`);
  if (firstChanged < 0.2) fail('the first cell does not show the touched item on the screenshot');
  if (lastChanged > 0.02) fail('the seventh cell changed on the screenshot though nothing went there');
}

async function shakeThePhone(game) {
  const permission = await game.page.evaluate(() => window.korvanePermission);
  if (permission.asked !== 1 || permission.inGesture !== 1) {
    fail(`the motion sensor was asked for ${permission.asked} times, ${permission.inGesture} of them in a touch`);
  }
  const from = game.lines.length;
  await game.shake();
  const seen = await game.waitForLine(/^Shake event detected/, 5, from);
  if (!seen) fail('a shake of the phone did not reach the game');
  else say(`a shake: "${seen}"`);
}

async function goBack(game, output) {
  const address = game.page.url();
  const entries = await game.page.evaluate(() => {
    window.korvaneStillHere = true;
    return history.length;
  });
  await game.page.goBack();
  const paused = await game.waitForView((view) => view.buttons.has('continueBtn'), 10);
  if (!paused) fail(`the back gesture opened no pause window: ${game.view().line}`);
  await sleep(1000); // its opening
  await game.screenshot(`${output}/back.png`);
  await game.page.goBack();
  const closed = await game.waitForView((view) => !view.buttons.has('continueBtn') && view.items.length > 0, 10);
  if (!closed) fail(`a second back gesture left the pause window open: ${game.view().line}`);
  const stayed = await game.page.evaluate(() => window.korvaneStillHere === true);
  if (!stayed || game.page.url() !== address) fail(`the back gesture left the page for ${game.page.url()}`);
  // Each back gesture comes back to the page's own entry, adding none.
  const after = await game.page.evaluate(() => history.length);
  if (after !== entries) fail(`two back gestures made the history ${after} entries long, from ${entries}`);
  if (paused && closed && stayed) say('the back gesture opened the pause window and closed it; the page stayed');
}

// Another tab over the game's: the game's page is hidden, gets no frames, and has saved by then.
async function hide(game, context) {
  const saved = await storedProgress(game);
  if (!saved) return fail('no progress in the browser storage after the start');
  const from = game.lines.length;
  const other = await context.newPage();
  await other.bringToFront();
  const hidden = await until(() => game.page.evaluate(() => document.visibilityState === 'hidden'), 5);
  if (!hidden) return fail('the game page did not go to the background behind another tab');
  const stored = await until(async () => {
    const now = await storedProgress(game);
    return now && now.time > saved.time ? now : null;
  }, 5);
  if (!game.line(/^OnApplicationFocus Notifications False$/, from)) fail('the hidden page was no loss of focus');
  if (!stored) fail('the hidden page did not save the progress into the browser storage');
  else say(`hidden: the progress (${stored.size} bytes) was saved into the browser storage`);
  await other.close();
  await game.page.bringToFront();
  const back = await game.waitForLine(/^OnApplicationFocus Notifications True$/, 5, from);
  if (!back) fail('the page shown again was no return of focus');
}

module.exports = async function firstLaunch({ browser, base, output }) {
  const context = await browser.createBrowserContext();
  try {
    const game = await Game.open(context, base, '?log=1&report=1', { before: motionNeedsPermission });
    say(`first frame after ${game.firstFrameMs} ms`);
    say(game.line(/^Window \d+x\d+/) || 'no window line');
    if (!(await intoPlay(game))) return;
    await game.screenshot(`${output}/first.png`);
    await touchAnItem(game, output);
    await shakeThePhone(game);
    await goBack(game, output);
    await hide(game, context);
  } finally {
    await context.close();
  }
};
