// The page's side of the game: the save folder in IndexedDB, one tab playing at a time, written through after
// every committed save and when the page is hidden or closed.
Module.arguments = Module.arguments || ['--content', '/content'];
Module.preRun = Module.preRun || [];
Module.yoiWritable = false;  // this tab holds the game: only then are the stored files written

(function () {
  var syncing = false, again = false;
  // One write at a time; a commit during a write is written right after it.
  function writeThrough() {
    if (!Module.yoiWritable) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('yoimachi: the save could not be stored in the browser: ' + err);
      if (again) { again = false; writeThrough(); }
    });
  }
  Module.yoiStoreCommitted = writeThrough;

  function overlay(text, button, action) {
    var o = document.getElementById('overlay');
    if (!o) return;
    o.querySelector('.text').textContent = text;
    var b = o.querySelector('button');
    b.textContent = button || '';
    b.style.display = button ? '' : 'none';
    b.onclick = action || null;
    o.style.display = text ? 'flex' : 'none';
    Module.yoiNotice = !!button;  // the loader's progress texts do not cover a question
  }
  Module.yoiOverlay = overlay;

  // Another tab took the game: this one stops writing and stops playing.
  function lost() {
    Module.yoiWritable = false;
    if (typeof Module.pauseMainLoop === 'function') Module.pauseMainLoop();
    overlay('このゲームは別のタブで遊ばれています。このタブではセーブしません。', 'このタブで遊ぶ', function () {
      location.reload();
    });
  }

  // The page's lock on the save: held as long as the page lives. Without Web Locks, one tab is assumed.
  function claim(start) {
    var started = false;
    function owned() {
      if (started) return new Promise(function () {});
      started = true;
      overlay('');
      Module.yoiWritable = true;
      start();
      return new Promise(function () {});
    }
    if (!navigator.locks) { owned(); return; }
    var ask = function (options) {
      navigator.locks.request('yoimachi-save', options, function (lock) {
        if (!lock) return null;
        return owned();
      }).catch(function (e) { if (e && e.name === 'AbortError') lost(); });
    };
    navigator.locks.request('yoimachi-save', {ifAvailable: true}, function (lock) {
      if (lock) return owned();
      // open elsewhere: wait for that tab to close, or take the game over at the player's word
      overlay('このゲームは別のタブで開いています。', 'このタブで遊ぶ', function () {
        overlay('読み込み中…');
        ask({steal: true});
      });
      ask({});
      return null;
    }).catch(function (e) { if (e && e.name === 'AbortError') lost(); });
  }

  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = '/save/data';
    ENV.XDG_CONFIG_HOME = '/save/config';
    ENV.ICU_DATA = '/icu';  // the line breaking's rules and dictionary, packed with the content
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('yoi-save');
    claim(function () {
      // the stored files as the last tab that played left them
      FS.syncfs(true, function (err) {
        if (err) console.error('yoimachi: the stored save could not be read: ' + err);
        removeRunDependency('yoi-save');
      });
    });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') writeThrough();
  });
  window.addEventListener('pagehide', writeThrough);
  Module.yoiStopped = function () { writeThrough(); overlay('ゲームを終了しました。', '再読み込み', function () { location.reload(); }); };
})();
