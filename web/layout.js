// Loaded by the page (index.html) before the game's program; called by
// the program's page script (src/platform/web/web_host.js), no C++ file.
//
// The page's layout: where the picture, the clue bar and the key pad go for
// the shape of the page, and whether the pad is shown.
//
// The picture is always 4:3 (the text mode's 640x400 fills the same area, as
// a VGA monitor shows it), at any scale: the largest that leaves the clue
// bar on the page, and the pad when it shows, its edges on whole device
// pixels. The bar goes below the picture across the page, or in a column
// beside it with the pad under it, whichever leaves the larger picture; the
// pad below the bar stands at the foot of the page. Where the pad's room
// costs the picture little (a phone, most desktops) it is kept whether the
// pad shows or not, so that the "Keys" toggle moves nothing and never
// shrinks the picture; only a page too small for both gives the picture the
// pad's room while the pad is hidden. Room left over goes to the pad's keys
// (up to a limit) and then to the bar, whose clue lines are larger where
// it has the room, and where the page's notices stand under them.
//
// The picture's canvas stands on whole device pixels and gives the game the
// picture's size in device pixels: the game draws the picture at that size
// itself, evenly (src/platform/web/web_host.cpp), but for a whole multiple
// of 640x480, where the page enlarges the game's own frame pixel for pixel.

