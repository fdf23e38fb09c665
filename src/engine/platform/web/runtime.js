// Runs inside the game's module before it starts (linked with --pre-js):
// the durable data folder on IndexedDB, the settings as environment
// variables, and window.vantaro.command, the automation protocol for pages.
// The page (page.js) makes `Module` with its hooks before loading the game.

// SDL's preference path is /libsdl/ORG/APP/: the whole folder lives in IndexedDB.
var VANTARO_DATA_ROOT = '/libsdl';

// ---- settings -------------------------------------------------------------

// The settings the game reads from its environment, by settings.json member.
var VANTARO_SETTING_NAMES = ['backend_url', 'backend_app_id', 'backend_rest_key', 'fb_app_id',
                             'privacy_url', 'debug_access_code', 'net_check_url'];

function vantaroApplySettings(settings) {
  for (var name in settings) {
    if (VANTARO_SETTING_NAMES.indexOf(name) < 0) {
      // The name only: a value may be a key.
      console.warn('[settings] unknown setting "' + name + '" ignored');
      continue;
    }
    var value = settings[name];
    if (typeof value !== 'string') {
      console.warn('[settings] "' + name + '" is not text; ignored');
      continue;
    }
    ENV['VANTARO_' + name.toUpperCase()] = value;
  }
}

// ---- the data folder: MEMFS while playing, copied to IndexedDB ------------

var vantaroStore = {
  persistent: false,
  dirty: false,
  inFlight: false,
  waiters: [],
};

// One copy to IndexedDB at a time; writes made while one runs are taken by the next.
function vantaroSyncStore() {
  if (!vantaroStore.persistent || vantaroStore.inFlight || !vantaroStore.dirty) return;
  vantaroStore.dirty = false;
  vantaroStore.inFlight = true;
  FS.syncfs(false, function (err) {
    vantaroStore.inFlight = false;
    if (err) {
      console.error('[store] could not save to IndexedDB: ' + err);
      if (Module.onStorageRefused) Module.onStorageRefused(String(err));
      vantaroStore.persistent = false;
    }
    if (vantaroStore.dirty && vantaroStore.persistent) {
      vantaroSyncStore();
      return;
    }
    var waiters = vantaroStore.waiters;
    vantaroStore.waiters = [];
    waiters.forEach(function (resolve) { resolve(); });
  });
}

function vantaroMarkDirty(path) {
  if (!vantaroStore.persistent || typeof path !== 'string' || path.indexOf(VANTARO_DATA_ROOT + '/') !== 0) return;
  if (!vantaroStore.dirty) {
    vantaroStore.dirty = true;
    // After the current frame: a commit is whole by the time the copy reads the files.
    setTimeout(vantaroSyncStore, 0);
  }
}

// Resolves once everything written so far is in IndexedDB.
function vantaroWhenSaved() {
  if (!vantaroStore.persistent || (!vantaroStore.dirty && !vantaroStore.inFlight)) return Promise.resolve();
  return new Promise(function (resolve) { vantaroStore.waiters.push(resolve); });
}

// Every change to a file under the data folder goes through one of these.
function vantaroWatchFileSystem() {
  function wrap(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      vantaroMarkDirty(pathOf.apply(null, arguments));
      return result;
    };
  }
  function streamPath(stream) { return stream && stream.path; }
  function firstPath(path) { return typeof path === 'string' ? PATH_FS.resolve(path) : undefined; }
  wrap('write', streamPath);
  wrap('unlink', firstPath);
  wrap('rmdir', firstPath);
  wrap('rename', firstPath);
  wrap('truncate', function (path) { return typeof path === 'string' ? firstPath(path) : undefined; });
  wrap('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  wrap('mkdir', firstPath);
}

