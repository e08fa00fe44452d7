// Linked into the page's program (xword11.js) by emscripten's --pre-js;
// called by web_host.js at the start (no C++ file calls it).
//
// One tab plays the game at a time: the tab that holds the page's Web Lock
// plays; another tab of the same page says that the game is open in
// another tab and offers to play here. Playing here asks the playing tab,
// over a BroadcastChannel, to let go: it stops its game (its screens stop,
// its store takes no more steps), says why, and lets go once the store's
// steps under way have ended; only then does the new tab read the store
// and start, so it always starts from the last save made.
//
// A tab that does not let go within kLetGoMs (frozen, say) has the lock
// taken from it. Without the Web Locks API (a page served over plain HTTP
// from another machine) every tab plays.

var xwordTabs = (function () {
  'use strict';

  var kLockName = 'xword11-game';
  var kAskEveryMs = 1000;
  var kLetGoMs = 5000;

  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(kLockName) : null;
  var playing = false;
  var stopped = false;
  var letGo = null;
  var game = null;
  var started = false;

  // Shows or hides a notice; a notice hidden with the focus on its button
  // gives the focus back to the page (not every engine moves it off a hidden
  // button, whose keys would then be no game's).
  function show(id, shown) {
    var element = document.getElementById(id);
    if (!element)
      return;
    element.hidden = !shown;
    if (!shown && element.contains(document.activeElement))
      document.activeElement.blur();
  }

  // Holds the lock until this tab lets go of the game; starts the game
  // the first time.
  function hold() {
    playing = true;
    show('other-tab', false);
    window.xword.tab = 'playing';
    if (!started) {
      started = true;
      game.start();
    }
    return new Promise(function (resolve) {
      letGo = resolve;
    });
  }

  // Ends the game in this tab: nothing more is drawn or written; lets go of
  // the lock once the store is done.
  function stop() {
    if (!playing || stopped)
      return;
    stopped = true;
    window.xword.tab = 'stopped';
    show('moved-away', true);
    game.stop().then(function () {
      if (letGo)
        letGo();
    });
  }

  // The request's promise fails when the lock was taken from this tab.
  function request(options) {
    navigator.locks.request(kLockName, options, function (lock) {
      if (!lock)
        return waitForPlayHere();
      return hold();
    }).catch(stop);
  }

  function waitForPlayHere() {
    window.xword.tab = 'waiting';
    game.wait();
    show('other-tab', true);
    var button = document.getElementById('play-here');
    if (button)
      button.onclick = playHere;
  }

  // Asks the playing tab to let go, again each second, and waits for the
  // lock; takes it after kLetGoMs.
  function playHere() {
    var button = document.getElementById('play-here');
    if (button)
      button.disabled = true;
    var waiting = new AbortController();
    var ask = function () {
      if (channel)
        channel.postMessage('let-go');
    };
    ask();
    var asking = setInterval(ask, kAskEveryMs);
    var taking = setTimeout(function () {
      waiting.abort();
      navigator.locks.request(kLockName, { steal: true }, hold).catch(stop);
    }, kLetGoMs);
    navigator.locks.request(kLockName, { signal: waiting.signal }, function () {
      clearTimeout(taking);
      return hold();
    }).catch(function (error) {
      if (error && error.name !== 'AbortError')
        stop();
    }).finally(function () {
      clearInterval(asking);
    });
    window.xword.tab = 'asking';
  }

  if (channel) {
    channel.onmessage = function (event) {
      if (event.data === 'let-go')
        stop();
    };
  }

  return {
    // Calls tabGame.start once this tab holds the game alone, tabGame.wait
    // while another tab plays, and tabGame.stop (which returns a promise of
    // the game's end in this tab) when another tab takes the game.
    whenAlone: function (tabGame) {
      game = tabGame;
      if (!navigator.locks) {
        hold();
        return;
      }
      request({ ifAvailable: true });
    },
  };
})();
