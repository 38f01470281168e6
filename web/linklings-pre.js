// Runs inside the game's module before it starts. Saved progress: SDL keeps the player's files
// under /libsdl/, which is IndexedDB here (IDBFS). It is read back before main() runs, and written
// back whenever the game has saved (main_web.cpp calls Module.linklingsWriteBack, which
// linklings-store.js defines). Without IndexedDB (some private windows) the game still runs, and
// the page says progress is not kept.
var linklingsSavesKept = false;
Module.preRun = Module.preRun || [];
Module.preRun.push(function chooseRenderer() {
  if (Module.linklingsSoftware) ENV.SDL_RENDER_DRIVER = 'software';
});
Module.preRun.push(function mountSaves() {
  var folder = '/libsdl';
  FS.mkdir(folder);
  // Emscripten's IndexedDB file system stops the whole program where there is no IndexedDB.
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    Module.linklingsSavesLost && Module.linklingsSavesLost('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    Module.linklingsSavesLost && Module.linklingsSavesLost(String(e));
    return;
  }
  addRunDependency('linklings-saves');
  FS.syncfs(true, function (err) {
    if (err) Module.linklingsSavesLost && Module.linklingsSavesLost(String(err));
    else linklingsSavesKept = true;
    removeRunDependency('linklings-saves');
  });
});

// A still game stops its animation frames; any input or change of the page wakes it (SDL has
// queued the event by then, or does so before the next frame).
(function () {
  var wakers = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
    'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'orientationchange',
    'visibilitychange', 'focus', 'blur', 'pagehide', 'pageshow'];
  var ready = false; // the game's functions exist only once it runs
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    ready = true;
  });
  var wake = function () {
    if (ready) Module._linklings_wake();
  };
  wakers.forEach(function (name) {
    window.addEventListener(name, wake, { capture: true, passive: true });
  });
})();
