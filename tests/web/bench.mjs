// The browser build's benchmark (scripts/bench): download size, time to the
// first frame and to Home (at the display's rate; unthrottled shown beside),
// where the start's time went, the shooting view's frame time beside a bare
// WebGL 2 page of the same size in the same browser, and memory. Writes
// Google Benchmark's JSON shape so scripts/bench prints it with the rest.
//   node tests/web/bench.mjs OUT.json [LOADS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { ROOT, serve, chromiumPath, makeGame, PHONE } from './harness.mjs';

const [outFile = path.join(ROOT, 'build/web-bench.json'), loadsText = '5'] = process.argv.slice(2);
const LOADS = Number(loadsText);
const OFFLINE = 'backend_url=http://127.0.0.1:9/parse/&net_check_url=http://127.0.0.1:9/';
const WEB = path.join(ROOT, 'build/web');
const median = (v) => { const s = [...v].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

// What a phone downloads, each file gzipped as a server would send it.
function downloadSize() {
  let raw = 0, gz = 0;
  for (const name of ['index.html', 'page.js', 'settings.json', 'vantaro.js', 'vantaro.wasm', 'vantaro.data']) {
    const bytes = fs.readFileSync(path.join(WEB, name));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw_MB: raw / 1e6, gzip_MB: gz / 1e6 };
}

// Frames at the display's rate (what a player sees), or unthrottled, so that
// a frame's interval is the time the page and the rasteriser need for it.
async function launch(unthrottled) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--enable-precise-memory-info', '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  if (unthrottled) args.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

async function memory(page) {
  return page.evaluate(() => ({
    js_MB: performance.memory.usedJSHeapSize / 1e6,
    wasm_MB: Module.HEAPU8.length / 1e6,
  }));
}

// Mean interval of animation frames over `seconds`, in milliseconds (the
// intervals of an unthrottled page are uneven: short ones between long ones).
async function frameTime(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + s * 1000;
    function tick(t) {
      times.push(t);
      if (t < end) requestAnimationFrame(tick);
      else {
        const frames = times.length - 1;
        resolve({ mean: (times[frames] - times[0]) / frames, frames });
      }
    }
    requestAnimationFrame(tick);
  }), seconds);
}

// The floor: the game's canvas size and the context attributes the game got.
const bare = (size, attributes) => `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{width:100vw;height:100vh;display:block}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = ${size[0]}; c.height = ${size[1]};
const gl = c.getContext('webgl2', ${JSON.stringify(attributes)});
let n = 0;
function frame() { n++; gl.clearColor(0.2, (n % 60) / 60, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script>`;

// Into the first cup's first match, until the user shoots.
async function toShootingView(game) {
  await game.ok('tap Screens/SMManager/HomeSM/Mid/PlayGK');
  await game.ok('waitfor Leagues 60');
  await game.ok('wait 1');
  const dump = await game.ok('dump');
  const pick = (prefix) => dump.items.find((it) => it.type === 'Button' && it.path.startsWith(prefix) && !it.path.slice(prefix.length).includes('/'));
  await game.ok('tap ' + pick('Screens/SMManager/LeaguesSM/Mid/Content/List/Content/').path);
  await game.ok('waitfor Teams 60');
  await game.ok('wait 1');
  const teams = await game.ok('dump');
  const team = teams.items.find((it) => it.type === 'Button' && it.path.startsWith('Screens/SMManager/TeamsSM/Mid/List/Content/'));
  await game.ok('tap ' + team.path);
  await game.ok('wait 0.8');
  const d = await game.ok('dump');
  const yes = d.items.find((it) => it.path.endsWith('/YesBtn') && it.interactable);
  if (yes) await game.ok('tap ' + yes.path);
  await game.ok('waitfor GKSchedule 60');
  await game.ok('wait 1');
  await game.ok('tap GUI/BotMenu/NextBtn');
  await game.ok('waitfor Match 60');
  // The user may keep first: dive until it is the user's turn to shoot.
  for (let i = 0; i < 40; ++i) {
    const s = await game.ok('state');
    if (s.match && s.match.state === 'Shooter') break;
    if (s.match && s.match.state === 'Keeper') {
      await game.ok('wait 1.5');
      await game.ok('swipe left');
      await game.ok('wait 3');
    } else {
      await game.ok('wait 0.5');
    }
  }
  await game.ok('waitfor match:Shooter 60');
  await game.ok('wait 1.5');
}

// The game's shooting view and then the bare page in the same context: mean frame intervals.
async function frames(context, page) {
  const game = await frameTime(page, 4);
  const work = await page.evaluate(() => window.vantaro.timing.frameWork.slice());
  const { size, attributes } = await canvasOf(page);
  const floor = await context.newPage();
  await floor.setViewport(PHONE);
  await floor.setContent(bare(size, attributes));
  const bareFrame = await frameTime(floor, 4);
  await floor.close();
  return { game, bare: bareFrame, work: median(work), size, attributes };
}

