// What the browser tests share: the page served by `scripts/web serve`, a
// headless Chromium (Debian's, through puppeteer-core) with a phone's
// screen, and the game's automation protocol through window.vantaro.
import puppeteer from 'puppeteer-core';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// VANTARO_CHROMIUM, else chromium on the PATH.
export function chromiumPath() {
  if (process.env.VANTARO_CHROMIUM) return process.env.VANTARO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on the PATH (scripts/web chromium installs it; VANTARO_CHROMIUM names another)');
}

// `scripts/web serve 0` on a free port; resolves to its address.
export async function serve() {
  const child = spawn(path.join(ROOT, 'scripts/web'), ['serve', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`scripts/web serve ended (${code})`)));
    child.stdout.once('data', (d) => resolve(String(d).trim()));
  });
  return { address, stop: () => child.kill('SIGTERM') };
}

export async function launchBrowser() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
                '--disable-renderer-backgrounding'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

export const PHONE = { width: 360, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

// A page of the game; `log` gathers the console, `send` speaks the protocol.
export async function openGame(browser, address, { query = '', viewport = PHONE, page = null } = {}) {
  page = page || await browser.newPage();
  await page.setViewport(viewport);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(address + (query ? '?' + query : ''));
  return makeGame(page, log);
}

export function makeGame(page, log) {
  const game = {
    page,
    log,
    async send(line) {
      const text = await page.evaluate((l) => window.vantaro.command(l), line);
      return JSON.parse(text);
    },
    async ok(line) {
      const answer = await game.send(line);
      if (answer.ok !== true) throw new Error(`${line}: ${JSON.stringify(answer)}\n${log.slice(-30).join('\n')}`);
      return answer;
    },
    async state() { return game.send('state'); },
    // Page (CSS) pixels of a reference-canvas point: the canvas keeps the
    // whole 1080x1920 area in view, scaled to fit.
    async toPage(x, y) {
      const size = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
      const scale = Math.min(size[0] / 1080, size[1] / 1920);
      return [x * scale, y * scale];
    },
    // The centre of the first visible button whose path ends with `suffix`.
    async buttonCentre(suffix, under = '') {
      const dump = await game.ok('dump');
      const item = dump.items.find((i) => i.interactable && (i.type === 'Button' || i.type === 'Toggle') &&
        (suffix ? i.path.endsWith(suffix) : true) && i.path.startsWith(under) &&
        (!under || !i.path.slice(under.length).includes('/')));
      if (!item) return null;
      return [item.rect[0] + item.rect[2] / 2, item.rect[1] + item.rect[3] / 2];
    },
    // A real tap of the touch screen at a reference-canvas point.
    async touchTap(x, y) {
      const [px, py] = await game.toPage(x, y);
      await page.touchscreen.tap(px, py);
    },
    async touchButton(suffix, under = '') {
      const at = await game.buttonCentre(suffix, under);
      if (!at) throw new Error(`no button ${under}*${suffix} on ${JSON.stringify((await game.state()).screen)}`);
      await game.touchTap(at[0], at[1]);
      await game.ok('frames 3');
    },
    // A finger put down at one point, moved in `steps` animation frames, lifted at another.
    async touchDrag(from, to, steps = 6) {
      const [x0, y0] = await game.toPage(from[0], from[1]);
      const [x1, y1] = await game.toPage(to[0], to[1]);
      await page.touchscreen.touchStart(x0, y0);
      await game.ok('frames 1');
      for (let i = 1; i <= steps; ++i) {
        await page.touchscreen.touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        await game.ok('frames 1');
      }
      await page.touchscreen.touchEnd();
      await game.ok('frames 2');
    },
  };
  return game;
}

// A PNG data URL's pixels are not decoded here: the tests look at the bytes
// of the screenshot through a small canvas in the page itself.
export async function averageColour(page, dataUrl, box) {
  return page.evaluate(async (url, b) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const x = Math.round(b[0] * img.width), y = Math.round(b[1] * img.height);
    const w = Math.max(1, Math.round(b[2] * img.width)), h = Math.max(1, Math.round(b[3] * img.height));
    const d = g.getImageData(x, y, w, h).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < d.length; i += 4) { sum[0] += d[i]; sum[1] += d[i + 1]; sum[2] += d[i + 2]; }
    const n = d.length / 4;
    return { r: sum[0] / n, g: sum[1] / n, b: sum[2] / n, width: img.width, height: img.height };
  }, dataUrl, box);
}

export function saveDataUrl(dataUrl, file) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, Buffer.from(dataUrl.split(',')[1], 'base64'));
}
