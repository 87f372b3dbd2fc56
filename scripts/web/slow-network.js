// A first launch over a slow phone network, in a browser profile of its own: the loading bar, in the middle of
// the screen, fills as the game's code and resources arrive (seen on a screenshot taken midway: the filled
// part and the rest of the bar in their colours, the amount in its text), never goes back, says when the
// game is starting and goes once it runs. Then a shake in a browser that asks no permission for the motion
// sensor (the page listens at once) reaches the game.
const png = require('./png');
const { Game, fail, say, sleep } = require('./phone');

// About a second and a half for the whole download on the loopback server.
const network = { download: 8e6, upload: 1e6, latency: 40 };

function barState(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const rect = document.getElementById(id).getBoundingClientRect();
      return { left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom, width: rect.width };
    };
    return {
      shown: document.getElementById('loading').style.display !== 'none',
      text: document.getElementById('status').textContent,
      bar: box('bar'),
      fill: box('fill'),
      status: box('status'),
      screen: innerWidth,
    };
  });
}

const yellow = ([r, g, b]) => r > 230 && g > 170 && g < 230 && b < 110;
const track = ([r, g, b]) => Math.abs(r - 0x39) < 20 && Math.abs(g - 0x44) < 20 && Math.abs(b - 0x6e) < 20;

async function watchTheBar(game, output) {
  const states = [];
  let midway = null;
  while (true) {
    const state = await barState(game.page);
    states.push(state);
    const share = state.fill.width / state.bar.width;
    if (!midway && state.shown && share > 0.1 && share < 0.7) {
      midway = { state, shot: png.decode(await game.screenshot(`${output}/loading.png`)) };
    }
    if (!state.shown) break;
    if (states.length > 600) return fail('the loading bar stayed for a minute');
    await sleep(50);
  }
  if (!midway) return fail('no screenshot of the loading bar midway: the download was too quick to see');
  const { state, shot } = midway;
  const centred = (box) => Math.abs(box.left - (state.screen - box.right)) <= 1;
  if (!centred(state.bar) || !centred(state.status)) fail('the loading bar or its text is not centred');
  const y = Math.round(((state.bar.top + state.bar.bottom) / 2) * 3);
  const filled = png.pixel(shot, Math.round((state.fill.left + state.fill.width / 2) * 3), y);
  const rest = png.pixel(shot, Math.round(((state.fill.right + state.bar.right) / 2) * 3), y);
  if (!yellow(filled) || !track(rest)) {
    fail(`the loading bar midway shows ${filled} where it is filled and ${rest} beyond`);
  }
  if (!/^Loading… \d+\.\d of \d+\.\d MB$/.test(state.text)) fail(`the loading bar midway says "${state.text}"`);
  const widths = states.filter((s) => s.shown).map((s) => s.fill.width);
  if (widths.some((width, i) => i > 0 && width < widths[i - 1])) fail('the loading bar went back');
  if (!states.some((s) => s.shown && s.text === 'Starting…')) fail('the loading bar never said the game was starting');
  say(`the loading bar midway: "${state.text}", ${Math.round((100 * state.fill.width) / state.bar.width)}% filled`);
}

// A browser with motion events and no permission to ask for them (this one has the call).
function motionWithoutPermission() {
  delete DeviceMotionEvent.requestPermission;
}

async function shakeWithoutAsking(game) {
  if (!(await game.waitForView((view) => view.cells.length > 0, 30))) return fail('level 1 did not open');
  const from = game.lines.length;
  await game.shake();
  if (!(await game.waitForLine(/^Shake event detected/, 5, from))) {
    fail('a shake, in a browser that asks no permission for it, did not reach the game');
  }
}

module.exports = async function slowNetwork({ browser, base, output }) {
  const context = await browser.createBrowserContext();
  try {
    const game = await Game.open(context, base, '?log=1&report=1', {
      before: motionWithoutPermission,
      network,
      waitForStart: false,
    });
    await watchTheBar(game, output);
    await shakeWithoutAsking(game);
  } finally {
    await context.close();
  }
};
