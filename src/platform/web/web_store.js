// Linked into the page's program (xword11.js) by emscripten's --pre-js;
// called by web_store.cpp, step by step, and by web_host.js at the start.
//
// The browser's store of the game's folder: the save file kept in the
// page's IndexedDB, read into the page's memory before the game starts and
// written through, step by step, as the game's file system makes each step
// durable (web_store.cpp).
//
// The database is the one earlier pages kept: named after the folder,
// version 21, one object store FILE_DATA with a timestamp index, one record
// per file under its full path: { timestamp, mode, contents }.
//
// Every step answers: 0 done, 1 failed, 2 the store is full. A step the
// store does not answer within kAnswerMs has failed, and the store with it:
// later steps fail at once. The page then says in one line that saves
// cannot be kept; the game says "Save Failed" when it tries.
//
// The folder is read record by record: a record that is no file of the
// game's (no contents, contents of another kind, a key outside the folder
// or below it) is left in the store as it is, the good ones are read, and
// the page says once, in a line, that something unreadable was left.

var xwordStore = (function () {
  'use strict';

  var kDone = 0;
  var kFailed = 1;
  var kFull = 2;
  var kAnswerMs = 3000;
  var kVersion = 21;
  var kObjectStore = 'FILE_DATA';
  // What an interrupted save leaves beside the save file.
  var kTemporaryPrefix = 'xword11.sav.tmp-';

  var folder = null;
  var database = null;
  // 'opening', 'open', 'none' (the browser keeps no store for the page),
  // 'lost' (closed, cleared or not answering during play) or 'stopped'
  // (another tab plays the game now).
  var state = 'opening';
  var pending = 0;
  var idle = [];

  function say(text, id) {
    var line = document.getElementById(id || 'no-store');
    if (!line)
      return;
    line.textContent = text;
    line.hidden = false;
  }

  // Gives the store up: no later step reaches it.
  function lose(newState, text) {
    if (state === 'stopped' || state === newState)
      return;
    state = newState;
    if (database) {
      try {
        database.close();
      } catch (error) {
        // closed already
      }
      database = null;
    }
    if (text)
      say(text);
    window.xword.store = state;
  }

  function answerOf(error) {
    return error && error.name === 'QuotaExceededError' ? kFull : kFailed;
  }

  // Calls answer once, with the first value given; reply(value) is true
  // when it was the first. reply.after(time, onTimeout) calls onTimeout if
  // no value came in time.
  function once(answer) {
    var answered = false;
    var timer = null;
    var reply = function (value) {
      if (answered)
        return false;
      answered = true;
      clearTimeout(timer);
      answer(value);
      return true;
    };
    reply.after = function (timeMs, onTimeout) {
      timer = setTimeout(function () {
        if (answered)
          return;
        onTimeout();
      }, timeMs);
    };
    return reply;
  }

  // Runs one readwrite transaction over the folder's records: work(store,
  // fail) makes its requests; the answer comes when it has committed, or
  // with its failure. Resolves, never rejects.
  function transaction(work) {
    if (state !== 'open')
      return Promise.resolve(kFailed);
    ++pending;
    return new Promise(function (resolve) {
      var tx = null;
      var reply = once(resolve);
      var fail = function (answer) {
        try {
          tx.abort();
        } catch (error) {
          // finished already
        }
        reply(answer);
      };
      try {
        tx = database.transaction([kObjectStore], 'readwrite');
        tx.oncomplete = function () {
          reply(kDone);
        };
        tx.onabort = function () {
          reply(answerOf(tx.error));
        };
        work(tx.objectStore(kObjectStore), fail);
      } catch (error) {
        if (tx)
          fail(answerOf(error));
        else
          reply(answerOf(error));
        return;
      }
      reply.after(kAnswerMs, function () {
        fail(kFailed);
        lose('lost', 'Saves cannot be kept: the browser\'s storage for this page stopped answering. ' +
          'Reload the page to try again.');
      });
    }).then(function (answer) {
      if (--pending === 0) {
        var waiting = idle;
        idle = [];
        waiting.forEach(function (resolve) {
          resolve();
        });
      }
      return answer;
    });
  }

  // The full path of a name in the game's current folder.
  function fullPath(name) {
    return PATH_FS.resolve(name);
  }

  function insideFolder(path) {
    return folder !== null && path.indexOf(folder + '/') === 0;
  }

  function isTemporary(path) {
    return PATH.basename(path).indexOf(kTemporaryPrefix) === 0;
  }

  // True for the key of a file directly in the folder, named plainly.
  function isFileKey(key) {
    if (typeof key !== 'string' || !insideFolder(key))
      return false;
    var name = key.slice(folder.length + 1);
    return name !== '' && name !== '.' && name !== '..' && name.indexOf('/') < 0;
  }

  // True for a record the page itself keeps for a file: a regular file's
  // mode and its bytes (as the page's memory hands them over, signed or not).
  function isFileRecord(entry) {
    return entry !== null && typeof entry === 'object' && typeof entry.mode === 'number' && FS.isFile(entry.mode) &&
      (entry.contents instanceof Uint8Array || entry.contents instanceof Int8Array);
  }

  // Puts a stored file into the page's memory; false when memory does not
  // take it.
  function restore(path, entry) {
    try {
      FS.writeFile(path, entry.contents);
      FS.chmod(path, entry.mode & 4095);
      var time = Number(entry.timestamp);
      if (isFinite(time))
        FS.utime(path, time, time);
      return true;
    } catch (error) {
      return false;
    }
  }

  // Reads the folder's files into memory, record by record, removing the
  // temporary files of interrupted saves, in one transaction; a record that
  // is no file of the game's is left as it is and said once.
  function readFolder(done) {
    var unreadable = 0;
    transaction(function (store) {
      var request = store.openCursor();
      request.onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor)
          return;
        var key = cursor.primaryKey;
        if (isFileKey(key) && isTemporary(key))
          cursor.delete();
        else if (!isFileKey(key) || !isFileRecord(cursor.value) || !restore(key, cursor.value))
          ++unreadable;
        cursor.continue();
      };
    }).then(function (answer) {
      if (answer === kDone && unreadable > 0)
        say('Something in this browser\'s storage for the game could not be read; it was left as it is. ' +
          'The game plays and saves as usual.', 'store-damaged');
      done(answer);
    });
  }

  // The record that keeps a file of these bytes.
  function fileRecord(bytes) {
    return { timestamp: new Date(), mode: 33188, contents: bytes };
  }

  // Opens the database, making its object store on first use, as earlier
  // pages did. Calls done with the database, or null.
  function openDatabase(done) {
    var reply = once(done);
    var request;
    try {
      request = window.indexedDB ? window.indexedDB.open(folder, kVersion) : null;
    } catch (error) {
      request = null;
    }
    if (!request) {
      reply(null);
      return;
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(kObjectStore)
        ? request.transaction.objectStore(kObjectStore) : db.createObjectStore(kObjectStore);
      if (!store.indexNames.contains('timestamp'))
        store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      // Opened after the time was up: not used.
      if (!reply(request.result))
        request.result.close();
    };
    request.onerror = function (event) {
      event.preventDefault();
      reply(null);
    };
    request.onblocked = function () {
      reply(null);
    };
    reply.after(kAnswerMs, function () {
      reply(null);
    });
  }

  return {
    // Opens the store of `path` (a folder of the page's memory) and reads
    // it in; then calls done, whether or not the browser keeps a store.
    load: function (path, done) {
      folder = path;
      openDatabase(function (db) {
        if (!db) {
          lose('none', 'Saves cannot be kept in this browser: it keeps no storage for this page.');
          done();
          return;
        }
        // Another tab took the game while the store was opening.
        if (state === 'stopped') {
          db.close();
          done();
          return;
        }
        database = db;
        state = 'open';
        window.xword.store = state;
        db.onclose = function () {
          lose('lost', 'Saves cannot be kept: the browser closed or cleared this page\'s storage. ' +
            'Reload the page to try again.');
        };
        db.onversionchange = db.onclose;
        readFolder(function (answer) {
          if (answer !== kDone)
            lose('none', 'Saves cannot be kept in this browser: this page\'s storage cannot be read.');
          done();
        });
      });
    },

    // True while a file written now can be kept.
    usable: function () {
      return state === 'open';
    },

    // Puts the file of descriptor fd, as it is now, into the store; a
    // folder, or a file outside the store's folder, has nothing to put.
    fsync: function (fd) {
      var stream = FS.getStream(fd);
      if (!stream)
        return Promise.resolve(kFailed);
      if (FS.isDir(stream.node.mode) || !insideFolder(stream.path))
        return Promise.resolve(kDone);
      var entry;
      try {
        var status = FS.stat(stream.path);
        entry = {
          timestamp: status.mtime,
          mode: status.mode,
          contents: MEMFS.getFileDataAsTypedArray(stream.node).slice(),
        };
      } catch (error) {
        return Promise.resolve(kFailed);
      }
      return transaction(function (store) {
        store.put(entry, stream.path);
      });
    },

    // Moves the stored copy of `from` to `to`, replacing it whole; fails
    // when `from` was never put into the store.
    rename: function (from, to) {
      var source = fullPath(from);
      var target = fullPath(to);
      if (!insideFolder(source) || !insideFolder(target))
        return Promise.resolve(kFailed);
      return transaction(function (store, fail) {
        var request = store.get(source);
        request.onsuccess = function () {
          if (!request.result) {
            fail(kFailed);
            return;
          }
          store.put(request.result, target);
          store.delete(source);
        };
      });
    },

    // Makes the page's memory hold at `to` what the store now holds there,
    // the file `from` (after a rename the store made and memory did not).
    // Answers as a step does.
    mirror: function (from, to) {
      try {
        var bytes = FS.readFile(fullPath(from));
        var target = fullPath(to);
        if (FS.analyzePath(target).exists && FS.isDir(FS.stat(target).mode))
          FS.rmdir(target);
        else if (FS.analyzePath(target).exists)
          FS.unlink(target);
        FS.writeFile(target, bytes);
        FS.unlink(fullPath(from));
        return kDone;
      } catch (error) {
        return kFailed;
      }
    },

    // The bytes of the game's saved game as the page holds it; null when
    // there is none.
    savedGame: function () {
      try {
        var path = folder + '/xword11.sav';
        return FS.isFile(FS.stat(path).mode) ? FS.readFile(path) : null;
      } catch (error) {
        return null;
      }
    },

    // Makes these bytes the game's saved game, whole or not at all: in the
    // store in one step, and then in memory. Resolves with the step's
    // answer; the saved game is as it was unless it is 0.
    keepSavedGame: function (bytes) {
      var path = folder + '/xword11.sav';
      return transaction(function (store) {
        store.put(fileRecord(bytes.slice()), path);
      }).then(function (answer) {
        if (answer === kDone)
          restore(path, fileRecord(bytes.slice()));
        return answer;
      });
    },

    // Removes the stored copy of a file.
    unlink: function (name) {
      var path = fullPath(name);
      if (!insideFolder(path))
        return Promise.resolve(kDone);
      return transaction(function (store) {
        store.delete(path);
      });
    },

    // Refuses every later step (another tab plays now); resolves once the
    // steps under way have ended.
    stop: function () {
      lose('stopped', null);
      if (pending === 0)
        return Promise.resolve();
      return new Promise(function (resolve) {
        idle.push(resolve);
      });
    },
  };
})();
