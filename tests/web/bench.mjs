// The browser build's benchmark (scripts/bench): download size, time to the
// first frame and to Home, the shooting view's frame time beside a bare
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

// Frames are not held to the display's rate, so a frame's interval is the
// time the page and the rasteriser need for it.
async function launch() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--disable-gpu-vsync', '--disable-frame-rate-limit', '--enable-precise-memory-info',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

async function memory(page) {
  return page.evaluate(() => ({
    js_MB: performance.memory.usedJSHeapSize / 1e6,
    wasm_MB: Module.HEAPU8.length / 1e6,
  }));
}

// Median interval of animation frames over `seconds`, in milliseconds.
async function frameTime(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + s * 1000;
    function tick(t) {
      times.push(t);
      if (t < end) requestAnimationFrame(tick);
      else {
        const d = [];
        for (let i = 1; i < times.length; ++i) d.push(times[i] - times[i - 1]);
        d.sort((a, b) => a - b);
        resolve({ median: d[d.length >> 1], frames: d.length });
      }
    }
    requestAnimationFrame(tick);
  }), seconds);
}

const BARE = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{width:100vw;height:100vh;display:block}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl2', { antialias: false });
let n = 0;
function frame() { n++; gl.clearColor(0.2, (n % 60) / 60, 0.3, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script>`;

const server = await serve();
const browser = await launch();
const rows = [];
const row = (name, counters) => rows.push({ name, run_name: name, run_type: 'iteration', repetitions: 1, repetition_index: 0,
                                           iterations: 1, real_time: 0, cpu_time: 0, time_unit: 'ms', ...counters });
try {
  row('WebDownload', downloadSize());

  // Cold loads, each in a fresh profile-less context (no cached files).
  const first = [], home = [];
  let homeMemory = null;
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.goto(server.address + '?' + OFFLINE);
    const game = makeGame(page, []);
    const at = JSON.parse(await page.evaluate(() => window.vantaro.command('waitfor Home 60').then((a) =>
      JSON.stringify({ answer: JSON.parse(a), home: performance.now(), first: window.vantaro.timing.firstFrame }))));
    if (!at.answer.ok) throw new Error('no Home: ' + JSON.stringify(at.answer));
    first.push(at.first);
    home.push(at.home);
    if (i === LOADS - 1) {
      await game.ok('wait 2');
      homeMemory = await memory(page);
      // Into the first cup's first match, until the user shoots.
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
      await game.ok('waitfor match:Shooter 60');
      await game.ok('wait 1.5');
      const matchMemory = await memory(page);
      const gameFrame = await frameTime(page, 4);
      const work = await page.evaluate(() => window.vantaro.timing.frameWork.slice());
      const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      // The bare page, same size, same browser, right after.
      const bare = await context.newPage();
      await bare.setViewport(PHONE);
      await bare.setContent(BARE);
      const bareFrame = await frameTime(bare, 4);
      row('WebShootingViewFrame', { game_ms: gameFrame.median, bare_ms: bareFrame.median, main_thread_ms: median(work),
                                    ratio: gameFrame.median / bareFrame.median, game_frames: gameFrame.frames,
                                    bare_frames: bareFrame.frames, width: size[0], height: size[1] });
      row('WebMemory', { home_js_MB: homeMemory.js_MB, home_wasm_MB: homeMemory.wasm_MB,
                         match_js_MB: matchMemory.js_MB, match_wasm_MB: matchMemory.wasm_MB });
    }
    await context.close();
  }
  row('WebStart', { first_frame_ms: median(first), home_ms: median(home), home_max_ms: Math.max(...home), loads: LOADS });
} finally {
  await browser.close().catch(() => {});
  server.stop();
}
fs.mkdirSync(path.dirname(outFile), { recursive: true });
fs.writeFileSync(outFile, JSON.stringify({ context: { executable: 'chromium ' + chromiumPath() }, benchmarks: rows }, null, 1));
for (const r of rows) console.log(r.name, JSON.stringify(Object.fromEntries(Object.entries(r).filter(([k]) => !['name', 'run_name', 'run_type', 'repetitions', 'repetition_index', 'iterations', 'real_time', 'cpu_time', 'time_unit'].includes(k)))));
