// Loaded by the page (index.html) before the game's program; called by
// the program's page script (src/platform/web/web_host.js) with what
// src/platform/web/web_host.cpp says each frame shows.
//
// The game in words: the clue lines under the picture, the canvas's label
// and the polite live region that a screen reader speaks, all made from what
// the game says its frame shows (never from the picture's pixels).
//
// `shown` is the game's account (src/platform/web/shown_json.hpp): the scene, the
// cell under the cursor with its row and column from 1, and the across and
// down clue boxes, each with its number (0 for an empty box), text, the
// word's letters (' ' for an empty square) and the square under the cursor
// (-1 for none).

var xwordWords = (function () {
  'use strict';

  var across = document.getElementById('clue-across');
  var down = document.getElementById('clue-down');
  var canvas = document.getElementById('screen');
  var spoken = document.getElementById('spoken');

  // The scenes without clue boxes, and what each one asks of the player.
  var hints = {
    title: 'Press any key',
    closing: 'Press any key',
    credits: 'Press any key to play again',
  };

  var labels = {
    title: 'The title page: QUORBELLA Crossword, Puzzle #11',
    board: 'The board',
    solution: 'The solution beside the grid',
    'continue-prompt': 'The board, asking: Want to continue or renew?',
    'save-prompt': 'The board, asking: Want to save?',
    'save-failed': 'The board, saying: Save failed',
    closing: 'The closing screen: to advertise here, contact Verrand Osk',
    credits: 'The credits: the game is by Verrand Osk',
  };

  var prompts = {
    title: 'Press any key',
    solution: 'The solution is shown; press any key',
    'continue-prompt': 'Want to continue or renew? C or R',
    'save-prompt': 'Want to save? Y or N',
    'save-failed': 'Save failed; press any key',
    closing: 'The closing screen; press any key',
    credits: 'The credits; press any key to play again',
  };

  function direction(clue, name) {
    return clue.number + ' ' + name;
  }

  // A clue line: "9 Across: Show to be correct" and the word's letters,
  // "O D _ _ _ _", the current square underlined; a screen reader reads the
  // letters as "O D blank blank blank blank".
  function showLine(element, clue, name) {
    element.textContent = '';
    if (clue.number === 0) {
      element.textContent = 'No ' + name.toLowerCase() + ' word here';
      return;
    }
    var text = document.createElement('span');
    text.className = 'clue';
    text.textContent = direction(clue, name) + ': ' + clue.text;
    element.appendChild(text);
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
    read.textContent = ', ' + spokenLetters(clue);
    element.appendChild(read);
  }

  function spokenLetters(clue) {
    var letters = Array.from(clue.letters).map(function (letter) { return letter === ' ' ? 'blank' : letter; });
    return clue.letters.length + ' letters: ' + letters.join(' ');
  }

  // "9 Across, Show to be correct, 6 letters: O D blank blank blank blank,
  // on letter 3".
  function spokenClue(clue, name) {
    if (clue.number === 0)
      return 'no ' + name.toLowerCase() + ' word';
    var line = direction(clue, name) + ', ' + clue.text + ', ' + spokenLetters(clue);
    return clue.square >= 0 ? line + ', on letter ' + (clue.square + 1) : line;
  }

  function spokenBoard(shown) {
    return 'Row ' + shown.row + ', column ' + shown.column + '. ' + spokenClue(shown.across, 'Across') + '; ' +
      spokenClue(shown.down, 'Down') + '.';
  }

  // The answer a prompt was given, said before what follows it.
  function answerTo(previous, shown, character) {
    if (!previous || previous.scene === shown.scene)
      return '';
    if (previous.scene === 'save-prompt' && shown.scene === 'closing')
      return character === 'y' ? 'Saved. ' : 'Not saved. ';
    if (previous.scene === 'continue-prompt' && shown.scene === 'board')
      return character === 'c' ? 'Continued. ' : 'Renewed. ';
    if (previous.scene === 'save-failed' && shown.scene === 'board')
      return 'Back to the board. ';
    return '';
  }

  function say(text) {
    if (spoken.textContent !== text)
      spoken.textContent = text;
  }

  return {
    show: function (shown, previous, character) {
      var hint = hints[shown.scene];
      if (hint) {
        across.textContent = hint;
        down.textContent = '';
      } else {
        showLine(across, shown.across, 'Across');
        showLine(down, shown.down, 'Down');
      }
      var label = labels[shown.scene] || '';
      if (shown.scene === 'board')
        label += ', row ' + shown.row + ', column ' + shown.column;
      canvas.setAttribute('aria-label', label);
      var line = prompts[shown.scene] || spokenBoard(shown);
      say(answerTo(previous, shown, character) + line);
    },
  };
})();
