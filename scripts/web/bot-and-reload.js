// The bot wins level 1 in the page (?bot=1&levels=1), and another start of the page, as a reload, keeps the
// progress: a returning player starts in the lobby, and the bot goes on with level 2.
const { Game, fail, say } = require('./phone');

async function play(browser, base, output, name) {
  const game = await Game.open(browser, base, '?bot=1&levels=1');
  const played = await game.waitForLine(/^level \d+: /, 240);
  const failure = game.line(/^korvane: /);
  if (failure) fail(failure);
  await game.screenshot(`${output}/${name}.png`);
  await game.page.close();
  return played;
}

module.exports = async function botAndReload({ browser, base, output }) {
  const won = await play(browser, base, output, 'bot');
  if (!won || !/^level 1: won/.test(won)) return fail(`the bot did not win level 1: ${won || 'no level played'}`);
  say(won);
  const next = await play(browser, base, output, 'reload');
  if (!next || !/^level 2: won/.test(next)) fail(`the progress was not kept: ${next || 'no level played'}`);
  else say(`after the reload: ${next}`);
};
