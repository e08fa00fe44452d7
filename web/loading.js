// The page's loading, before the game's own script: says in words why the
// game could not start (the page opened from a file, its script missing or
// damaged; web/pre.js says the same of the WASM), and once the page has
// loaded, registers the service worker that keeps its files for play
// offline (sw.js). The first reason found is the one shown.

function xwordLoadFailed(text) {
  var line = document.getElementById('load-failed');
  if (!line.hidden)
    return;
  line.textContent = text;
  line.hidden = false;
}

(function () {
  'use strict';

  var rebuild = 'Rebuild the page (tools/build-web.sh) and serve its whole folder over HTTP.';
  var fromFile = location.protocol === 'file:';
  if (fromFile)
    xwordLoadFailed('The game cannot start from a file: the browser loads its xword11.wasm only over HTTP. ' +
      'Serve this folder over HTTP with a web server (for example python3 -m http.server, run in it) and ' +
      'open the page at the address the server gives.');
  window.addEventListener('error', function (event) {
    if (event.target && event.target.tagName === 'SCRIPT')
      xwordLoadFailed('The game could not be loaded: its script ' + event.target.getAttribute('src') +
        ' is missing. ' + rebuild);
  }, true);
  window.addEventListener('load', function () {
    if (!window.xword)
      xwordLoadFailed('The game could not be loaded: its script xword11.js is damaged and did not run. ' + rebuild);
    // A page opened from a file has no worker.
    if ('serviceWorker' in navigator && !fromFile)
      navigator.serviceWorker.register('sw.js');
  });
})();
