// Fingers on the page through the DevTools protocol's touch input, several at once: a touch
// start or move lists every finger on the glass, a touch end the fingers that lift (none: all).
'use strict';

async function touchScreen(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  let on = new Map();  // id -> [id, x, y] of the fingers on the glass
  const send = (type, fingers) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: fingers.map(([id, x, y]) => ({ id, x, y })) });
  /// `fingers`: [id, x, y] for each finger on the glass after the change (CSS pixels). Lifted
  /// fingers end first (a touch end names the fingers that lift), then new ones start or the
  /// rest move.
  const place = async (fingers) => {
    const next = new Map(fingers.map((f) => [f[0], f]));
    const lifted = [...on.values()].filter(([id]) => !next.has(id));
    if (lifted.length) await send('touchEnd', next.size ? lifted : []);
    const started = fingers.some(([id]) => !on.has(id));
    on = next;
    if (fingers.length) await send(started ? 'touchStart' : 'touchMove', fingers);
  };
  return {
    place,
    /// One finger down and up again at a point.
    tap: async ([x, y]) => {
      await place([[9, x, y]]);
      await new Promise((r) => setTimeout(r, 80));
      await place([]);
    },
  };
}

module.exports = { touchScreen };
