'use strict';
// The page around the game: the game's options from the address's query (a few, checked), the
// canvas, the log to the console, the game's events gathered in window.cookling (read by the
// browser test), and the service worker that keeps the game for offline play.

// Options a visitor's address may set, each with the form its value must have. Paths (settings
// file, log file, data, cache, scripts) are never taken from an address.
const cooklingQueryOptions = {
  autoplay: 'flag',
  dish: /^[0-9]{1,2}$/,
  until: /^[A-Za-z][A-Za-z0-9]{0,63}$/,
  scene: /^[A-Za-z][A-Za-z0-9]{0,63}$/,
  seed: /^[0-9]{1,10}$/,
  'fixed-dt': /^(0|[1-9][0-9]{0,3})(\.[0-9]{1,17})?$/,
  frames: /^[0-9]{1,7}$/,
  seconds: /^[0-9]{1,5}(\.[0-9]{1,3})?$/,
  'safe-area': /^[0-9]{1,4}(,[0-9]{1,4}){3}$/,
  'ads-debug': 'flag',
  quiet: 'flag',
};

function cooklingArguments(search) {
  const args = [];
  for (const [name, value] of new URLSearchParams(search)) {
    const form = Object.prototype.hasOwnProperty.call(cooklingQueryOptions, name)
      ? cooklingQueryOptions[name] : undefined;
    if (form === 'flag' && (value === '' || value === '1' || value === 'true')) {
      args.push('--' + name);
    } else if (form === 'flag' && (value === '0' || value === 'false')) {
      // switched off: nothing to pass
    } else if (form instanceof RegExp && form.test(value)) {
      args.push('--' + name, value);
    } else {
      console.warn('cookling: the address option "' + name + '" is ignored' +
                   (form ? ' (its value "' + value + '" is not allowed)' : ' (not an option of the page)'));
    }
  }
  return args;
}

// What the game reported, for the browser test and for anyone looking in the console.
window.cookling = {
  firstFrameMs: null,  // performance.now() when the first frame was presented
  frameMs: [],         // each frame's own work time
  exitCode: null,      // the run's exit code once it ended
  errors: [],          // error lines of the game and of the page
};

function cooklingError(text) {
  window.cookling.errors.push(String(text));
}

var Module = {
  canvas: document.getElementById('canvas'),
  // The data is packed at /data; the disk cache stays off (it would keep every raster twice in
  // the browser's memory).
  arguments: ['--data', '/data', '--cache', 'none'].concat(cooklingArguments(location.search)),
  print: (text) => console.log(text),
  printErr: (text) => {
    console.error(text);
    cooklingError(text);
  },
  cooklingEvent: (kind, value) => {
    if (kind === 'first-frame') {
      window.cookling.firstFrameMs = value;
      keepForOffline();
    }
    else if (kind === 'frame') window.cookling.frameMs.push(value);
    else if (kind === 'exit') window.cookling.exitCode = value;
  },
  onAbort: (what) => cooklingError('abort: ' + what),
};

window.addEventListener('error', (e) => cooklingError(e.message));
window.addEventListener('unhandledrejection', (e) => cooklingError('unhandled rejection: ' + e.reason));

// A long press opens no menu, a pinch or a double tap zooms nothing.
for (const type of ['contextmenu', 'gesturestart', 'dblclick', 'selectstart']) {
  document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
}
document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

// The offline copy is made once the game shows, so its downloads do not hold up the first visit.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('cookling: no offline play: ' + e));
}
