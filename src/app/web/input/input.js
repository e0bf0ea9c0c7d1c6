// The page's touch points, mouse, keys and pads for the game (linked with --js-library). Events
// wait in a queue until the next frame takes them; positions are CSS pixels inside the canvas.
// The canvas takes every touch: no page scroll, zoom, text selection or context menu under it.
mergeInto(LibraryManager.library, {
  $ZavrinInput: {
    queue: [],
    keys: {},  // KeyboardEvent.code -> the game's key number, for the keys the game binds
    canvas: null,
    push: function (kind, id, x, y) {
      ZavrinInput.queue.push(kind, id, x, y, 0);
    },
    at: function (event) {
      var rect = ZavrinInput.canvas.getBoundingClientRect();
      return [event.clientX - rect.left, event.clientY - rect.top];
    },
  },
  zavrin_input_bind_key__deps: ['$ZavrinInput'],
  zavrin_input_bind_key: function (code, key) {
    ZavrinInput.keys[UTF8ToString(code)] = key;
  },
  zavrin_input_start__deps: ['$ZavrinInput'],
  zavrin_input_start: function () {
    var canvas = Module.canvas || document.getElementById('canvas');
    ZavrinInput.canvas = canvas;
    canvas.style.touchAction = 'none';
    canvas.style.userSelect = 'none';
    canvas.style.webkitUserSelect = 'none';
    canvas.style.webkitTouchCallout = 'none';
    var options = { passive: false };
    var mouse = function (kind) {
      return function (event) {
        var p = ZavrinInput.at(event);
        ZavrinInput.push(kind, event.button, p[0], p[1]);
        if (event.target === canvas) event.preventDefault();
      };
    };
    canvas.addEventListener('mousedown', mouse(1), options);
    // Up and move on the window, so a drag that leaves the canvas still ends.
    window.addEventListener('mouseup', mouse(2), options);
    canvas.addEventListener('mousemove', mouse(3), options);
    canvas.addEventListener('mouseleave', function () { ZavrinInput.push(4, 0, 0, 0); });
    var touch = function (kind) {
      return function (event) {
        for (var i = 0; i < event.changedTouches.length; ++i) {
          var t = event.changedTouches[i];
          var p = ZavrinInput.at(t);
          ZavrinInput.push(kind, t.identifier, p[0], p[1]);
        }
        // No mouse events made up after the touch, no scrolling or zooming.
        event.preventDefault();
      };
    };
    canvas.addEventListener('touchstart', touch(5), options);
    canvas.addEventListener('touchmove', touch(6), options);
    canvas.addEventListener('touchend', touch(7), options);
    canvas.addEventListener('touchcancel', touch(7), options);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    var key = function (kind) {
      return function (event) {
        var bound = ZavrinInput.keys[event.code];
        if (bound === undefined) return;
        event.preventDefault();  // space and the arrows would scroll the page
        if (event.repeat) return;
        ZavrinInput.push(kind, bound, 0, 0);
      };
    };
    window.addEventListener('keydown', key(8), options);
    window.addEventListener('keyup', key(9), options);
    // Keys and fingers let go while the page is away never come back up.
    window.addEventListener('blur', function () { ZavrinInput.push(10, 0, 0, 0); });
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) ZavrinInput.push(10, 0, 0, 0);
    });
  },
  zavrin_input_take__deps: ['$ZavrinInput'],
  zavrin_input_take: function (events, capacity) {
    var queue = ZavrinInput.queue;
    var count = Math.min(capacity, queue.length / 5);
    for (var i = 0; i < count * 5; ++i) HEAPF64[(events >> 3) + i] = queue[i];
    ZavrinInput.queue = queue.slice(count * 5);
    return count;
  },
  zavrin_input_canvas_size__deps: ['$ZavrinInput'],
  zavrin_input_canvas_size: function (width, height) {
    var rect = ZavrinInput.canvas.getBoundingClientRect();
    HEAPF64[width >> 3] = Math.max(1, rect.width);
    HEAPF64[height >> 3] = Math.max(1, rect.height);
  },
  // A test sets Module.zavrinWatchControls and reads Module.zavrinControlsProbe: what the
  // HUD's stick and control buttons hold (and which are lit) after the last frame's input.
  zavrin_input_watched: function () {
    return Module.zavrinWatchControls ? 1 : 0;
  },
  zavrin_input_publish: function (stickHeld, stickX, stickY, heldButtons, litButtons) {
    var list = function (names) {
      var text = UTF8ToString(names);
      return text ? text.split(',') : [];
    };
    Module.zavrinControlsProbe = { stickHeld: stickHeld !== 0, stick: [stickX, stickY], held: list(heldButtons),
                                   lit: list(litButtons) };
  },
  zavrin_input_pads: function (pads, capacity) {
    if (!navigator.getGamepads) return 0;
    var list = navigator.getGamepads();
    var count = 0;
    for (var i = 0; i < list.length && count < capacity; ++i) {
      var pad = list[i];
      if (!pad || !pad.connected || pad.mapping !== 'standard') continue;
      var bits = 0;
      for (var b = 0; b < Math.min(17, pad.buttons.length); ++b) {
        if (pad.buttons[b].pressed) bits |= 1 << b;
      }
      var at = (pads >> 3) + count * 4;
      HEAPF64[at] = pad.index;
      HEAPF64[at + 1] = pad.axes.length > 0 ? pad.axes[0] : 0;
      HEAPF64[at + 2] = pad.axes.length > 1 ? pad.axes[1] : 0;
      HEAPF64[at + 3] = bits;
      ++count;
    }
    return count;
  },
});
