// The 3D view's resolution follows the frame time: on a phone's canvas it starts at its cap
// (1.5 device pixels to the page's pixel); in a fight, with the processor slowed four times
// (DevTools' throttling) it steps down, and once the throttling ends it steps back up.
//
// The fight is played on a small page, whose pictures this software GPU draws within a
// frame of 60 Hz even on a busy machine: so what is measured is the processor. The page's
// main thread gets 12 ms of work a frame meanwhile (what a phone's slower processor spends
// on a frame), which the throttling makes 48.
import { PHONE_LANDSCAPE, stats, toLevelOne, whereIs } from './game.mjs';
import { webTest } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const SMALL = { ...PHONE_LANDSCAPE, width: 480, height: 222, deviceScaleFactor: 1 };

async function until(run, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await stats(run);
    if (test(s)) return s;
    if (Date.now() > end) throw new Error(`${what} within ${timeoutMs / 1000} s: ${JSON.stringify(s)}`);
    await sleep(250);
  }
}

webTest('render_scale', async (run) => {
  // the phone's canvas: the view starts at half its device pixels
  await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await run.waitForLog('page: game started');
  const phone = await stats(run);
  console.log(`phone: ${JSON.stringify(phone)}`);
  if (!phone.automatic || phone.scale_max !== 0.5 || phone.window[0] !== 2532) {
    throw new Error('on a phone the view starts at 1.5 device pixels to the page pixel');
  }
  await run.page.close();

  await run.open('?prefs=memory', { profile: SMALL });
  await toLevelOne(run);
  const before = await until(run, 'the small page is drawn near its full resolution', (s) => s.scale > 0.5, 30000);
  const cdp = await run.page.target().createCDPSession();
  // work of a fixed size, 12 ms of it unthrottled (a loop timed by the clock would not grow)
  await run.page.evaluate(() => {
    const spin = (n) => {
      let x = 0;
      for (let i = 0; i < n; ++i) x = (x * 1664525 + 1013904223) % 4294967296;
      return x;
    };
    let n = 1e5;
    for (;;) {
      const t = performance.now();
      spin(n);
      const ms = performance.now() - t;
      if (ms > 20) {
        window.perFrame = Math.round((n * 12) / ms);
        break;
      }
      n *= 2;
    }
    const work = () => {
      window.spun = spin(window.perFrame);
      if (window.slowPhone) requestAnimationFrame(work);
    };
    window.slowPhone = true;
    requestAnimationFrame(work);
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const low = await until(run, 'the scale falls under 4x throttling', (s) => s.scale < before.scale - 0.05, 30000);
  console.log(`under 4x: ${JSON.stringify(low)}`);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await run.page.evaluate(() => { window.slowPhone = false; });
  // it may still step down a window or two, then climbs
  let lowest = 1;
  const up = await until(run, 'the scale rises once the throttling ends', (s) => {
    lowest = Math.min(lowest, s.scale);
    return s.scale > lowest + 0.01;
  }, 40000);
  console.log(`after: ${JSON.stringify(up)}`);
  await whereIs(run, 'Canvas/Hud/PauseButton');
}, { timeoutMs: 140000 });
