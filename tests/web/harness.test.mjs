// The harness itself, on a fixture page: chromium draws WebGL 2 at the phone's size, a tap and
// a drag arrive as touch events where they were aimed (in CSS pixels), and the picture
// checker sees what was drawn at three device pixels to a CSS pixel.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

webTest('harness', async (run) => {
  await run.open();
  await run.waitForLog('webgl2 1170x2532', { timeoutMs: 20000 });
  await run.tap(100, 200);
  await run.waitForLog('touchend 100 200 after 0 moves');
  const from = run.lines.length;
  await run.drag([300, 700], [200, 500], { steps: 8 });
  await run.waitForLog('touchstart 300 700', { from });
  await run.waitForLog('touchend 200 500 after 8 moves', { from });
  await run.screenshot('touches.png');
  run.checkShots(join(here, 'harness.checks'));
}, { folder: join(here, 'fixture'), pageFile: 'touch.html', timeoutMs: 60000 });
