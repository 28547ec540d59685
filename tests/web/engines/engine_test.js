// The browser edition in one engine (chromium, firefox or webkit): the walk of walk.js, with what
// that engine needs around it: firefox-esr plays no sound without a sound server (its audio
// context stays suspended), so every engine gets a PulseAudio of its own with a null sink, in a
// private runtime folder (nothing reaches a real sound device); WebKitGTK has no headless mode,
// so it gets an Xvfb of its own, and a GTK style that lets its window be as narrow as a phone's.
// Both are stopped at the end.
//   node engine_test.js ENGINE SITE SCRIPTS SNAPS SINGLE_FILE WORKER_SCRIPT WORKER_TEMPLATE RUN...
// Exits 77 (skipped) when the engine is missing or cannot start.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');
const { Walk } = require('./walk');

const [engine, site, scripts, snaps, single, workerScript, workerTemplate, ...runs] = process.argv.slice(2);
const children = [];
const folders = [];

function skip(why) {
  console.log(`skipped: ${engine}: ${why}`);
  cleanUp();
  process.exit(77);
}

function cleanUp() {
  for (const child of children.splice(0)) if (child.exitCode === null) child.kill();
  for (const f of folders.splice(0)) fs.rmSync(f, { recursive: true, force: true });
}
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    cleanUp();
    process.exit(1);
  });
}

const found = (program) => spawnSync('sh', ['-c', `command -v ${program}`]).status === 0;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A PulseAudio with only a null sink, its socket in a private folder; null when there is none.
async function soundServer() {
  if (!found('pulseaudio')) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-pulse-'));
  folders.push(dir);
  const socket = path.join(dir, 'native');
  const env = { ...process.env, XDG_RUNTIME_DIR: dir, HOME: dir, PULSE_RUNTIME_PATH: dir,
    PULSE_STATE_PATH: dir };
  const child = spawn('pulseaudio', ['--daemonize=no', '--exit-idle-time=-1', '-n', '--use-pid-file=no',
    '--disable-shm=yes', '--load=module-null-sink sink_name=velk',
    `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env, stdio: 'ignore' });
  children.push(child);
  for (let i = 0; i < 100 && !fs.existsSync(socket) && child.exitCode === null; ++i) await sleep(100);
  return fs.existsSync(socket) ? `unix:${socket}` : null;
}

// An Xvfb on a display it picks itself; its name (":N").
async function display() {
  if (!found('Xvfb')) skip('Xvfb is not installed (WebKitGTK has no headless mode): apt install xvfb');
  const child = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  children.push(child);
  let said = '';
  const name = await new Promise((resolve) => {
    child.stdio[3].on('data', (c) => {
      said += c;
      if (said.includes('\n')) resolve(':' + said.trim());
    });
    child.once('exit', () => resolve(null));
    setTimeout(() => resolve(null), 30000);
  });
  if (!name) skip('Xvfb did not start');
  return name;
}

async function launch(env) {
  if (engine === 'chromium' || engine === 'firefox') {
    let puppeteer;
    try {
      puppeteer = require('puppeteer-core');
    } catch (e) {
      skip('puppeteer-core is not installed (make web installs it: npm ci in tests/web)');
    }
    const { PuppeteerDriver } = require('./puppeteer_driver');
    if (engine === 'chromium') {
      const executablePath = process.env.VELK_CHROMIUM || '/usr/bin/chromium';
      if (!fs.existsSync(executablePath)) skip(`${executablePath} is not installed (apt install chromium)`);
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-chromium-'));
      folders.push(profile);
      const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--autoplay-policy=user-gesture-required', `--user-data-dir=${profile}`];
      if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
      return PuppeteerDriver.launch(puppeteer, { executablePath, headless: true, args, env,
        userDataDir: profile, protocolTimeout: 180000 });
    }
    const executablePath = process.env.VELK_FIREFOX || '/usr/bin/firefox-esr';
    if (!fs.existsSync(executablePath)) skip(`${executablePath} is not installed (apt install firefox-esr)`);
    return PuppeteerDriver.launch(puppeteer, { browser: 'firefox', executablePath, headless: true, env,
      protocolTimeout: 180000 });
  }
  if (engine === 'webkit') {
    const driver = process.env.VELK_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
    if (!fs.existsSync(driver)) skip(`${driver} is not installed (apt install webkit2gtk-driver)`);
    const binary = process.env.VELK_WEBKIT_BROWSER || ['4.1', '4.0', '6.0'].map((v) => {
      const lib = spawnSync('sh', ['-c', `ls /usr/lib/*/webkit2gtk-${v}/MiniBrowser /usr/lib/*/webkitgtk-${v}/MiniBrowser 2>/dev/null`]);
      return String(lib.stdout).split('\n')[0];
    }).find((p) => p);
    if (!binary) skip("WebKitGTK's MiniBrowser is not installed (apt install webkit2gtk-driver)");
    const { WebDriverDriver } = require('./webdriver_driver');
    // MiniBrowser's bar, in a GTK style of its own, as narrow as a phone.
    const config = fs.mkdtempSync(path.join(os.tmpdir(), 'velk-gtk-'));
    folders.push(config);
    fs.mkdirSync(path.join(config, 'gtk-3.0'));
    fs.writeFileSync(path.join(config, 'gtk-3.0', 'gtk.css'),
      '* { min-width: 0; min-height: 0; padding: 0; margin: 0; font-size: 4px; }\n');
    return WebDriverDriver.launch(driver, binary, { ...env, DISPLAY: await display(), XDG_CONFIG_HOME: config });
  }
  console.log(`no such engine: ${engine} (chromium, firefox or webkit)`);
  process.exit(2);
}

(async () => {
  const t0 = Date.now();
  const pulse = await soundServer();
  const env = { ...process.env };
  if (pulse) env.PULSE_SERVER = pulse;
  let sound = null;
  if (!pulse && engine === 'firefox')
    sound = 'no PulseAudio: firefox-esr plays no sound without a sound server (apt install pulseaudio)';
  let driver;
  try {
    driver = await launch(env);
  } catch (e) {
    skip(`${engine} cannot start: ${e.message.split('\n')[0]}`);
  }
  console.log(`time: ${engine}: start: ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  let failures = 1;
  try {
    const walk = new Walk(driver, engine, { site, scripts, snaps, single, workerScript, workerTemplate,
      runs, sound });
    failures = await walk.all();
  } catch (e) {
    console.log(`FAILED: ${engine}: the walk ran through: ${e.message}`);
  } finally {
    await driver.close().catch(() => {});
    cleanUp();
  }
  console.log(`time: ${engine}: all: ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  process.exit(failures ? 1 : 0);
})();
