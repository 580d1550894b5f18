// Every screen of the menu and of a level on a phone held sideways (844 x 390 CSS px, three
// device pixels to one), each pictured with its layout beside it, then the same layout rules
// as the window's screen shapes (tools/layout_check.py): nothing cut, no two controls over
// each other, none under the banner, controls a thumb can take, text that reads at arm's
// length. Held upright, the page shows what it shows there, checked by the same rules. The
// screens are reached through the game's console, as the window's screens script does.
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { command, frames, PHONE_LANDSCAPE, shot, whereIs } from './game.mjs';
import { PHONE, webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const checker = join(here, '..', '..', 'tools', 'layout_check.py');

async function adShown(run) {
  return run.page.evaluate(() =>
    !Module.ccall('outpost_where', 'string', ['string'], ['ad-close']).startsWith('error'));
}

// Runs the console lines, lets the screen settle and pictures it.
async function screen(run, name, lines = []) {
  for (const line of lines) await command(run, line);
  await frames(run, 20);
  await shot(run, `${name}.png`);
}

webTest('screens', async (run) => {
  await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await whereIs(run, 'Canvas/MainMenu/Play', { timeoutMs: 60000 });
  await run.waitForLog('Interstitial Ad Loaded');
  await screen(run, 'menu');
  await screen(run, 'settings', ['press Canvas/MainMenu/Settings']);
  await screen(run, 'settings_controls', ['press Canvas/Settings/MoreSettings']);
  await screen(run, 'settings_sound_view', ['press Canvas/SettingsControls/Tab2']);
  await screen(run, 'quit_ad', ['press Canvas/SettingsSoundView/Back', 'press Canvas/Settings/Back',
    'press Canvas/MainMenu/Quit']);
  // no more interstitials: the rest of the road is pictured without them
  await command(run, 'ads fill off');
  while (await adShown(run)) {
    await command(run, 'ads close');
    await frames(run, 3);
  }
  await screen(run, 'quit');
  await command(run, 'press Canvas/QuitConfirm/No');
  await command(run, 'press Canvas/MainMenu/Play');
  await frames(run, 3);
  while (await adShown(run)) {
    await command(run, 'ads close');
    await frames(run, 3);
  }
  await screen(run, 'shop');
  await screen(run, 'shop_nocoins', ['press Canvas/Shop/DamageUpgrade']);
  await screen(run, 'shop_locked', ['press Canvas/NoCoins/Ok', 'press Canvas/Shop/NextGun']);
  // the shop shows the owned gun's Select from the frame after
  await command(run, 'press Canvas/Shop/PreviousGun');
  await frames(run, 3);
  await screen(run, 'battlefields', ['press Canvas/Shop/Select']);
  await screen(run, 'levels', ['prefs set level1 3', 'press Canvas/GunSelected/Continue']);
  await screen(run, 'levels_snow', ['prefs set CurrentEnvIndex 1', 'call GuiManager setuipanel 4']);
  await command(run, 'prefs set CurrentEnvIndex 0');
  await command(run, 'call GuiManager setuipanel 3');
  await command(run, 'prefs set level1 0');
  await command(run, 'press Canvas/LevelsEnvironment0/Level1');
  await whereIs(run, 'Canvas/Hud/PauseButton');
  await command(run, 'set PlayerCharacter invulnerable true');
  await screen(run, 'hud');
  // two spoken lines written large, above the HUD's readouts and controls
  for (const line of ['prefs set Subtitles 1', 'prefs set SubtitleSize 2',
    'set AudioSource@ButtonSound clip voice_alert', 'call AudioSource@ButtonSound play_own_once'])
    await command(run, line);
  await frames(run, 6);
  await screen(run, 'hud_subtitles', ['set AudioSource@ButtonSound clip voice_cover',
    'call AudioSource@ButtonSound play_own_once']);
  await command(run, 'prefs set Subtitles 0');
  await command(run, 'set AudioSource@ButtonSound clip click');
  await screen(run, 'pause', ['press Canvas/Hud/PauseButton']);
  await screen(run, 'level_settings', ['press Canvas/Pause/Settings']);
  await screen(run, 'weakgun', ['press Canvas/Settings/Back', 'call GuiManager setuipanel 13']);
  await screen(run, 'failed', ['call GuiManager setuipanel 8']);
  await screen(run, 'complete', ['call GuiManager Onlevelcomplete']);
  // A phone with a notch on its left and a bar at its foot, as its browser says them: the
  // page hands them on, and the HUD keeps clear of them.
  await run.page.evaluate(() => {
    document.getElementById('safe').style.padding = '0px 0px 21px 47px';
    window.outpostPassCutouts();
  });
  await screen(run, 'complete_notch');
  await screen(run, 'hud_notch', ['call GuiManager setuipanel 2']);
  const notch = JSON.parse(await run.page.evaluate(() => Module.ccall('outpost_layout', 'string', [], [])));
  if (notch.safe[0] < 140 || notch.safe[3] < 60) throw new Error(`the page's insets did not reach the game: ${notch.safe}`);
  // the phone turned upright over a level
  await run.page.setViewport(PHONE);
  await screen(run, 'upright');

  const r = spawnSync('python3', [checker, run.out], { encoding: 'utf8' });
  process.stdout.write(r.stdout ?? '');
  if (r.status !== 0) throw new Error(`the layout rules fail: ${r.stdout.trim().split('\n').at(-1)} ${r.stderr ?? ''}`);
}, { timeoutMs: 140000 });