function vantaroMountStore() {
  FS.mkdir(VANTARO_DATA_ROOT);
  var refused = function (why) {
    // Saves for this visit only: the folder stays in memory.
    try { FS.unmount(VANTARO_DATA_ROOT); } catch (e) { }
    vantaroStore.persistent = false;
    if (Module.onStorageRefused) Module.onStorageRefused(why);
  };
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    refused('this browser has no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, VANTARO_DATA_ROOT);
  } catch (e) {
    refused(String(e));
    return;
  }
  addRunDependency('vantaro-store');
  FS.syncfs(true, function (err) {
    if (err) refused(String(err && err.message || err));
    else vantaroStore.persistent = true;
    removeRunDependency('vantaro-store');
  });
}

// ---- automation ---------------------------------------------------------

var vantaroAutomation = {
  ready: false,
  waiting: [],      // lines sent before the game listens
  answers: [],      // {resolve, post} in the order the lines went in
  shots: 0,
};

function vantaroSendLine(line) {
  var ptr = stringToNewUTF8(line);
  try { Module._vantaro_command_line(ptr); } finally { _free(ptr); }
}

function vantaroBase64(bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

// Each answer line on standard output settles the oldest open command.
function vantaroOnAnswerLine(line) {
  var waiting = vantaroAutomation.answers.shift();
  if (!waiting) {
    console.log(line);
    return;
  }
  var answer = null;
  try { answer = JSON.parse(line); } catch (e) { }
  if (waiting.post && answer) line = waiting.post(answer);
  // A command that wrote to the store answers once the write is in IndexedDB.
  vantaroWhenSaved().then(function () { waiting.resolve(line); });
}

function vantaroCommand(line) {
  line = String(line);
  if (line.indexOf('\n') >= 0 || line.indexOf('\r') >= 0)
    return Promise.resolve(JSON.stringify({ ok: false, error: 'one command per call' }));
  if (!line.trim()) return Promise.resolve(JSON.stringify({ ok: false, error: 'empty command' }));
  var post = null;
  var words = line.trim().split(/\s+/);
  if (words[0] === 'screenshot') {
    // The page gets the picture itself, as a PNG data URL, instead of a file.
    var file = '/tmp/vantaro-shot-' + (++vantaroAutomation.shots) + '.png';
    line = 'screenshot ' + file;
    post = function (answer) {
      if (answer.ok) {
        try {
          answer.dataUrl = 'data:image/png;base64,' + vantaroBase64(FS.readFile(file));
          FS.unlink(file);
        } catch (e) {
          answer = { ok: false, error: 'the screenshot could not be read: ' + e };
        }
      }
      return JSON.stringify(answer);
    };
  }
  return new Promise(function (resolve) {
    vantaroAutomation.answers.push({ resolve: resolve, post: post });
    if (vantaroAutomation.ready) vantaroSendLine(line);
    else vantaroAutomation.waiting.push(line);
  });
}

Module.onCommandLinesReady = function () {
  vantaroAutomation.ready = true;
  var lines = vantaroAutomation.waiting;
  vantaroAutomation.waiting = [];
  lines.forEach(vantaroSendLine);
};

// ---- start-up -------------------------------------------------------------

Module.print = vantaroOnAnswerLine;
Module.preRun = Module.preRun || [];
if (!Array.isArray(Module.preRun)) Module.preRun = [Module.preRun];
Module.preRun.push(function () {
  vantaroWatchFileSystem();
  vantaroMountStore();
  // The page fetches the settings while this script and its files load; the
  // game starts once they are in its environment.
  var ready = Module.vantaroSettingsReady;
  if (!ready || typeof ready.then !== 'function') {
    vantaroApplySettings(Module.vantaroSettings || {});
    return;
  }
  addRunDependency('vantaro-settings');
  ready.then(function (settings) {
    vantaroApplySettings(settings || {});
  }, function (e) {
    console.warn('[settings] none used: ' + e);
  }).then(function () {
    removeRunDependency('vantaro-settings');
  });
});

if (typeof window !== 'undefined') {
  window.vantaro = window.vantaro || {};
  window.vantaro.whenSaved = vantaroWhenSaved;
  window.vantaro.storeIsPersistent = function () { return vantaroStore.persistent; };
  if (window.vantaro.attach) window.vantaro.attach(vantaroCommand);
  else window.vantaro.command = vantaroCommand;
}
