// Loaded by the page (index.html) before the game's program; called by
// the program's page script (src/platform/web/web_host.js), no C++ file.
//
// The page's layout: where the picture, the clue bar and the key pad go for
// the shape of the page, and whether the pad is shown.
//
// The picture is always 4:3, the text mode's 640x400 filling the same area as
// a VGA monitor shows it. Without the pad it takes the largest whole-number
// scale of 640x480 in device pixels that fits the page (sharp), else the
// largest 4:3 area, and the clue bar goes below it where there is room; where
// there is none, the clue lines are kept for screen readers only and the
// "Keys" toggle stands alone in the page's top right corner. With the pad (a touch screen, or the "Keys" toggle), it takes the
// largest 4:3 area that leaves the clue bar and the pad their room, at a
// whole-number scale when that is nearly as large: across the whole width in
// portrait; beside the pad and the bar, or above them, whichever is larger,
// in landscape. The canvas stands on whole device pixels and gives the game
// the picture's size in device pixels; but for a whole multiple of 640x480,
// where the page enlarges the game's own frame pixel for pixel, the game
// draws the picture at that size itself, evenly (web/pre.js).

(function () {
  'use strict';

  // The clue bar: each clue on one line when the bar is wide, on two when
  // it is narrow.
  var wideBarPx = 600;
  function barHeightPx(barWidth) {
    return barWidth >= wideBarPx ? 52 : 88;
  }
  // Four rows of 44-pixel keys, their gaps and the pad's padding.
  var padHeightPx = 4 * 44 + 3 * 6 + 2 * 6;
  var padWidestPx = 520;
  // The narrowest the pad is laid out beside the picture.
  var padBesidePx = 320;
  // A whole-number scale is taken when it is at least this share of the
  // largest area.
  var wholeShare = 0.9;

  var game = document.getElementById('game');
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

  // The picture's size in CSS pixels in an area; `sharp` prefers the largest
  // whole-number scale to any larger fractional one.
  function pictureSize(maxWidth, maxHeight, sharp) {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(0, Math.floor(Math.min(maxWidth, maxHeight * 4 / 3)));
    var whole = Math.floor(Math.min(maxWidth * ratio / 640, maxHeight * ratio / 480));
    if (whole >= 1 && (sharp || 640 * whole / ratio >= wholeShare * width))
      width = 640 * whole / ratio;
    return { width: width, height: width * 3 / 4 };
  }

  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    if (height !== undefined)
      element.style.height = height + 'px';
  }

  // The picture as it fits the whole page, the bar below it and the group
  // centred; or, with no room for the bar, the picture alone, centred.
  function withoutPad(width, height) {
    var picture = pictureSize(width, height, true);
    var barWidth = Math.min(width, Math.max(picture.width, 320));
    var barHeight = barHeightPx(barWidth);
    if (height - picture.height < barHeight) {
      return {
        picture: { left: (width - picture.width) / 2, top: (height - picture.height) / 2, width: picture.width,
                   height: picture.height },
        bar: null,
        pad: null,
      };
    }
    var top = Math.floor((height - picture.height - barHeight) / 2);
    return {
      picture: { left: (width - picture.width) / 2, top: top, width: picture.width, height: picture.height },
      bar: { left: (width - barWidth) / 2, top: top + picture.height, width: barWidth, height: barHeight },
      pad: null,
    };
  }

  // The picture and the bar at the top, the pad at the foot.
  function stacked(width, height) {
    var barHeight = barHeightPx(width);
    var picture = pictureSize(width, height - barHeight - padHeightPx, !coarse.matches);
    var padWidth = Math.min(width, padWidestPx);
    return {
      picture: { left: (width - picture.width) / 2, top: 0, width: picture.width, height: picture.height },
      bar: { left: 0, top: picture.height, width: width, height: barHeight },
      pad: { left: (width - padWidth) / 2, top: height - padHeightPx, width: padWidth },
    };
  }

  // The picture at the left, the bar and the pad in a column at the right.
  function beside(width, height) {
    var column = Math.min(padWidestPx, Math.max(padBesidePx, width - 4 / 3 * height));
    var picture = pictureSize(width - column, height, !coarse.matches);
    var top = (height - picture.height) / 2;
    var barHeight = barHeightPx(column);
    var columnTop = Math.max(0, (height - barHeight - padHeightPx) / 2);
    var left = width - column;
    return {
      picture: { left: (left - picture.width) / 2, top: top, width: picture.width, height: picture.height },
      bar: { left: left, top: columnTop, width: column, height: barHeight },
      pad: { left: left, top: columnTop + barHeight, width: column },
    };
  }

  // The canvas over the picture's area: the largest 4:3 run of whole device
  // pixels inside it (as near 4:3 as whole pixels come: its height is
  // floor(3/4 of its width)), centred. Its size in device pixels is told to
  // the game on the canvas ('picturesize') when it changes, and the game
  // draws the picture again at that size.
  function placePicture(picture) {
    var ratio = window.devicePixelRatio || 1;
    var left = Math.ceil(picture.left * ratio - 0.001), top = Math.ceil(picture.top * ratio - 0.001);
    var room = Math.floor((picture.left + picture.width) * ratio + 0.001) - left;
    var roomHeight = Math.floor((picture.top + picture.height) * ratio + 0.001) - top;
    var width = Math.floor((room * 3) / 4) <= roomHeight ? room : Math.floor((roomHeight * 4) / 3);
    var height = Math.floor((width * 3) / 4);
    left += Math.floor((room - width) / 2);
    top += Math.floor((roomHeight - height) / 2);
    place(canvas, left / ratio, top / ratio, width / ratio, height / ratio);
    if (canvas.dataset.deviceWidth === String(width) && canvas.dataset.deviceHeight === String(height))
      return;
    canvas.dataset.deviceWidth = width;
    canvas.dataset.deviceHeight = height;
    canvas.dispatchEvent(new Event('picturesize'));
  }

  function layout() {
    var width = game.clientWidth, height = game.clientHeight;
    var withPad = padShown();
    var chosen = withPad ? stacked(width, height) : withoutPad(width, height);
    if (withPad && width > height) {
      var side = beside(width, height);
      if (side.picture.width > chosen.picture.width)
        chosen = side;
    }
    placePicture(chosen.picture);
    bar.classList.toggle('alone', !chosen.bar);
    if (chosen.bar) {
      bar.classList.toggle('wide', chosen.bar.width >= wideBarPx);
      place(bar, chosen.bar.left, chosen.bar.top, chosen.bar.width, chosen.bar.height);
    } else {
      bar.style.cssText = '';
    }
    pad.hidden = !withPad;
    if (chosen.pad)
      place(pad, chosen.pad.left, chosen.pad.top, chosen.pad.width);
    toggle.setAttribute('aria-pressed', withPad ? 'true' : 'false');
    placeNotices(chosen);
  }

  // The page's notices (a store that keeps no saves, another tab) go under
  // the clue bar, or under the pad when the pad stands below the bar; with
  // no bar, at the foot of the page.
  function placeNotices(chosen) {
    if (!notices)
      return;
    notices.style.cssText = '';
    if (!chosen.bar)
      return;
    var below = chosen.pad && chosen.pad.top === chosen.bar.top + chosen.bar.height
      ? chosen.pad.top + padHeightPx : chosen.bar.top + chosen.bar.height;
    // The notices stand on the page, the bar within the safe insets.
    var inset = game.getBoundingClientRect();
    place(notices, inset.left + chosen.bar.left, inset.top + below, chosen.bar.width);
    notices.style.bottom = 'auto';
    notices.style.right = 'auto';
  }

  // The toggle takes a press itself: it neither reaches the game as a press
  // nor takes the focus away from the page.
  toggle.addEventListener('pointerdown', function (event) {
    event.stopPropagation();
  });
  toggle.addEventListener('click', function () {
    padWanted = !padShown();
    layout();
    toggle.blur();
  });

  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  document.addEventListener('fullscreenchange', layout);
  if (coarse.addEventListener)
    coarse.addEventListener('change', layout);
  layout();
})();