(function () {
  'use strict';

  // The pad: four rows of keys with their gaps and the pad's padding; the
  // keys grow from their least height to their most with the room there is.
  var keyGapPx = 6;
  var padPaddingPx = 6;
  var keyLeastPx = 44;
  var keyMostPx = 72;
  var padWidestPx = 520;
  // The narrowest and the widest column beside the picture.
  var columnNarrowestPx = 320;
  var columnWidestPx = 520;
  // The pad's room is kept while the pad is hidden when the picture beside
  // it is at least this share of the largest one without it.
  var keptShare = 0.9;
  // The widest clue line the bar makes room for: the highest clue number,
  // a clue text filling the clue box's 32 characters and the puzzle's
  // longest word (7 letters).
  var probeClue = '50 Across: Mangoes and apricots for a while';
  var probeLetters = '_ _ _ _ _ _ _';

  var game = document.getElementById('game');
  var play = document.getElementById('play');
  var canvas = document.getElementById('screen');
  var bar = document.getElementById('bar');
  var pad = document.getElementById('pad');
  var toggle = document.getElementById('keys-toggle');
  var notices = document.getElementById('notices');
  var coarse = window.matchMedia('(pointer: coarse)');

  var padWanted = null;  // the toggle's choice; null follows the pointer

  function padShown() {
    return padWanted === null ? coarse.matches : padWanted;
  }

  // A copy of the bar, never seen, holding the widest clue lines: its
  // height at a width is the bar's room there.
  var probe = bar.cloneNode(true);
  probe.id = 'bar-probe';
  probe.setAttribute('aria-hidden', 'true');
  probe.inert = true;
  probe.querySelectorAll('[id]').forEach(function (element) { element.removeAttribute('id'); });
  probe.querySelectorAll('p').forEach(function (line) {
    line.textContent = probeClue;
    var letters = document.createElement('span');
    letters.className = 'letters';
    letters.textContent = probeLetters;
    line.appendChild(letters);
  });
  game.appendChild(probe);

  // The clue lines' room at a width of the bar, in their ordinary size or
  // `large`.
  var clueHeights = new Map();
  function cluesHeightPx(width, large) {
    var key = width + (large ? ' large' : '');
    if (!clueHeights.has(key)) {
      probe.style.width = width + 'px';
      probe.classList.toggle('large', large);
      clueHeights.set(key, Math.ceil(probe.getBoundingClientRect().height));
    }
    return clueHeights.get(key);
  }

  // The bar's room at a width: the clue lines and, under them, the page's
  // notices shown (none most of the time).
  function barHeightPx(width, large) {
    notices.style.width = width + 'px';
    return cluesHeightPx(width, large) + Math.ceil(notices.getBoundingClientRect().height);
  }

  function padHeightPx(keyPx) {
    return 4 * keyPx + 3 * keyGapPx + 2 * padPaddingPx;
  }

  // The pad's keys as tall as `spare` CSS pixels more than their least
  // height allow.
  function keyHeightPx(spare) {
    return Math.min(keyMostPx, keyLeastPx + Math.max(0, Math.floor(spare / 4)));
  }

  function deviceRatio() {
    return window.devicePixelRatio || 1;
  }

  // The largest 4:3 picture in an area of CSS pixels, its width and height
  // whole device pixels (the height the nearest to 3:4 of the width).
  function pictureSize(maxWidth, maxHeight) {
    var ratio = deviceRatio();
    var mostHeight = Math.floor(Math.max(0, maxHeight) * ratio + 1e-6);
    var widthDevice = Math.floor(Math.max(0, Math.min(maxWidth, maxHeight * 4 / 3)) * ratio + 1e-6);
    var heightDevice = Math.round(widthDevice * 3 / 4);
    if (heightDevice > mostHeight) {
      heightDevice = mostHeight;
      widthDevice = Math.round(heightDevice * 4 / 3);
    }
    return { width: widthDevice / ratio, height: heightDevice / ratio };
  }

  // The picture's rectangle in CSS pixels of #game: `size` at (left, top),
  // moved to the nearest whole device pixels of the page.
  function pictureAt(left, top, size) {
    var ratio = deviceRatio();
    var inset = game.getBoundingClientRect();
    var snap = function (offset, at) { return Math.round((offset + at) * ratio) / ratio - offset; };
    return { left: snap(inset.left, left), top: snap(inset.top, top), width: size.width, height: size.height };
  }

  // The picture at the top (centred with the bar when there is no pad), the
  // bar across the page below it, the pad at the foot.
  function stacked(width, height, withPad) {
    var barHeight = barHeightPx(width, false);
    var padRoom = withPad ? padHeightPx(keyLeastPx) : 0;
    var size = pictureSize(width, height - barHeight - padRoom);
    var spare = Math.max(0, height - barHeight - padRoom - size.height);
    var left = (width - size.width) / 2;
    if (!withPad) {
      var picture = pictureAt(left, spare / 2, size);
      return { picture: picture, bar: { left: 0, top: picture.top + picture.height, width: width, height: barHeight },
               pad: null };
    }
    var top = pictureAt(left, 0, size);
    var padHeight = padHeightPx(keyHeightPx(spare));
    var padWidth = Math.min(width, padWidestPx);
    return {
      picture: top,
      bar: { left: 0, top: top.height, width: width, height: height - top.height - padHeight },
      pad: { left: (width - padWidth) / 2, top: height - padHeight, width: padWidth, height: padHeight },
    };
  }

  // The picture at the left, the bar and the pad in a column at its right,
  // as tall as the picture when they fit beside it; null when they do not
  // fit the page.
  function beside(width, height, withPad) {
    var column = Math.min(columnWidestPx, Math.max(columnNarrowestPx, Math.floor(width - height * 4 / 3)));
    var barHeight = barHeightPx(column, false);
    var padRoom = withPad ? padHeightPx(keyLeastPx) : 0;
    if (column >= width || barHeight + padRoom > height)
      return null;
    var size = pictureSize(width - column, height);
    var picture = pictureAt((width - size.width - column) / 2, (height - size.height) / 2, size);
    var besidePicture = picture.height >= barHeight + padRoom;
    var columnTop = besidePicture ? picture.top : 0;
    var columnHeight = besidePicture ? picture.height : height;
    var columnLeft = picture.left + picture.width;
    if (!withPad)
      return { picture: picture, bar: { left: columnLeft, top: columnTop, width: column, height: columnHeight },
               pad: null };
    var padHeight = padHeightPx(keyHeightPx(columnHeight - barHeight - padRoom));
    return {
      picture: picture,
      bar: { left: columnLeft, top: columnTop, width: column, height: columnHeight - padHeight },
      pad: { left: columnLeft, top: columnTop + columnHeight - padHeight, width: column, height: padHeight },
    };
  }

  // The arrangement with the larger picture, with or without the pad.
  function arranged(width, height, withPad) {
    var below = stacked(width, height, withPad);
    var side = beside(width, height, withPad);
    return side && side.picture.width > below.picture.width ? side : below;
  }

  // Where everything goes on a page of this size (CSS pixels of #game), the
  // picture's rectangle on whole device pixels: with the pad's room kept
  // when it costs the picture little, else as the pad's state asks.
  function pageLayout(width, height, withPad) {
    var withRoom = arranged(width, height, true);
    var withoutRoom = arranged(width, height, false);
    var chosen = withRoom.picture.width >= keptShare * withoutRoom.picture.width || withPad ? withRoom : withoutRoom;
    return { picture: chosen.picture, bar: chosen.bar, pad: withPad ? chosen.pad : null };
  }

  function place(element, box) {
    element.style.left = box.left + 'px';
    element.style.top = box.top + 'px';
    element.style.width = box.width + 'px';
    element.style.height = box.height + 'px';
  }

  // Puts the picture in its rectangle: the game area, which the canvas
  // fills, over the largest 4:3 run of whole device pixels inside it (as
  // near 4:3 as whole pixels come: its height is floor(3/4 of its width)),
  // centred. Its size in device pixels is told to the game on the canvas
  // ('picturesize') when it changes, and the game draws the picture again
  // at that size.
  function showPicture(picture) {
    var ratio = deviceRatio();
    var left = Math.ceil(picture.left * ratio - 0.001), top = Math.ceil(picture.top * ratio - 0.001);
    var room = Math.floor((picture.left + picture.width) * ratio + 0.001) - left;
    var roomHeight = Math.floor((picture.top + picture.height) * ratio + 0.001) - top;
    var width = Math.floor((room * 3) / 4) <= roomHeight ? room : Math.floor((roomHeight * 4) / 3);
    var height = Math.floor((width * 3) / 4);
    left += Math.floor((room - width) / 2);
    top += Math.floor((roomHeight - height) / 2);
    place(play, { left: left / ratio, top: top / ratio, width: width / ratio, height: height / ratio });
    if (canvas.dataset.deviceWidth === String(width) && canvas.dataset.deviceHeight === String(height))
      return;
    canvas.dataset.deviceWidth = width;
    canvas.dataset.deviceHeight = height;
    canvas.dispatchEvent(new Event('picturesize'));
  }

  function layout() {
    var withPad = padShown();
    var chosen = pageLayout(game.clientWidth, game.clientHeight, withPad);
    showPicture(chosen.picture);
    place(bar, chosen.bar);
    // The clue lines larger where the bar has the room.
    bar.classList.toggle('large', barHeightPx(chosen.bar.width, true) <= chosen.bar.height);
    pad.hidden = !withPad;
    if (chosen.pad) {
      place(pad, chosen.pad);
      pad.style.setProperty('--key-height',
        (chosen.pad.height - 3 * keyGapPx - 2 * padPaddingPx) / 4 + 'px');
    }
    toggle.setAttribute('aria-pressed', withPad ? 'true' : 'false');
    placeNotices(chosen.bar);
  }

  // The page's notices (a store that keeps no saves, another tab, a failed
  // load) go under the clue lines, in the bar's room.
  function placeNotices(barBox) {
    var inset = game.getBoundingClientRect();
    var below = barBox.top + cluesHeightPx(barBox.width, bar.classList.contains('large'));
    notices.style.left = inset.left + barBox.left + 'px';
    notices.style.top = inset.top + below + 'px';
    notices.style.width = barBox.width + 'px';
    notices.style.right = 'auto';
    notices.style.bottom = 'auto';
  }

  // The toggle takes a press itself: it never reaches the game as a press.
  // Pressed with a pointer it gives the focus back to the game area; from
  // the keyboard (a click of no pointer) it keeps it.
  toggle.addEventListener('pointerdown', function (event) {
    event.stopPropagation();
  });
  toggle.addEventListener('click', function (event) {
    padWanted = !padShown();
    layout();
    if (event.detail > 0)
      play.focus({ preventScroll: true });
  });

  function relayout() {
    clueHeights.clear();
    layout();
  }
  window.addEventListener('resize', relayout);
  window.addEventListener('orientationchange', relayout);
  document.addEventListener('fullscreenchange', relayout);
  if (coarse.addEventListener)
    coarse.addEventListener('change', relayout);
  // A notice shown or hidden takes its room or gives it back.
  new MutationObserver(layout).observe(notices, {
    subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'],
  });
  layout();
})();