async function canvasOf(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const a = canvas.getContext('webgl2').getContextAttributes();
    return { size: [canvas.width, canvas.height],
             attributes: { alpha: a.alpha, depth: a.depth, stencil: a.stencil, antialias: a.antialias,
                           premultipliedAlpha: a.premultipliedAlpha, preserveDrawingBuffer: a.preserveDrawingBuffer,
                           powerPreference: a.powerPreference, desynchronized: a.desynchronized } };
  });
}

// When each step of a start was reached, in ms from the page's navigation:
// the page's own marks, the big files' downloads and the frames before Home.
function startSteps(at) {
  const steps = { ...at.marks };
  for (const [name, end] of at.files) steps[name.replace('vantaro.', '') + '_downloaded'] = end;
  steps.first_frame = at.first;
  steps.home = at.home;
  return steps;
}

// Cold loads to Home, each in a fresh profile-less context (no cached files);
// the last one goes on into a match, where `last` measures it.
async function coldLoads(browser, loads, last) {
  const first = [], home = [], steps = [], framesToHome = [], workToHome = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.goto(server.address + '?' + OFFLINE);
    const game = makeGame(page, []);
    const at = JSON.parse(await page.evaluate(() => window.vantaro.command('waitfor Home 60').then((a) => {
      const t = window.vantaro.timing;
      return JSON.stringify({ answer: JSON.parse(a), home: performance.now(), first: t.firstFrame, marks: t.marks,
                              frameWork: t.frameWork,
                              files: performance.getEntriesByType('resource').filter((r) => /vantaro\.(wasm|data|js)$/.test(r.name))
                                .map((r) => [r.name.split('/').pop(), r.responseEnd]) });
    })));
    if (!at.answer.ok) throw new Error('no Home: ' + JSON.stringify(at.answer));
    first.push(at.first);
    home.push(at.home);
    steps.push(startSteps(at));
    framesToHome.push(at.frameWork.length);
    workToHome.push(at.frameWork.reduce((a, b) => a + b, 0));
    if (i === loads - 1) await last(context, page, game);
    await context.close();
  }
  // Each step's median over the loads (the steps of one load need not add up to these).
  const stepMedians = {};
  for (const name of Object.keys(steps[0])) stepMedians['at_' + name + '_ms'] = median(steps.map((s) => s[name]).filter((v) => v !== undefined));
  return { first_frame_ms: median(first), home_ms: median(home), home_max_ms: Math.max(...home),
           frames_to_home: median(framesToHome), frame_work_to_home_ms: median(workToHome), ...stepMedians };
}

const server = await serve();
const rows = [];
const row = (name, counters) => rows.push({ name, run_name: name, run_type: 'iteration', repetitions: 1, repetition_index: 0,
                                           iterations: 1, real_time: 0, cpu_time: 0, time_unit: 'ms', ...counters });
// At the display's rate, as a player's browser runs; then unthrottled, where
// the page submits frames faster than the rasteriser draws them and a start
// also waits for that backlog to be drawn.
const paced = await launch(false);
let browser = paced;
try {
  row('WebDownload', downloadSize());

  let vsync = null, memoryAt = null;
  const start = await coldLoads(paced, LOADS, async (context, page, game) => {
    await game.ok('wait 2');
    const home = await memory(page);
    await toShootingView(game);
    memoryAt = { home, match: await memory(page) };
    vsync = await frames(context, page);
  });
  await paced.close().catch(() => {});

  browser = await launch(true);
  let free = null;
  const unthrottled = await coldLoads(browser, LOADS, async (context, page, game) => {
    await toShootingView(game);
    free = await frames(context, page);
  });

  row('WebStart', { ...start, loads: LOADS, unthrottled_first_frame_ms: unthrottled.first_frame_ms,
                    unthrottled_home_ms: unthrottled.home_ms, unthrottled_frames_to_home: unthrottled.frames_to_home });
  row('WebShootingViewFrame', { game_ms: vsync.game.mean, bare_ms: vsync.bare.mean, ratio: vsync.game.mean / vsync.bare.mean,
                                unthrottled_game_ms: free.game.mean, unthrottled_bare_ms: free.bare.mean,
                                unthrottled_ratio: free.game.mean / free.bare.mean, main_thread_ms: free.work,
                                width: vsync.size[0], height: vsync.size[1] });
  console.log('the bare page: ' + vsync.size.join('x') + ', ' + JSON.stringify(vsync.attributes));
  row('WebMemory', { home_js_MB: memoryAt.home.js_MB, home_wasm_MB: memoryAt.home.wasm_MB,
                     match_js_MB: memoryAt.match.js_MB, match_wasm_MB: memoryAt.match.wasm_MB });
} finally {
  await paced.close().catch(() => {});
  await browser.close().catch(() => {});
  server.stop();
}
fs.mkdirSync(path.dirname(outFile), { recursive: true });
fs.writeFileSync(outFile, JSON.stringify({ context: { executable: 'chromium ' + chromiumPath() }, benchmarks: rows }, null, 1));
for (const r of rows) console.log(r.name, JSON.stringify(Object.fromEntries(Object.entries(r).filter(([k]) => !['name', 'run_name', 'run_type', 'repetitions', 'repetition_index', 'iterations', 'real_time', 'cpu_time', 'time_unit'].includes(k)))));
