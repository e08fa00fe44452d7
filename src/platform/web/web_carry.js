// Linked into the page's program (xword11.js) by emscripten's --pre-js;
// calls web_store.cpp's check of a carried save, and web_store.js.
//
// The saved game carried to and from the page: the "Download save" button
// gives the page's xword11.sav as a download, the same bytes a window's save
// holds; the "Open save" button (or a file dropped on the page) takes a save
// file from the player, checks it with the game's own save reader (the web
// host's xword_check_carried_save, web_store.cpp) and makes
// it the game's saved game, in the browser's store (web_store.js) whole or
// not at all. The game offers it, Continue OR Renew, when it next leaves its
// title. What happened is said in a line under the picture.

var xwordCarry = (function () {
  'use strict';

  // The answers of the game's check (platform/carried_save.hpp).
  var kSave = 0;
  var kTooLarge = 1;
  var kKept = ' The saved game is as it was.';

  function say(text) {
    var line = document.getElementById('carried');
    if (!line)
      return;
    line.textContent = text;
    line.hidden = false;
  }

  function download() {
    var bytes = xwordStore.savedGame();
    if (!bytes) {
      say('There is no saved game to download yet: answer Y to "Want To Save?" first.');
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = 'xword11.sav';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    say('The saved game was downloaded as xword11.sav.');
  }

  // How the game takes these bytes as a save file.
  function check(bytes) {
    var at = _malloc(Math.max(1, bytes.length));
    if (!at)
      return kTooLarge;
    HEAPU8.set(bytes, at);
    var answer = _xword_check_carried_save(at, bytes.length);
    _free(at);
    return answer;
  }

  // Reads the file (no more of it than tells it is too large), checks it and
  // keeps it as the saved game.
  function open(file) {
    if (!file)
      return;
    var name = file.name || 'The file';
    if (!window.xword.ready) {
      say(name + ' was not opened: the game has not started yet.' + kKept);
      return;
    }
    file.slice(0, _xword_largest_carried_save() + 1).arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var answer = check(bytes);
      if (answer === kTooLarge) {
        say(name + ' is not a saved game of this crossword: it is larger than a save can be.' + kKept);
        return;
      }
      if (answer !== kSave) {
        say(name + ' is not a saved game of this crossword (an xword11.sav).' + kKept);
        return;
      }
      return xwordStore.keepSavedGame(bytes).then(function (stored) {
        if (stored !== 0)
          say(name + ' could not be kept: the browser\'s storage for this page did not take it.' + kKept);
        else
          say(name + ' is the saved game now: the game offers it, Continue OR Renew, when it next leaves its title.');
      });
    }, function () {
      say(name + ' could not be read.' + kKept);
    });
  }

  var chooser = document.getElementById('save-file');
  var opener = document.getElementById('save-open');
  var saver = document.getElementById('save-download');
  // Once pressed, a button gives the keyboard back to the game area.
  var play = document.getElementById('play');
  var backToTheGame = function () {
    if (play)
      play.focus({ preventScroll: true });
  };
  if (saver) {
    saver.addEventListener('click', function () {
      backToTheGame();
      download();
    });
  }
  if (chooser && opener) {
    opener.addEventListener('click', function () {
      backToTheGame();
      chooser.value = '';
      chooser.click();
    });
    chooser.addEventListener('change', function () {
      open(chooser.files[0]);
    });
  }
  // A file dropped anywhere on the page.
  var carriesFiles = function (event) {
    return event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types, 'Files') >= 0;
  };
  document.addEventListener('dragover', function (event) {
    if (!carriesFiles(event))
      return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', function (event) {
    if (!carriesFiles(event))
      return;
    event.preventDefault();
    open(event.dataTransfer.files[0]);
  });

  return { open: open };
})();
