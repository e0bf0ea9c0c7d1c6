// Where a widget of a form layout lands on a page of a given size, as the engine lays it out:
// forms stretched over the screen and scaled from their 1280 x 720 reference canvas so the
// whole reference fits (the canvas scaler's Expand), each rectangle from its parent by its
// anchors, pivot, position and size. Gives CSS pixels from the page's top-left corner.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const FORMS = path.join(__dirname, '..', '..', '..', 'Assets', 'GameMain', 'UI', 'UIForms');
const REFERENCE = [1280, 720];

function rectOf(node, parent) {
  const t = (node.components || []).find((c) => c.type === 'RectTransform') || {};
  const stretch = t.stretch === true;
  const anchorMin = stretch ? [0, 0] : t.anchorMin || [0.5, 0.5];
  const anchorMax = stretch ? [1, 1] : t.anchorMax || [0.5, 0.5];
  const pivot = t.pivot || [0.5, 0.5];
  const position = t.anchoredPosition || [0, 0];
  const size = t.sizeDelta || [0, 0];
  const min = [0, 1].map((i) => parent.min[i] + anchorMin[i] * parent.size[i] + position[i] - pivot[i] * size[i]);
  const max = [0, 1].map((i) => parent.min[i] + anchorMax[i] * parent.size[i] + position[i] + (1 - pivot[i]) * size[i]);
  return { min, size: [max[0] - min[0], max[1] - min[1]] };
}

/// The widget at `widgetPath` ("Controls/Joystick") of form `form` ("GameForm") on a page of
/// width x height CSS pixels: { x, y, width, height, centre: [x, y] }, y down.
function widgetRect(form, widgetPath, width, height) {
  const layout = JSON.parse(fs.readFileSync(path.join(FORMS, `${form}.template`), 'utf8'));
  const scale = Math.min(width / REFERENCE[0], height / REFERENCE[1]);
  let rect = { min: [0, 0], size: [width / scale, height / scale] };
  let node = layout;
  for (const name of widgetPath.split('/')) {
    node = (node.children || []).find((c) => c.name === name);
    if (!node) throw new Error(`${form} has no widget ${widgetPath}`);
    rect = rectOf(node, rect);
  }
  const x = rect.min[0] * scale;
  const y = height - (rect.min[1] + rect.size[1]) * scale;
  const w = rect.size[0] * scale;
  const h = rect.size[1] * scale;
  return { x, y, width: w, height: h, centre: [x + w / 2, y + h / 2] };
}

module.exports = { widgetRect };
