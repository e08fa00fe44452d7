// Linked into the page's program (xword11.js) by emscripten's --pre-js;
// called by web_host.cpp, and by web_store.js and web_tabs.js at the start.
//
// The page side of the game's web host: the keyboard events the game takes,
// the presses of the page's own key pad (as the keys they name), the presses
// of the primary button or of a finger (where they fell on the picture, in
// its device pixels, with the picture's size; the game maps them onto its
// screen), the canvas it draws into (or the GPU's canvas, web_gpu.js) and the picture's size in device pixels
// (set by web/layout.js, which says when it changes), the clue text and the spoken account of what the game shows,
// the waits that give the browser its turn, and the page's start: one tab
// at a time (web_tabs.js), the game's folder read from the browser's store
// (web_store.js).
//
// The game area (#play, an application region) holds the focus and takes
// the game's keys; Tab and Shift+Tab are never the game's (it has no use
// for Tab in play), so they move the focus between the game area and the
// page's buttons, whose keys are their own.
//
// For the page's tests, window.xword tells how many keys the game has
// taken, whether it waits for input, whether the program has ended, how
// many frames it drew and when it drew the first (ms from the navigation's
// start), whether the GPU draws the picture on show, the last host keys it took (a few, not all: the page keeps no
// record that grows with play), what the game last said it shows, and the
// states of the store (web_store.js) and of the tab (web_tabs.js).

