// Runs inside the game's module before it starts: what makes the page a phone app.
//   - the canvas's pixel ratio, capped by the game's rule (a 390 x 844 3x phone draws at 1.74x);
//   - a touch the browser cancels (a notification pulled down, a system swipe) is told to the game
//     before SDL reports it as a lifted finger, so the chain is dropped, not played;
//   - a phone held sideways: the game says when to ask for it upright (the page shows the picture);
//   - the sounds are fetched after the first frame, smallest first, and handed to the game one by
//     one: it plays without a clip until that clip is there.
(function () {
  'use strict';
  function gameRunning() {
    return typeof runtimeInitialized !== 'undefined' && runtimeInitialized && !ABORT;
  }

  // SDL sizes the canvas's backing store by devicePixelRatio.
  var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
            Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  function screenRatio() {
    var value = own && own.get ? own.get.call(window) : 1;
    return typeof value === 'number' && value > 0 ? value : 1;
  }
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () {
      if (!gameRunning()) return screenRatio();
      var box = Module.canvas.getBoundingClientRect();
      return Module._linklings_canvas_pixel_ratio(screenRatio(), box.width, box.height, Module.linklingsSoftware ? 1 : 0);
    }
  });

  // Capture on the window runs before SDL's own listener on the canvas.
  window.addEventListener('touchcancel', function (event) {
    if (!gameRunning()) return;
    for (var i = 0; i < event.changedTouches.length; i++) {
      Module._linklings_touch_cancelled(event.changedTouches[i].identifier);
    }
  }, { capture: true, passive: true });

  var coarsePointer = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;
  function screenChanged() {
    if (!gameRunning()) return;
    var touch = coarsePointer ? coarsePointer.matches : false;
    var asks = Module._linklings_screen_changed(touch ? 1 : 0, window.innerWidth, window.innerHeight) !== 0;
    if (Module.linklingsTurnPhone) Module.linklingsTurnPhone(asks);
  }
  window.addEventListener('resize', screenChanged);
  window.addEventListener('orientationchange', screenChanged);
  Module.linklingsScreenChanged = screenChanged;

  // [{name, url, size}], smallest first, from the build's list of files.
  var sounds = (Module.linklingsBuild && Module.linklingsBuild.sounds) || [];
  Module.linklingsSoundsToCome = sounds.map(function (sound) { return sound.name; });
  Module.linklingsSoundsArrived = 0;
  var folder = '/assets/sounds';

  function fetchSounds() {
    try {
      FS.mkdirTree(folder);
    } catch (e) {
      // it is there already
    }
    var next = 0;
    function fetchNext() {
      if (next >= sounds.length) {
        if (Module.linklingsSoundsDone) Module.linklingsSoundsDone();
        return;
      }
      var sound = sounds[next++];
      fetch(sound.url).then(function (response) {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        var file = folder + '/' + sound.file;
        FS.writeFile(file, new Uint8Array(bytes));
        Module.ccall('linklings_sound_arrived', null, ['string', 'string'], [sound.name, file]);
        Module.linklingsSoundsArrived++;
      }).catch(function (error) {
        console.warn('sound ' + sound.name + ' not loaded: ' + error);
      }).then(fetchNext);
    }
    fetchNext();
  }

  // A short pulse (BrowserHaptics); nothing where the browser cannot vibrate or refuses to.
  Module.linklingsVibrate = function (pattern) {
    if (typeof navigator !== 'object' || typeof navigator.vibrate !== 'function') return;
    try {
      navigator.vibrate(pattern);
    } catch (e) {
      // a browser may refuse before the player's first touch
    }
  };

  var pageFirstFrame = Module.linklingsFirstFrame;
  Module.linklingsFirstFrame = function () {
    if (pageFirstFrame) pageFirstFrame();
    screenChanged();
    fetchSounds();
  };
})();
