// The site in a real browser: Debian's Chromium driven by playwright-core, one browser
// session for the whole run. Every page loads cleanly with htmx and the stylesheet
// applied, in both colour schemes and on both sides of the narrow-screen breakpoint;
// the demo's buttons update the page in place and both fragments poll.
//
// VELT_WEBSITE_PROGRAM names the built program; screenshots go to VELT_SCREENSHOTS.

import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer, connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

const program = process.env.VELT_WEBSITE_PROGRAM;
const screenshots = process.env.VELT_SCREENSHOTS ?? join(tmpdir(), 'velt-website-screenshots');

// The flags keep Chromium off the network beyond the site: this machine refuses the
// rest, and without them Chromium's own connections fail.
const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

const pages = [
  { route: '/', name: 'home', heading: 'Build Modern Web Applications in C++' },
  { route: '/features', name: 'features', heading: 'Features' },
  { route: '/ecosystem', name: 'ecosystem', heading: 'The Ecosystem' },
  { route: '/demo', name: 'demo', heading: 'Interactive Demo' },
  { route: '/freedom', name: 'freedom', heading: 'Free as in Freedom' },
];

// The canvas and the figures block poll at the same moment, each swapping with a view
// transition; the browser skips the first when the second starts, and htmx leaves that
// promise's rejection unhandled. The swap still happens: this one page error is expected.
const skippedTransition = 'Transition was skipped. New ViewTransition started';

let site;
let base;
let profile;
let context;

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function accepts(port) {
  return new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1');
    socket.once('connect', () => { socket.destroy(); resolve(true); });
    socket.once('error', () => resolve(false));
  });
}

async function startSite() {
  assert.ok(program, 'VELT_WEBSITE_PROGRAM names the built velt-website');
  const port = await freePort();
  const child = spawn(program, [String(port)], { stdio: ['ignore', 'ignore', 'inherit'] });
  let exited = null;
  child.once('exit', (code) => { exited = code; });
  for (let waited = 0; waited < 30000; waited += 50) {
    if (await accepts(port)) return { child, base: `http://127.0.0.1:${port}` };
    assert.equal(exited, null, `velt-website ended with status ${exited}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  child.kill();
  throw new Error(`velt-website did not serve on port ${port}`);
}

// A page that records what went wrong while it was open.
async function openPage(route, { width = 1280, colorScheme = 'light' } = {}) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => {
    if (error.message !== skippedTransition) problems.push(`page error: ${error.message}`);
  });
  page.on('requestfailed', (request) => problems.push(`failed: ${request.url()} ${request.failure()?.errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`status ${response.status()}: ${response.url()}`);
  });
  await page.setViewportSize({ width, height: 900 });
  await page.emulateMedia({ colorScheme });
  const response = await page.goto(base + route, { waitUntil: 'load' });
  assert.equal(response.status(), 200, route);
  return { page, problems };
}

function style(page, selector, property) {
  return page.locator(selector).first().evaluate((element, name) => getComputedStyle(element)[name], property);
}

before(async () => {
  mkdirSync(screenshots, { recursive: true });
  ({ child: site, base } = await startSite());
  profile = mkdtempSync(join(tmpdir(), 'velt-website-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
  });
});

