// The page's layout: where the picture, the clue bar and the key pad go for
// the shape of the page, and whether the pad is shown.
//
// The picture is always 4:3, the text mode's 640x400 filling the same area as
// a VGA monitor shows it. Without the pad it takes the largest whole-number
// scale of 640x480 in device pixels that fits (sharp), else the largest 4:3
// area. With the pad (a touch screen, or the "Keys" toggle), it takes the
// largest 4:3 area that leaves the clue bar and the pad their room, at a
// whole-number scale when that is nearly as large: across the whole width in
// portrait; beside the pad and the bar, or above them, whichever is larger,
// in landscape. Below one picture pixel per device pixel nearest-neighbour
// would drop grid lines and digits, so the picture is scaled smoothly there.

(function () {
  'use strict';

  var barHeightPx = 88;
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

  // The picture above the bar (and the pad, shown or not), the group centred;
  // with the pad, the picture and the bar at the top and the pad at the foot.
  function stacked(width, height, withPad) {
    var room = height - barHeightPx - (withPad ? padHeightPx : 0);
    var picture = pictureSize(width, room, !withPad);
    var top = withPad ? 0 : Math.floor((height - picture.height - barHeightPx) / 2);
    var barWidth = Math.min(width, Math.max(picture.width, 320));
    return {
      picture: { left: (width - picture.width) / 2, top: Math.max(0, top), width: picture.width, height: picture.height },
      bar: { left: (width - barWidth) / 2, top: Math.max(0, top) + picture.height, width: barWidth },
      pad: withPad ? { left: (width - Math.min(width, padWidestPx)) / 2, top: height - padHeightPx,
                       width: Math.min(width, padWidestPx) } : null,
    };
  }

  // The picture at the left, the bar and the pad in a column at the right.
  function beside(width, height) {
    var column = Math.min(padWidestPx, Math.max(padBesidePx, width - 4 / 3 * height));
    var picture = pictureSize(width - column, height, false);
    var top = (height - picture.height) / 2;
    var columnTop = Math.max(0, (height - barHeightPx - padHeightPx) / 2);
    var left = width - column;
    return {
      picture: { left: (left - picture.width) / 2, top: top, width: picture.width, height: picture.height },
      bar: { left: left, top: columnTop, width: column },
      pad: { left: left, top: columnTop + barHeightPx, width: column },
    };
  }

  function layout() {
    var width = game.clientWidth, height = game.clientHeight;
    var withPad = padShown();
    var chosen = stacked(width, height, withPad);
    if (withPad && width > height && height >= barHeightPx + padHeightPx) {
      var side = beside(width, height);
      if (side.picture.width > chosen.picture.width)
        chosen = side;
    }
    var ratio = window.devicePixelRatio || 1;
    place(canvas, chosen.picture.left, chosen.picture.top, chosen.picture.width, chosen.picture.height);
    canvas.classList.toggle('smooth', chosen.picture.width * ratio < 640);
    place(bar, chosen.bar.left, chosen.bar.top, chosen.bar.width);
    pad.hidden = !withPad;
    if (chosen.pad)
      place(pad, chosen.pad.left, chosen.pad.top, chosen.pad.width);
    toggle.setAttribute('aria-pressed', withPad ? 'true' : 'false');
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
