// SPDX-License-Identifier: GPL-2.0-or-later
// The web host's side in the page's script, linked in as an Emscripten JS library. The page
// (page.js) provides Module.page with the things only it knows how to do: draw, sound, mirror
// the screen's text, and show the end of the run.
mergeInto(LibraryManager.library, {
  kvx_host_ready: function () {
    Module.page.hostReady();
  },

  kvx_draw_rect: function (rgba, x, y, w, h, width, height) {
    Module.page.drawRect(HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h, width, height);
  },

  // The machine's waits, spent in the browser's event loop so that the page keeps drawing and
  // taking keys. A typed key ends the wait early (kvx_wake).
  kvx_wait_ms__deps: ['$Asyncify'],
  kvx_wait_ms: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      var done = false;
      var finish = function () {
        if (done) return;
        done = true;
        clearTimeout(timer);
        Module.kvxWakeUp = null;
        wakeUp();
      };
      var timer = setTimeout(finish, ms);
      Module.kvxWakeUp = finish;
    });
  },

  // Called from inside the key handler's call into the program: the wait resumes once that
  // call has returned, never in the middle of it.
  kvx_wake: function () {
    var wakeUp = Module.kvxWakeUp;
    if (wakeUp) Promise.resolve().then(wakeUp);
  },

  kvx_sound_coming: function () {
    Module.page.soundComing();
  },

  kvx_screen_text: function (lines, news) {
    Module.page.showText(UTF8ToString(lines), UTF8ToString(news));
  },

  kvx_screen_news: function (news) {
    Module.page.say(UTF8ToString(news));
  },

  kvx_cursor_cell: function (column, row, columns, rows) {
    Module.page.cursorCell(column, row, columns, rows);
  },

  kvx_show_error: function (message) {
    Module.page.showError(UTF8ToString(message));
  },

  kvx_offer_file: function (name, bytes, size, text) {
    Module.page.offerFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size),
                          UTF8ToString(text));
  },

  kvx_show_end: function (message) {
    Module.page.showEnd(UTF8ToString(message));
  },
});
