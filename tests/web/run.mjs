// The browser tests: `node tests/web/run.mjs CASE` runs one case against
// `scripts/web serve` in headless Chromium and exits 0 when it passes.
// CTest runs each case under the label "web" (see CMakeLists.txt).
import assert from 'node:assert/strict';
import path from 'node:path';
import { ROOT, serve, launchBrowser, openGame, makeGame, averageColour, saveDataUrl, PHONE } from './harness.mjs';

const SHOTS = path.join(ROOT, 'build/web-test');
const HOME = 'Screens/SMManager/HomeSM/Mid/';
const CUPS_LIST = 'Screens/SMManager/LeaguesSM/Mid/Content/List/Content/';
const TEAMS_LIST = 'Screens/SMManager/TeamsSM/Mid/List/Content/';

// Settings of the test backend, passed to the page in its query string.
function backendQuery() {
  const url = process.env.VANTARO_TEST_PARSE_URL;
  if (!url) return null;
  return new URLSearchParams({
    backend_url: url,
    backend_app_id: process.env.VANTARO_TEST_PARSE_APP_ID,
    backend_rest_key: process.env.VANTARO_TEST_PARSE_REST_KEY,
    net_check_url: url + 'health',
  }).toString();
}
// Without a backend the game is pointed at a closed port: it plays offline.
const OFFLINE = 'backend_url=http://127.0.0.1:9/parse/&net_check_url=http://127.0.0.1:9/';

async function touchIntoCupList(game) {
  await game.ok('waitfor Home 30');
  await game.touchButton(HOME + 'PlayGK');
  await game.ok('waitfor Leagues 10');
}

// Touch the dialog's yes (or only) button when one is open; true if one was.
async function answerDialogByTouch(game) {
  const s = await game.state();
  if (!s.dialogs || s.dialogs.length === 0) return false;
  const yes = await game.buttonCentre('/YesBtn');
  const at = yes || await game.buttonCentre('/CloseBtn');
  if (!at) return false;
  await game.touchTap(at[0], at[1]);
  await game.ok('wait 0.8');
  return true;
}

// What the page says when the browser or the network lets the game down.
const BAD_CONDITIONS = [
  { what: 'the packed assets do not download', block: /vantaro\.data$/, message: /vantaro\.data\) could not be downloaded/ },
  { what: 'the wasm does not download', block: /vantaro\.wasm$/, message: /vantaro\.wasm\) could not be downloaded/ },
  { what: 'no WebGL 2', script: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : original.call(this, type, ...rest);
      };
    }, message: /no WebGL 2/ },
  { what: 'IndexedDB refused', script: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); },
    notice: /saves last for this visit only/, plays: true },
];