after(async () => {
  await context?.close();
  site?.kill();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

test('every page loads with htmx, the stylesheet and no error', async () => {
  for (const { route, name, heading } of pages) {
    const { page, problems } = await openPage(route);
    assert.equal(await page.evaluate(() => window.htmx?.version), '2.0.8', route);
    assert.equal((await page.locator('main h1').first().textContent()).trim(), heading, route);
    assert.equal(await style(page, '.site-header', 'position'), 'sticky', route);
    assert.equal(await style(page, 'body', 'backgroundColor'), 'rgb(255, 255, 255)', route);
    assert.equal(await style(page, '.logo-icon', 'width'), '32px', route);
    await page.screenshot({ path: join(screenshots, `${name}.png`), fullPage: true });
    await page.close();
    assert.deepEqual(problems, [], route);
  }
});

test('the dark colour scheme switches the page colours, and the canvas stays dark', async () => {
  for (const colorScheme of ['light', 'dark']) {
    const { page, problems } = await openPage('/demo', { colorScheme });
    const dark = colorScheme === 'dark';
    assert.equal(await style(page, 'body', 'backgroundColor'), dark ? 'rgb(24, 24, 27)' : 'rgb(255, 255, 255)');
    assert.equal(await style(page, 'body', 'color'), dark ? 'rgb(250, 250, 250)' : 'rgb(24, 24, 27)');
    assert.match(await style(page, '.aurora-canvas', 'backgroundImage'), /rgb\(5, 5, 16\)/);
    if (dark) await page.screenshot({ path: join(screenshots, 'demo-dark.png'), fullPage: true });
    await page.close();
    assert.deepEqual(problems, []);
  }
});

test('at 768px and less the navigation hides and the grids take one column', async () => {
  for (const width of [769, 768]) {
    const { page, problems } = await openPage('/features', { width });
    const narrow = width <= 768;
    assert.equal(await style(page, '.nav-links', 'display') === 'none', narrow, `nav at ${width}px`);
    for (const grid of ['.features-grid', '.footer-content']) {
      const columns = (await style(page, grid, 'gridTemplateColumns')).split(' ').length;
      assert.equal(columns === 1, narrow, `${grid} at ${width}px: ${columns} columns`);
    }
    if (narrow) await page.screenshot({ path: join(screenshots, 'features-narrow.png'), fullPage: true });
    await page.close();
    assert.deepEqual(problems, []);
  }
});

test('the waves sit where their style puts them', async () => {
  const { page, problems } = await openPage('/demo');
  const placed = await page.locator('.aurora-canvas .aurora-wave').evaluateAll((waves) => waves.map((wave) => {
    const canvas = wave.parentElement.getBoundingClientRect();
    const y = parseFloat(wave.style.getPropertyValue('--wave-y'));
    return { expected: canvas.height * y / 100, top: parseFloat(getComputedStyle(wave).top) };
  }));
  assert.ok(placed.length >= 3);
  for (const { expected, top } of placed) assert.ok(Math.abs(top - expected) < 1, `top ${top}, expected ${expected}`);
  await page.close();
  assert.deepEqual(problems, []);
});

test('the demo buttons update the page in place', async () => {
  const { page, problems } = await openPage('/demo');
  await page.evaluate(() => { window.loadedOnce = true; });
  const counter = page.locator('.stat-value').first();
  const figure = (index) => page.locator('.aurora-stat-value').nth(index);

  // Each click answers with the page, which htmx swaps in; wait for that answer to settle.
  async function click(label) {
    const answered = page.waitForResponse((response) => response.url().includes('/_velt/com/')
      && !response.url().endsWith('/Poll'));
    await page.getByRole('button', { name: label }).click();
    await answered;
    await page.waitForFunction(() => !document.querySelector('.htmx-request, .htmx-swapping, .htmx-settling'));
  }

  await click('Reset');
  assert.equal((await counter.textContent()).trim(), '0');
  await click('Increment');
  await click('Increment');
  assert.equal((await counter.textContent()).trim(), '2');
  await click('Decrement');
  assert.equal((await counter.textContent()).trim(), '1');

  const waves = Number(await figure(1).textContent());
  await click('Add Wave');
  assert.equal(Number(await figure(1).textContent()), Math.min(waves + 1, 8));
  assert.equal(await page.locator('.aurora-canvas .aurora-wave').count(), Math.min(waves + 1, 8));

  const mode = (await figure(3).textContent()).trim();
  await click('Shift Colors');
  assert.notEqual((await figure(3).textContent()).trim(), mode);

  await click('Boost Solar Wind');
  assert.ok(parseFloat(await figure(0).textContent()) >= 600);
  await click('Calm Aurora');
  assert.ok(parseFloat(await figure(0).textContent()) < 400.05);

  assert.equal(await page.evaluate(() => window.loadedOnce), true, 'the page was not reloaded');
  assert.equal(await page.locator('.section-header h1').count(), 1, 'one demo page after the swaps');
  await page.screenshot({ path: join(screenshots, 'demo-after-clicks.png'), fullPage: true });
  await page.close();
  assert.deepEqual(problems, []);
});

test('the canvas and the figures poll the server', async () => {
  const { page, problems } = await openPage('/demo');
  const canvasPoll = await page.locator('.aurora-canvas').getAttribute('hx-get');
  const statsPoll = await page.locator('.aurora-stats').getAttribute('hx-get');
  assert.equal(await page.locator('.aurora-stats').getAttribute('hx-swap'), 'outerHTML transition:true');
  const styles = () => page.locator('.aurora-canvas .aurora-wave').evaluateAll((waves) => waves.map((w) => w.getAttribute('style')));
  const before = await styles();

  const polled = (path) => page.waitForResponse((response) => response.url() === base + path, { timeout: 15000 });
  const [canvas, stats] = await Promise.all([polled(canvasPoll), polled(statsPoll)]);
  assert.equal(canvas.status(), 200);
  assert.equal(stats.status(), 200);
  // The moved waves replace the old ones inside the canvas; the figures block replaces
  // itself and keeps polling.
  await page.waitForFunction((old) => {
    const now = [...document.querySelectorAll('.aurora-canvas .aurora-wave')].map((w) => w.getAttribute('style'));
    return now.length === old.length && now.some((text, i) => text !== old[i]);
  }, before, { timeout: 10000 });
  await page.waitForFunction(() => document.querySelector('.aurora-stats')?.getAttribute('hx-swap') === 'outerHTML',
    null, { timeout: 10000 });
  assert.equal(await page.locator('.aurora-stats').count(), 1);
  await polled(statsPoll);
  await page.close();
  assert.deepEqual(problems, []);
});
