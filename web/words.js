// Loaded by the page (index.html) before the game's program; called by
// the program's page script (src/platform/web/web_host.js) with what
// src/platform/web/web_host.cpp says each frame shows.
//
// The game in words, placed on the page: the clue lines under the picture,
// the canvas's label, the polite live region that a screen reader speaks,
// and the screen's texts and keys for a reader of the page. Every word comes
// from the game's own narration (src/platform/shared/narration.hpp) with the frame it
// tells; this script only places them.
//
// `shown` is the game's account of the frame (src/platform/web/shown_json.hpp): here
// only the letters of the two words, ' ' for an empty square, and the
// square under the cursor (-1 for none) are read, to draw the letters with
// the current one underlined. `words` is what the narration tells of it: the
// sentences to say, the label, the clue lines with their letters read out,
// the screen's texts and the keys.

var xwordWords = (function () {
  'use strict';

  var across = document.getElementById('clue-across');
  var down = document.getElementById('clue-down');
  var canvas = document.getElementById('screen');
  var spoken = document.getElementById('spoken');
  var screenText = document.getElementById('screen-text');
  var keys = document.getElementById('keys-help');

  // A clue line: "9 Across: Show to be correct" and the word's letters,
  // "O D _ _ _ _", the current square underlined; a screen reader reads the
  // letters as the narration spells them.
  function showLine(element, clue, told) {
    element.textContent = '';
    element.hidden = told.line === '';
    var text = document.createElement('span');
    text.className = 'clue';
    text.textContent = told.line;
    element.appendChild(text);
    if (told.letters === '')
      return;
    var letters = document.createElement('span');
    letters.className = 'letters';
    letters.setAttribute('aria-hidden', 'true');
    Array.from(clue.letters).forEach(function (letter, square) {
      if (square > 0)
        letters.appendChild(document.createTextNode(' '));
      var mark = document.createElement('span');
      mark.textContent = letter === ' ' ? '_' : letter;
      if (square === clue.square)
        mark.className = 'current';
      letters.appendChild(mark);
    });
    element.appendChild(letters);
    var read = document.createElement('span');
    read.className = 'visually-hidden';
    read.textContent = ', ' + told.letters;
    element.appendChild(read);
  }

  // The screen's texts, a paragraph each, replaced only when they change.
  function showText(paragraphs) {
    var now = Array.from(screenText.children).map(function (p) { return p.textContent; });
    if (now.join('\n') === paragraphs.join('\n') && now.length === paragraphs.length)
      return;
    screenText.textContent = '';
    paragraphs.forEach(function (paragraph) {
      var p = document.createElement('p');
      p.textContent = paragraph;
      screenText.appendChild(p);
    });
  }

  return {
    show: function (shown, words) {
      showLine(across, shown.across, words.across);
      showLine(down, shown.down, words.down);
      canvas.setAttribute('aria-label', words.label);
      showText(words.text);
      keys.textContent = words.keys;
      keys.hidden = words.keys === '';
      if (words.said !== '' && spoken.textContent !== words.said)
        spoken.textContent = words.said;
    },
  };
})();