const CASES = {
  // The page reaches Home and what it draws is the stadium with its pitch.
  async home(browser, address) {
    const game = await openGame(browser, address, { query: OFFLINE });
    await game.ok('waitfor Home 30');
    await game.ok('wait 0.5');
    const shot = await game.ok('screenshot');
    assert.match(shot.dataUrl, /^data:image\/png;base64,/);
    saveDataUrl(shot.dataUrl, path.join(SHOTS, 'home.png'));
    // The pitch fills the lower part of the picture, below the buttons.
    const pitch = await averageColour(game.page, shot.dataUrl, [0.1, 0.74, 0.8, 0.1]);
    assert.equal(pitch.width, 720);
    assert.equal(pitch.height, 1280);
    assert.ok(pitch.g > pitch.r + 40 && pitch.g > pitch.b + 40, `the pitch is not green: ${JSON.stringify(pitch)}`);
    const sky = await averageColour(game.page, shot.dataUrl, [0.3, 0.15, 0.4, 0.05]);
    assert.ok(sky.b > sky.r + 30, `the sky is not blue: ${JSON.stringify(sky)}`);
    // The context asks for no more than the game draws with: multisampling
    // or a kept drawing buffer costs the software rasteriser every pixel.
    const context = await game.page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getContextAttributes());
    assert.deepEqual({ antialias: context.antialias, preserveDrawingBuffer: context.preserveDrawingBuffer, stencil: context.stencil },
                     { antialias: false, preserveDrawingBuffer: false, stencil: false });
  },

  // A finger on CUPS opens the list of cups.
  async 'cups-by-touch'(browser, address) {
    const game = await openGame(browser, address, { query: OFFLINE });
    await touchIntoCupList(game);
    assert.ok(await game.buttonCentre('', CUPS_LIST), 'the cup list shows no cup');
  },

  // A whole cup match played with the finger: drags from the ball to shoot,
  // swipes to dive, up to the dialog at its end.
  async 'cup-match-by-touch'(browser, address) {
    const game = await openGame(browser, address, { query: OFFLINE });
    await touchIntoCupList(game);
    await game.touchButton('', CUPS_LIST);
    await game.ok('waitfor Teams 30');
    await game.touchButton('', TEAMS_LIST);
    await game.ok('wait 0.8');
    assert.ok(await answerDialogByTouch(game), 'no dialog confirmed the team');
    await game.ok('waitfor GKSchedule 60');
    await game.touchButton('GUI/BotMenu/NextBtn');
    await game.ok('waitfor Match 30');
    let shots = 0, dives = 0, ignored = 0;
    // After a kick or a dive the turn moves on; a touch the game missed leaves it waiting.
    const turnMovedOn = async (before) => {
      for (let i = 0; i < 40; ++i) {
        const s = await game.state();
        if (s.screen !== 'Match' || !s.match || s.match.state !== before.state || s.match.round !== before.round)
          return true;
        await game.ok('wait 0.25');
      }
      return false;
    };
    const deadline = Date.now() + 700000;
    while (Date.now() < deadline) {
      const s = await game.state();
      if (s.screen === 'Endmatch') break;
      assert.equal(s.screen, 'Match', 'the match was left before its end');
      const match = s.match;
      if (match && (match.state === 'Shooter' || match.state === 'Keeper')) {
        await game.ok('wait 1.5');
        const now = (await game.state()).match;
        if (!now || now.state !== match.state || now.round !== match.round) continue;
        if (match.state === 'Shooter') {
          const ball = (await game.ok('find Ball')).canvas;
          const goal = (await game.ok('project 0.8 1.0 0')).canvas;
          await game.touchDrag(ball, goal, 6);
          ++shots;
        } else {
          await game.touchDrag([540, 1100], [240, 1000], 4);
          ++dives;
        }
        if (!(await turnMovedOn(now))) ++ignored;
      } else {
        await game.ok('wait 0.5');
      }
    }
    const end = await game.state();
    assert.equal(end.screen, 'Endmatch', `the match did not end: ${JSON.stringify(end)}`);
    assert.ok(shots >= 3 && dives >= 3, `shots ${shots}, dives ${dives}`);
    assert.equal(ignored, 0, `${ignored} of ${shots + dives} kicks and dives were not taken`);
    let after = end;
    for (let i = 0; i < 40 && after.dialogs.length === 0; ++i) {
      await game.ok('wait 0.25');
      after = await game.state();
    }
    assert.ok(after.dialogs.length > 0, `no dialog at the end of the match: ${JSON.stringify(after)}`);
    const shot = await game.ok('screenshot');
    saveDataUrl(shot.dataUrl, path.join(SHOTS, 'end-of-match.png'));
  },

  // Each bad condition gets its own clear words on the page, never a blank canvas.
  async 'bad-conditions'(browser, address) {
    for (const c of BAD_CONDITIONS) {
      const page = await browser.newPage();
      await page.setViewport(PHONE);
      if (c.script) await page.evaluateOnNewDocument(c.script);
      if (c.block) {
        await page.setRequestInterception(true);
        page.on('request', (r) => (c.block.test(new URL(r.url()).pathname) ? r.respond({ status: 404, body: '' }) : r.continue()));
      }
      await page.goto(address + '?' + OFFLINE);
      const shown = c.notice ? '#notice' : '#message';
      await page.waitForFunction((sel) => getComputedStyle(document.querySelector(sel)).display !== 'none', { timeout: 30000 }, shown)
        .catch(() => { throw new Error(`${c.what}: nothing was shown`); });
      const text = await page.$eval(shown, (e) => e.textContent);
      assert.match(text, c.message || c.notice, c.what);
      if (c.plays) {
        const game = makeGame(page, []);
        await game.ok('waitfor Home 30');
        await game.ok('pref set WebVisitOnly yes');
        assert.equal((await game.ok('pref get WebVisitOnly')).value, 'yes', c.what);
        assert.equal(await page.$$eval('#notice', (n) => n.length), 1);
      }
      await page.close();
    }
  },

  // What the game stores is in IndexedDB: it survives a reload of the page.
  async 'store-survives-reload'(browser, address) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    let game = await openGame(browser, address, { query: OFFLINE, page });
    await game.ok('waitfor Home 30');
    assert.equal(await page.evaluate(() => window.vantaro.storeIsPersistent()), true);
    const device = (await game.ok('pref get device_uuid')).value;
    assert.ok(device && device.length === 36, `no device id: ${device}`);
    const value = 'kept-' + Date.now();
    await game.ok('pref set WebReloadProbe ' + value);
    await page.reload();
    game = makeGame(page, game.log);
    await game.ok('waitfor Home 30');
    assert.equal((await game.ok('pref get WebReloadProbe')).value, value);
    assert.equal((await game.ok('pref get device_uuid')).value, device);
    await context.close();
  },

  // The first start in a browser makes exactly one user record on the backend.
  async 'backend-first-start'(browser, address) {
    const query = backendQuery();
    if (!query) {
      if (process.env.VANTARO_SERVICES_REQUIRED) throw new Error('no test backend (VANTARO_TEST_PARSE_URL)');
      console.log('SKIP: no test backend');
      return;
    }
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const game = await openGame(browser, address, { query, page });
    await game.ok('waitfor Home 30');
    let objectId = null;
    for (let i = 0; i < 100 && !objectId; ++i) {
      objectId = (await game.ok('pref get objectId')).value;
      if (!objectId) await game.ok('wait 0.2');
    }
    assert.ok(objectId, 'the game got no user record:\n' + game.log.slice(-40).join('\n'));
    const device = (await game.ok('pref get device_uuid')).value;
    await game.ok('wait 2');
    const where = encodeURIComponent(JSON.stringify({ device_uuid: device }));
    const response = await fetch(process.env.VANTARO_TEST_PARSE_URL + 'classes/UserData?where=' + where, {
      headers: {
        'X-Parse-Application-Id': process.env.VANTARO_TEST_PARSE_APP_ID,
        'X-Parse-Master-Key': process.env.VANTARO_TEST_PARSE_MASTER_KEY,
      },
    });
    const rows = (await response.json()).results;
    assert.equal(rows.length, 1, JSON.stringify(rows));
    assert.equal(rows[0].objectId, objectId);
    // The keys never reach the console.
    const joined = game.log.join('\n');
    assert.ok(!joined.includes(process.env.VANTARO_TEST_PARSE_REST_KEY), 'the REST key was logged');
    await context.close();
  },
};

const name = process.argv[2];
if (!CASES[name]) {
  console.error(`usage: node tests/web/run.mjs {${Object.keys(CASES).join('|')}}`);
  process.exit(2);
}
let server = null, browser = null, status = 0;
try {
  server = await serve();
  browser = await launchBrowser();
  await CASES[name](browser, server.address);
  console.log(`PASS ${name}`);
} catch (e) {
  console.error(`FAIL ${name}: ${e.stack || e}`);
  status = 1;
} finally {
  if (browser) await browser.close().catch(() => {});
  if (server) server.stop();
}
process.exit(status);