var xwordPage = (function () {
  'use strict';

  var status = {
    ready: false, keysTaken: 0, waiting: false, ended: false, frames: 0, firstFrameMs: null, hostInputs: [], shown: null,
    words: null, store: 'opening', tab: '', gpu: false,
  };
  window.xword = status;

  // How many of the last host inputs window.xword.hostInputs keeps.
  var hostInputsKept = 64;

  var queue = [];
  var wakeUp = null;
  // The names and keypad codes of the keys the game takes, as the game tells
  // them; besides these, the keys that type one character.
  var namedKeys = new Set();
  var keypadCodes = new Set();

  // While another tab plays the game, this one takes no keys or presses;
  // once another tab took the game from it, it draws no more frames either,
  // and its game waits for ever.
  var elsewhere = false;
  var stopped = false;

  // AltGr is held: Windows reports it as Ctrl+Alt as well.
  function altGraph(event) {
    return typeof event.getModifierState === 'function' && event.getModifierState('AltGraph');
  }

  // Ctrl, Alt and Meta combinations and F5, F11 and F12 belong to the
  // browser; a character typed with AltGr is the game's.
  function staysWithTheBrowser(event) {
    if (event.metaKey || event.key === 'F5' || event.key === 'F11' || event.key === 'F12')
      return true;
    if (altGraph(event) && Array.from(event.key).length === 1)
      return false;
    return event.ctrlKey || event.altKey;
  }

  var play = document.getElementById('play');

  // A key is the game's in the game area, or with the focus on no element
  // of the page; a key on a button of the page is the button's.
  function inGameArea(target) {
    return target === document || target === document.body || target === document.documentElement ||
      (target instanceof Node && play.contains(target));
  }

  function gameTakes(event) {
    if (elsewhere || event.key === 'Tab' || !inGameArea(event.target))
      return false;
    return !staysWithTheBrowser(event) &&
      (keypadCodes.has(event.code) || namedKeys.has(event.key) || Array.from(event.key).length === 1);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement)
      document.exitFullscreen();
    else
      document.documentElement.requestFullscreen();
  }

  // A key pressed with Ctrl+Alt and no AltGraph state that may type a
  // character: where Ctrl+Alt stands for AltGr (Windows, in some browsers)
  // only the character event that follows tells that it typed one. Its
  // keydown is left to the browser; its code is kept for that event.
  var ctrlAltCode = null;

  function mayTypeWithCtrlAlt(event) {
    return event.ctrlKey && event.altKey && !event.metaKey && !altGraph(event) && Array.from(event.key).length === 1;
  }

  // A character that is the key's own (Ctrl+Alt+T typing "t"): a browser
  // that reports a character for a shortcut, not AltGr typing one.
  function typesItsOwnKey(event) {
    var own = /^(?:Key|Digit)(.)$/.exec(event.code);
    return own !== null && own[1] === event.key.toUpperCase();
  }

  document.addEventListener('keypress', function (event) {
    var code = ctrlAltCode;
    ctrlAltCode = null;
    if (code === null || event.code !== code || Array.from(event.key).length !== 1 || typesItsOwnKey(event) ||
        elsewhere || !inGameArea(event.target))
      return;
    event.preventDefault();
    queued({ key: event.key, code: event.code, modifiers: (event.shiftKey ? 1 : 0) | 2 | 4 | 32 });
  });

  // The game area's focus ring, shown when Tab brings the focus there and
  // until the game takes a key.
  var byTab = false;
  document.addEventListener('keydown', function (event) {
    byTab = event.key === 'Tab';
  }, true);
  document.addEventListener('pointerdown', function () {
    byTab = false;
  }, true);
  play.addEventListener('focus', function () {
    play.classList.toggle('ring', byTab);
  });
  play.addEventListener('blur', function () {
    play.classList.remove('ring');
  });

  document.addEventListener('keydown', function (event) {
    ctrlAltCode = mayTypeWithCtrlAlt(event) ? event.code : null;
    if (event.altKey && event.key === 'Enter' && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      if (!event.repeat)
        toggleFullScreen();
      return;
    }
    // Lone modifiers, dead keys and the browser's own keys keep their default.
    if (!gameTakes(event))
      return;
    // The game takes the key: it neither scrolls the page nor moves the focus.
    event.preventDefault();
    play.classList.remove('ring');
    queued({
      key: event.key,
      code: event.code,
      modifiers: (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
        (altGraph(event) ? 16 : 0),
    });
  });

  // The picture's size in device pixels, 4:3, as the page's layout gives it
  // on the canvas (web/layout.js); 640x480 before it does.
  function pictureSize() {
    var screen = document.getElementById('screen');
    var width = Number(screen.dataset.deviceWidth), height = Number(screen.dataset.deviceHeight);
    return width > 0 && height > 0 ? { width: width, height: height } : { width: 640, height: 480 };
  }

  // A press beside the page's controls leaves the focus where it was (in
  // the game area, most of the time) and starts no selection.
  document.addEventListener('mousedown', function (event) {
    if (!(event.target instanceof Element && event.target.closest('button, a, input, select, textarea, [tabindex]')))
      event.preventDefault();
  });

  // Presses anywhere on the page, in the same queue as the keys so that
  // their order is kept; the game decides what lies under them. The game
  // area's box shows the whole picture.
  document.addEventListener('pointerdown', function (event) {
    if (!event.isPrimary || event.button !== 0)
      return;
    // A press of a button that carries the saved game is the button's alone.
    if (event.target instanceof Element && event.target.closest('#carry'))
      return;
    var box = document.getElementById('play').getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0))
      return;
    var picture = pictureSize();
    queued({
      pointer: true,
      x: ((event.clientX - box.left) * picture.width) / box.width,
      y: ((event.clientY - box.top) * picture.height) / box.height,
      width: picture.width,
      height: picture.height,
    });
  });

  // A new size of the picture wakes the game's wait, whatever it waits for,
  // to draw the picture again.
  var pictureResized = false;
  document.getElementById('screen').addEventListener('picturesize', function () {
    pictureResized = true;
    wake(false);
  });

  // The key pad's keys, each a button whose data-key is the KeyboardEvent
  // key it types. A press answers as the finger lands, takes no focus and
  // starts no selection, menu, scroll or zoom; fingers pressing one after
  // another are taken in the order they land. A screen reader's activation
  // comes as a click with no press of that key before it.
  var padCodes = { ' ': 'Space', '\\': 'Backslash' };

  function padKey(button) {
    var key = button.dataset.key;
    var code = padCodes[key] || (key.length === 1 ? 'Key' + key.toUpperCase() : key);
    return { key: key, code: code, modifiers: 0 };
  }

  function showPressed(button) {
    button.classList.add('pressed');
    clearTimeout(button.pressedTimer);
    button.pressedTimer = setTimeout(function () { button.classList.remove('pressed'); }, 150);
  }

  var pad = document.getElementById('pad');
  if (pad) {
    pad.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      event.stopPropagation();
      var button = event.target.closest('button[data-key]');
      if (!button)
        return;
      button.pressedAtMs = event.timeStamp;
      showPressed(button);
      queued(padKey(button));
    });
    pad.addEventListener('click', function (event) {
      var button = event.target.closest('button[data-key]');
      // The click that follows a finger's or a button's own press is no
      // second key.
      if (!button || (button.pressedAtMs !== undefined && event.timeStamp - button.pressedAtMs < 1000))
        return;
      showPressed(button);
      queued(padKey(button));
    });
    pad.addEventListener('contextmenu', function (event) {
      event.preventDefault();
    });
  }

  function queued(event) {
    if (elsewhere)
      return;
    queue.push(event);
    wake(true);
  }

  // Ends the wait under way: one for input when `input` is true, any.
  function wake(input) {
    if (wakeUp && (wakeUp.onInput || !input)) {
      var done = wakeUp.done;
      wakeUp = null;
      done();
    }
  }

  var canvas = null;
  var context = null;

  // Whether the browser makes low-latency 2D canvases, asked of one that is
  // never shown: a browser that makes them says so in the settings it
  // reports of a canvas, which it reports in full (WebKit reports back the
  // low latency asked for, and none of the settings it makes of its own,
  // such as alpha, and makes no canvas low-latency).
  function lowLatencyCanvases() {
    var probe = document.createElement('canvas').getContext('2d', { desynchronized: true });
    if (probe === null || typeof probe.getContextAttributes !== 'function')
      return false;
    var settings = probe.getContextAttributes();
    return settings.desynchronized === true && typeof settings.alpha === 'boolean';
  }

  function drawn() {
    if (status.frames++ === 0)
      status.firstFrameMs = performance.now();
  }

  return {
    takeEvent: function () {
      return queue.shift();
    },

    eventWaiting: function () {
      return queue.length > 0;
    },

    // Puts the picture's changed rectangles (x, y, width, height each), or
    // all of it when none are given or the canvas had another size. The
    // picture is the canvas's first `shownHeightPx` rows: the canvas is as
    // much taller than the game area, which cuts off the rest.
    drawFrame: function (rgba, widthPx, heightPx, rects, shownHeightPx) {
      if (stopped)
        return;
      if (!canvas) {
        canvas = document.getElementById('screen');
        // A low-latency canvas: its frames reach the screen without waiting
        // for the page's own painting, which halves what a blink costs (the
        // browser copies the canvas when it presents it, at the end of the
        // task that drew into it, not at the page's next painting). The
        // picture is opaque: the browser neither blends it nor keeps alpha.
        // Where a CSS pixel is one device pixel, a canvas kept in memory,
        // not in the GPU (willReadFrequently): a GPU canvas is a compositing
        // layer of its own, which an engine that draws its layers with
        // OpenGL (WebKitGTK, also on a software renderer) uploads and draws
        // again whole for each change, however small; in memory only the
        // changed rectangles are painted into the page's own tiles, at half
        // the cost for the blinking title. Not at other ratios: there the
        // picture stands on half CSS pixels, and WebKit paints a canvas
        // kept in memory on whole CSS pixels, a device pixel off. (The
        // choice is made once, for the ratio of the first frame.) Never
        // where the canvas is low-latency: a browser that composes the page
        // on the GPU shows no low-latency canvas kept in memory, and one
        // whose canvases are low-latency gains nothing by it.
        var lowLatency = lowLatencyCanvases();
        context = canvas.getContext('2d', {
          desynchronized: lowLatency, alpha: false,
          willReadFrequently: !lowLatency && window.devicePixelRatio === 1,
        });
      }
      if (status.gpu) {
        xwordGpu.show(false);
        status.gpu = false;
      }
      var whole = rects.length === 0;
      if (canvas.width !== widthPx || canvas.height !== heightPx) {
        canvas.width = widthPx;
        canvas.height = heightPx;
        whole = true;
      }
      // The picture is an image over the game's own memory, not a copy;
      // only the changed rectangles of it are put. (The rows shown change
      // only with a whole picture.)
      var image = new ImageData(rgba, widthPx, heightPx);
      if (whole) {
        canvas.style.height = shownHeightPx < heightPx ? (100 * heightPx) / shownHeightPx + '%' : '';
        context.putImageData(image, 0, 0);
      } else {
        for (var i = 0; i < rects.length; i += 4)
          context.putImageData(image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      }
      drawn();
    },

    // The GPU's canvas (web_gpu.js), for the 16 colours as RGBA pixels:
    // false where the page cannot draw with it.
    startGpu: function (palette) {
      return xwordGpu.start(document.getElementById('screen'), palette);
    },

    // Draws the picture on the GPU (web_gpu.js); false once it is lost.
    drawOnGpu: function (indices, frameWidth, frameHeight, canvasWidth, canvasHeight, area, uploads, draws) {
      if (stopped)
        return true;
      if (!xwordGpu.draw(indices, frameWidth, frameHeight, canvasWidth, canvasHeight, area, uploads, draws))
        return false;
      if (status.gpu)
        drawn();
      return true;
    },

    readGpu: function (rgba) {
      return xwordGpu.read(rgba);
    },

    // The GPU's picture is shown over the canvas's, and counts as a frame.
    showGpu: function () {
      if (stopped)
        return;
      xwordGpu.show(true);
      status.gpu = true;
      drawn();
    },

    // Resolves when the time is up (none for -1), when the picture's size
    // changes or, with onInput, as soon as an event waits.
    wait: function (timeMs, onInput) {
      return new Promise(function (resolve) {
        if (stopped)
          return;
        if ((onInput && queue.length > 0) || pictureResized) {
          resolve();
          return;
        }
        var timer = null;
        var done = function () {
          if (timer !== null)
            clearTimeout(timer);
          wakeUp = null;
          resolve();
        };
        if (timeMs >= 0)
          timer = setTimeout(done, timeMs);
        wakeUp = { done: done, onInput: onInput };
      });
    },

    pictureSize: pictureSize,

    // True once after the picture's size changed.
    takePictureResized: function () {
      var resized = pictureResized;
      pictureResized = false;
      return resized;
    },

    // What the game says its frame shows and its narration's words for it
    // (see shown_json.hpp): the clue lines under the picture, the
    // canvas's label, the screen's text and, when it changed, the spoken line.
    show: function (shown, words) {
      if (stopped)
        return;
      status.shown = shown;
      status.words = words;
      xwordWords.show(shown, words);
    },

    publish: function (keysTaken, waiting, ended) {
      status.keysTaken = keysTaken;
      status.waiting = waiting;
      status.ended = ended;
    },

    takeNamedKey: function (name) {
      namedKeys.add(name);
    },

    takeKeypadCode: function (code) {
      keypadCodes.add(code);
    },

    noteHostInput: function (code, character, shift) {
      if (status.hostInputs.length === hostInputsKept)
        status.hostInputs.shift();
      status.hostInputs.push({ code: code, character: character, shift: shift });
    },

    // Gives keys and presses to the game, or to no one while another tab
    // plays.
    playHere: function (here) {
      elsewhere = !here;
    },

    // Ends the game in this tab: the wait under way never ends, nor does
    // any later one.
    stop: function () {
      elsewhere = true;
      stopped = true;
      queue.length = 0;
      wakeUp = null;
    },
  };
})();

