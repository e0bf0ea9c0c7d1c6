// Texts for the UI's atlas, drawn by the browser (linked with --js-library). White glyphs, the
// coverage in alpha, in the page's font stack: the Chinese font a phone has, or the one the
// desktop's fontconfig finds.
mergeInto(LibraryManager.library, {
  $ZavrinGlyphs: {
    family: '"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC", "PingFang SC", ' +
      '"Hiragino Sans GB", "Microsoft YaHei", "Droid Sans Fallback", sans-serif',
    canvas: null,
    context: null,
    // One 2D context for every text, grown as a text needs.
    contextFor: function (pixels, width, height) {
      if (!ZavrinGlyphs.canvas) {
        ZavrinGlyphs.canvas = document.createElement('canvas');
        ZavrinGlyphs.context = ZavrinGlyphs.canvas.getContext('2d', { willReadFrequently: true });
      }
      var canvas = ZavrinGlyphs.canvas;
      if (canvas.width < width) canvas.width = width;
      if (canvas.height < height) canvas.height = height;
      var context = ZavrinGlyphs.context;
      context.font = pixels + 'px ' + ZavrinGlyphs.family;
      context.textBaseline = 'alphabetic';
      context.textAlign = 'left';
      return context;
    },
  },
  zavrin_glyph_measure__deps: ['$ZavrinGlyphs'],
  zavrin_glyph_measure: function (text, pixels) {
    var context = ZavrinGlyphs.contextFor(pixels, 1, 1);
    return Math.ceil(context.measureText(UTF8ToString(text)).width);
  },
  zavrin_glyph_metrics__deps: ['$ZavrinGlyphs'],
  zavrin_glyph_metrics: function (pixels, ascent, descent) {
    var context = ZavrinGlyphs.contextFor(pixels, 1, 1);
    var metrics = context.measureText('\u6C34Hg');
    var up = metrics.fontBoundingBoxAscent;
    var down = metrics.fontBoundingBoxDescent;
    // Browsers without the font box: the glyphs' own box, or the usual proportions.
    if (!(up > 0)) up = metrics.actualBoundingBoxAscent || pixels * 0.9;
    if (!(down > 0)) down = metrics.actualBoundingBoxDescent || pixels * 0.25;
    HEAP32[ascent >> 2] = Math.ceil(up);
    HEAP32[descent >> 2] = Math.ceil(down);
  },
  zavrin_glyph_draw__deps: ['$ZavrinGlyphs'],
  zavrin_glyph_draw: function (lines, pixels, width, height, ascent, lineSkip, offsets, rgba) {
    var context = ZavrinGlyphs.contextFor(pixels, width, height);
    context.clearRect(0, 0, width, height);
    context.fillStyle = '#ffffff';
    var texts = UTF8ToString(lines).split('\n');
    for (var i = 0; i < texts.length; ++i) {
      context.fillText(texts[i], HEAP32[(offsets >> 2) + i], ascent + i * lineSkip);
    }
    var pixelsRead = context.getImageData(0, 0, width, height).data;
    // White everywhere, coverage in alpha: filtering at glyph edges then blends no dark fringe in.
    for (var p = 0, n = width * height * 4; p < n; p += 4) {
      HEAPU8[rgba + p] = 255;
      HEAPU8[rgba + p + 1] = 255;
      HEAPU8[rgba + p + 2] = 255;
      HEAPU8[rgba + p + 3] = pixelsRead[p + 3];
    }
  },
});
