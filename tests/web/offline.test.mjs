// The game kept on the phone: after a first visit the browser could install it (its manifest
// and service worker), the service worker holds this build, a second start fetches nothing
// of the bundle from the network, and with the network gone
// (the server ended) the page still starts, reaches the menu and plays a level.
import { PHONE_LANDSCAPE, stats, toLevelOne, whereIs } from './game.mjs';
import { webTest } from './harness.mjs';

const BUNDLE = /\.(js|wasm|data|pack)\?v=/;

webTest('offline', async (run) => {
  let from = await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await run.waitForLog('is kept on this device', { from });
  // installable: a manifest with its icons, a service worker that answers for the page
  const cdp = await run.page.target().createCDPSession();
  const { installabilityErrors: why } = await cdp.send('Page.getInstallabilityErrors');
  const manifest = await cdp.send('Page.getAppManifest');
  console.log(`manifest ${manifest.url}: installability errors ${JSON.stringify(why)}`);
  if (why.length || !manifest.data) throw new Error(`the browser would not install the game: ${JSON.stringify(why)}`);
  const firstVisit = run.served.filter((r) => BUNDLE.test(r));
  if (firstVisit.length < 8) throw new Error(`the first visit fetched only ${firstVisit.join(', ')}`);
  await run.page.close();

  // a second start: the page may be asked for again, the bundle never
  const mark = run.served.length;
  from = await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await whereIs(run, 'Canvas/MainMenu/Play', { timeoutMs: 30000 });
  await run.waitForLog('is kept on this device', { from });
  const again = run.served.slice(mark);
  console.log(`the second start asked the network for: ${again.join(', ') || 'nothing'}`);
  const bundleAgain = again.filter((r) => BUNDLE.test(r));
  if (bundleAgain.length) throw new Error(`the second start fetched ${bundleAgain.join(', ')}`);
  await run.page.close();

  // no network at all
  await run.stopServer();
  from = await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await toLevelOne(run);
  const start = await stats(run);
  await new Promise((r) => setTimeout(r, 3000));
  const later = await stats(run);
  console.log(`offline: level 1 plays, ${(later.time - start.time).toFixed(2)} s of game time in 3 s, ${later.drawn - start.drawn} frames drawn`);
  if (!(later.time - start.time > 1) || later.drawn - start.drawn < 10) throw new Error('the level does not play offline');
  const failed = run.lines.slice(from).filter((l) => l.startsWith('requestfailed') || l.startsWith('error'));
  if (failed.length) throw new Error(`offline: ${failed.join('; ')}`);
}, { timeoutMs: 120000 });