// The page's start: once this tab holds the game alone (web_tabs.js), the
// saved game is read from the browser's store into the game's folder
// (web_store.js), and the game starts, with a store or without one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/xword11');
  addRunDependency('xword11-store');
  xwordTabs.whenAlone({
    start: function () {
      xwordPage.playHere(true);
      xwordStore.load('/xword11', function () {
        removeRunDependency('xword11-store');
      });
    },
    wait: function () {
      xwordPage.playHere(false);
    },
    stop: function () {
      xwordPage.stop();
      return xwordStore.stop();
    },
  });
});
// The game area holds the focus from the start, so that a screen reader
// passes the keys to the game at once.
document.getElementById('play').focus({ preventScroll: true });
Module['onRuntimeInitialized'] = function () {
  window.xword.ready = true;
};
// The WASM missing, truncated or damaged, or the game stopped by an error:
// said on the page (web/index.html).
Module['onAbort'] = function (what) {
  if (typeof xwordLoadFailed !== 'function')
    return;
  if (window.xword.ready)
    xwordLoadFailed('The game stopped with an error (' + what + '). Reload the page to play again.');
  else
    xwordLoadFailed('The game could not be loaded: its xword11.wasm is missing or damaged (' + what + '). ' +
      'Rebuild the page (tools/build-web.sh) and serve its whole folder over HTTP.');
};
