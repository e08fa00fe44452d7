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

  var across = clueLine(document.getElementById('clue-across'));
  var down = clueLine(document.getElementById('clue-down'));
  var canvas = document.getElementById('screen');
  var spoken = document.getElementById('spoken');
  var screenText = document.getElementById('screen-text');
  var keys = document.getElementById('keys-help');

  // A clue line: "9 Across: Show to be correct" and the word's letters,
  // "O D _ _ _ _", the current square underlined; a screen reader reads the
  // letters as the narration spells them. Only what changed is touched: a
  // move inside the word moves the underline alone, and a new word of the
  // same length changes the letters, so that a key costs the page little
  // new layout.
  function clueLine(element) {
    var text = document.createElement('span');
    text.className = 'clue';
    var letters = document.createElement('span');
    letters.className = 'letters';
    letters.setAttribute('aria-hidden', 'true');
    var read = document.createElement('span');
    read.className = 'visually-hidden';
    element.append(text, letters, read);
    return { element: element, text: text, letters: letters, read: read, marks: [] };
  }

  function setText(node, text) {
    if (node.textContent !== text)
      node.textContent = text;
  }

  function setHidden(element, hidden) {
    if (element.hidden !== hidden)
      element.hidden = hidden;
  }

  function showLine(line, clue, told) {
    setHidden(line.element, told.line === '');
    setText(line.text, told.line);
    var shown = told.letters === '' ? [] : Array.from(clue.letters);
    setHidden(line.letters, shown.length === 0);
    // A word of another length gets squares of its own; one of the same
    // length keeps them, with their letters set.
    if (shown.length !== line.marks.length) {
      line.letters.textContent = '';
      line.marks = shown.map(function (letter, square) {
        if (square > 0)
          line.letters.appendChild(document.createTextNode(' '));
        return line.letters.appendChild(document.createElement('span'));
      });
    }
    shown.forEach(function (letter, square) {
      setText(line.marks[square], letter === ' ' ? '_' : letter);
    });
    line.marks.forEach(function (mark, square) {
      mark.classList.toggle('current', square === clue.square);
    });
    setText(line.read, told.letters === '' ? '' : ', ' + told.letters);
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
      if (canvas.getAttribute('aria-label') !== words.label)
        canvas.setAttribute('aria-label', words.label);
      showText(words.text);
      setText(keys, words.keys);
      setHidden(keys, words.keys === '');
      if (words.said !== '' && spoken.textContent !== words.said)
        spoken.textContent = words.said;
    },
  };
})();
