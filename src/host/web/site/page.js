// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: it loads kvxapp.js (the program, compiled to WebAssembly) and
// gives it the screen (a canvas), keys (the keyboard, a phone's keyboard through a text input
// over the screen, the on-screen keys), the speaker (Web Audio), the screen's text for screen
// readers, and at the end the file it wrote. It says in the page when the program cannot run.
"use strict";
(function () {
  function byId(id) { return document.getElementById(id); }
  const canvas = byId("screen");
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const typing = byId("typing");
  const onScreenKeys = byId("keys");
  let band = null;  // the pixels last put on the canvas

  // ---- Fitting the screen -------------------------------------------------------------------
  // The whole frame at the largest whole-number scale that fits; on a screen narrower than the
  // frame, as large as fits, smoothly scaled. The page never scrolls sideways.
  function fitScreen() {
    const room = document.documentElement.clientWidth;
    const below = onScreenKeys.hidden ? 0 : onScreenKeys.offsetHeight + 8;
    const fit = Math.min(room / canvas.width, (window.innerHeight - 60 - below) / canvas.height);
    const scale = fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.1);
    canvas.classList.toggle("smooth", scale !== Math.floor(scale));
    canvas.style.width = canvas.width * scale + "px";
    canvas.style.height = canvas.height * scale + "px";
  }
  window.addEventListener("resize", function () {
    fitScreen();
    placeComposition();
  });

  // ---- Failures -------------------------------------------------------------------------------
  let running = true;
  let ready = false;  // the program is loaded and its machine made: it takes keys
  function fail(message) {
    running = false;
    canvas.hidden = typing.hidden = onScreenKeys.hidden = true;
    byId("notice").hidden = true;
    const error = byId("error");
    error.textContent = message;
    error.hidden = false;
  }
  const SERVE_IT = "Serve the folder the page is in with a web server, for example\n" +
                   "  python3 -m http.server 8000\n" +
                   "in that folder, and open http://localhost:8000/ instead.";

  // ---- Keys -----------------------------------------------------------------------------------
  // Until the program is loaded its keys wait here, in order; then they go on to its
  // type-ahead queue, where they wait for the machine. Which keys the program takes is then
  // asked of the program; before, these are: characters without Ctrl, Alt or Meta, and these.
  const PROGRAM_KEYS = new Set(["Enter", "Escape", "Tab", "Backspace", "ArrowUp", "ArrowDown",
                                "ArrowLeft", "ArrowRight", "Home", "End", "Insert", "Delete",
                                "PageUp", "PageDown"]);
  const early = [];
  function whenReady(call) {
    if (ready) call();
    else early.push(call);
  }
  function sendKey(key, down, shift, ctrl, alt, meta) {
    if (!ready) {
      early.push(function () { sendKey(key, down, shift, ctrl, alt, meta); });
      const character = [...key].length === 1 && !ctrl && !alt && !meta;
      return character || PROGRAM_KEYS.has(key);
    }
    return Module.ccall("kvx_key_event", "number",
                        ["string", "number", "number", "number", "number", "number"],
                        [key, down, shift, ctrl, alt, meta]) !== 0;
  }
  function sendText(text) {
    if (!text) return;
    whenReady(function () { Module.ccall("kvx_paste", "number", ["string"], [text]); });
  }

  // What was typed into the text input (a phone's keyboard, its word suggestions, an input
  // method's composed text) is typed as text, as a paste is. Text an input method is still
  // composing is shown over the cursor's cell, and typed once it is committed.
  let composing = false;
  function flushTyping() {
    const text = typing.value;
    typing.value = "";
    sendText(text);
  }
  typing.addEventListener("compositionstart", function () { composing = true; });
  typing.addEventListener("compositionupdate", function (event) { showComposition(event.data); });
  typing.addEventListener("compositionend", function () {
    composing = false;
    showComposition("");
    flushTyping();
  });
  typing.addEventListener("input", function () {
    if (composing) showComposition(typing.value);
    else flushTyping();
  });

  const composition = byId("composition");
  let cursor = null;  // [column, row, columns, rows] of the cursor's cell; null when hidden
  function showComposition(text) {
    composition.textContent = text || "";
    composition.hidden = !text;
    placeComposition();
  }
  function placeComposition() {
    if (composition.hidden) return;
    const [column, row, columns, rows] = cursor || [0, 24, 80, 25];
    const width = canvas.clientWidth / columns, height = canvas.clientHeight / rows;
    composition.style.left = canvas.offsetLeft + column * width + "px";
    composition.style.top = canvas.offsetTop + row * height + "px";
    composition.style.height = composition.style.lineHeight = height + "px";
    composition.style.fontSize = Math.max(height * 0.85, 8) + "px";
  }
  typing.addEventListener("beforeinput", function (event) {
    if (!running) return;
    // A phone keyboard's Enter and Backspace, when they come as edits rather than as keys.
    const keys = { insertLineBreak: "Enter", insertParagraph: "Enter",
                   deleteContentBackward: "Backspace", deleteContentForward: "Delete" };
    const key = keys[event.inputType];
    if (!key || (typing.value && key !== "Enter")) return;  // an edit of composed text
    event.preventDefault();
    flushTyping();
    pressKey(key);
  });

  // True when the program takes the key (the browser then must not).
  function takeKey(event) {
    if (!running) return false;
    if (event.isComposing || event.key === "Process" || event.key === "Unidentified") return false;
    const down = event.type === "keydown";
    if (down) flushTyping();  // text before the key goes first
    if (!sendKey(event.key, down, event.shiftKey, event.ctrlKey, event.altKey, event.metaKey))
      return false;
    if (down) startAudio();
    return true;
  }
  function keyEvent(event) {
    // Enter and Space on one of the page's own buttons press the button: pressed here, Enter
    // as it goes down and Space as it comes up, as browsers do, so that a press is one click
    // in every browser (an unfocused window's may press none).
    const button = (event.key === "Enter" || event.key === " ") && event.target.closest &&
                   event.target.closest("button");
    if (button) {
      event.preventDefault();
      if (event.key === "Enter" ? event.type === "keydown" && !event.repeat
                                : event.type === "keyup")
        button.click();
      return;
    }
    if (takeKey(event)) event.preventDefault();
  }
  // Keys released while the page is in the background never tell it so.
  window.addEventListener("blur", function () {
    if (running) sendKey("", 0, 0, 0, 0, 0);
  });

  // A paste (the browser's own Ctrl+V or menu) is typed ahead, line breaks as Enter.
  function pasteEvent(event) {
    if (!running) return;
    const text = event.clipboardData && event.clipboardData.getData("text/plain");
    if (text) {
      event.preventDefault();
      sendText(text);
    }
  }


  // The on-screen keys, for what a phone's keyboard lacks. They keep the focus where it is, so
  // that the phone's keyboard stays up.
  function pressKey(key) {
    sendKey(key, 1, 0, 0, 0, 0);
    sendKey(key, 0, 0, 0, 0, 0);
    startAudio();
  }
  onScreenKeys.addEventListener("mousedown", function (event) { event.preventDefault(); });
  onScreenKeys.addEventListener("click", function (event) {
    const button = event.target.closest("button");
    if (button && running) pressKey(button.dataset.key);
  });
  function showOnScreenKeys() {
    if (!running || !onScreenKeys.hidden) return;
    onScreenKeys.hidden = false;
    fitScreen();
  }
  if (navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches)
    showOnScreenKeys();
  window.addEventListener("touchstart", showOnScreenKeys, { once: true, passive: true });

  // ---- The speaker ----------------------------------------------------------------------------
  // The program's square wave, rendered by the program a block at a time, started on the first
  // key, since browsers let a page make sound only after the person has done something on it.
  // After a second of silence the audio sleeps, and wakes when the program sounds again.
  let audio = null, speakerNode = null;  // held here: an unreferenced node may be collected
  let silentSamples = 0;
  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (audio || !Context) return;
    audio = new Context();
    const node = speakerNode = audio.createScriptProcessor(2048, 0, 1);
    node.onaudioprocess = function (event) {
      const out = event.outputBuffer.getChannelData(0);
      const samples = running && ready ? Module._kvx_audio_render(out.length) : 0;
      if (samples) out.set(Module.HEAPF32.subarray(samples >> 2, (samples >> 2) + out.length));
      else out.fill(0);
      if (out.some(function (sample) { return sample !== 0; })) silentSamples = 0;
      else silentSamples += out.length;
      if (silentSamples >= audio.sampleRate && audio.state === "running") audio.suspend();
    };
    node.connect(audio.destination);
    whenReady(function () { Module._kvx_audio_start(audio.sampleRate); });
    // A context the browser keeps from running (no sound device, or sound not allowed yet) may
    // still keep its audio threads busy: after the same second it sleeps as well.
    setTimeout(function () {
      if (audio && audio.state === "suspended") audio.suspend();
    }, 1000);
  }
  function soundComing() {
    silentSamples = 0;
    if (audio && audio.state === "suspended") audio.resume();
  }

  // ---- The screen's text, for screen readers -------------------------------------------------
  // The whole screen, one element a line, to read at leisure; and in a live region of its own
  // what each change brings, said once: a typed character's field, the menu's new role, a
  // message, a refused key.
  const screenText = byId("screen-text");
  const screenNews = byId("screen-news");
  // An answer was typed once, past the role menu, the cursor's line changed with the cursor
  // on the same row: a field's text was edited.
  let menuSeen = false;
  let typedAnswer = false;
  let cursorLine = null, cursorLineRow = -1;
  function showText(text, news) {
    const lines = text.split("\n");
    lines.pop();
    while (screenText.children.length > lines.length) screenText.lastChild.remove();
    lines.forEach(function (line, i) {
      let element = screenText.children[i];
      if (!element) element = screenText.appendChild(document.createElement("div"));
      if (element.textContent !== line) element.textContent = line;
    });
    const menuOpen = lines.some(function (line) { return line.startsWith("Highlighted: "); });
    menuSeen = menuSeen || menuOpen;
    const line = lines.find(function (l) { return l.startsWith("At the cursor: "); }) || null;
    const row = cursor ? cursor[1] : -1;
    if (menuSeen && !menuOpen && line && cursorLine && line !== cursorLine && row === cursorLineRow)
      typedAnswer = true;
    cursorLine = line;
    cursorLineRow = row;
    say(news);
  }
  // A new element each time, so that the same words said twice (two refused keys) are heard
  // twice.
  function say(news) {
    if (!news) return;
    const line = document.createElement("div");
    line.textContent = news;
    screenNews.replaceChildren(line);
  }

  // ---- The end: nothing lost ------------------------------------------------------------------
  let fileOffered = false, saved = false, leaving = false;
  byId("download").addEventListener("click", function () { saved = true; });
  // Leaving the page, or loading it again, with answers typed or a file written and the file
  // not saved asks first.
  window.addEventListener("beforeunload", function (event) {
    if ((fileOffered || typedAnswer) && !saved && !leaving) {
      event.preventDefault();
      event.returnValue = "";
    }
  });
  // After a bad option, again with the same address would only say the same: the plain
  // machine is offered instead.
  let againWithoutOptions = false;
  // A click, a tap, Enter or Space; while the file is not saved, it asks first. (A key typed on
  // after the form's end lands on the file's link, which has the focus, not here.)
  byId("again").addEventListener("click", function () {
    if (fileOffered && !saved &&
        !window.confirm("The application file has not been downloaded. Start again without it?"))
      return;
    leaving = true;
    if (againWithoutOptions) location.href = location.pathname;
    else location.reload();
  });

  // Where the browser can hand files to other apps (a phone's mail, messengers), the file can
  // be sent straight from the page.
  function offerSharing(file) {
    const share = byId("share");
    if (!navigator.canShare || !navigator.share || !navigator.canShare({ files: [file] })) return;
    share.hidden = false;
    share.addEventListener("click", function () {
      navigator.share({ files: [file], title: file.name }).then(function () {
        saved = true;
      }, function (error) {
        console.log("kvxapp: the file was not sent: " + error);
      });
    });
  }

  // ---- The program's side ---------------------------------------------------------------------
  window.Module = {
    arguments: [location.search],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // The page says what happened in its own words; emscripten's go to the console.
    onAbort: function (what) {
      console.error("kvxapp: " + what);
      if (!running) return;
      if (!ready) {
        fail("The program (kvxapp.wasm) could not be loaded. Check the connection and load " +
             "the page again. If the site is your own, check that kvxapp.wasm lies beside " +
             "index.html and is served as application/wasm.");
      } else {
        fail("The program stopped unexpectedly. Load the page again to start again.");
      }
    },
    page: {
      hostReady: function () {
        ready = true;
        early.splice(0).forEach(function (call) { call(); });
      },
      drawRect: function (rgba, x, y, w, h, width, height) {
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
          fitScreen();
        }
        // Only what changed passes to the canvas (a blink is the cursor's cell): an image of
        // its own, kept for the next one of the same size.
        if (!band || band.width !== w || band.height !== h) band = context.createImageData(w, h);
        band.data.set(rgba);
        context.putImageData(band, x, y);
        if (window.kvxFirstFrameMs === undefined) {
          window.kvxFirstFrameMs = performance.now();
          byId("notice").hidden = false;
        }
      },
      soundComing: soundComing,
      showText: showText,
      say: say,
      cursorCell: function (column, row, columns, rows) {
        cursor = column < 0 ? null : [column, row, columns, rows];
        placeComposition();
      },
      showError: function (message) {
        fail(message);
        againWithoutOptions = true;
        byId("again").textContent = "Start with the standard machine";
        byId("end").hidden = false;
      },
      offerFile: function (name, bytes, text) {
        const link = byId("download");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        link.download = name;
        link.textContent = name;
        link.hidden = false;
        byId("download-caption").hidden = false;
        byId("file-text").textContent = text;
        fileOffered = true;
        offerSharing(new File([bytes], name, { type: "text/plain" }));
      },
      showEnd: function (message) {
        running = false;
        typing.blur();
        typing.hidden = onScreenKeys.hidden = true;
        if (audio) audio.close();
        byId("end-message").textContent = message;
        byId("end").hidden = false;
        fitScreen();
        // The file's link takes the focus: a key typed on after the form's end can only save
        // the file again.
        (fileOffered ? byId("download") : byId("end")).focus();
      },
    },
  };

  // ---- Loading --------------------------------------------------------------------------------
  fitScreen();
  // From now on this script takes the keys; those that came before it go first.
  for (const type of ["keydown", "keyup", "paste"])
    document.removeEventListener(type, window.kvxEarly.listen);
  window.kvxEarly.events.splice(0).forEach(function (event) {
    if (event.type === "paste") sendText(event.text);
    else takeKey(event);
  });
  document.addEventListener("keydown", keyEvent);
  document.addEventListener("keyup", keyEvent);
  document.addEventListener("paste", pasteEvent);
  if (location.protocol === "file:") {
    fail("This page was opened as a file, and browsers do not let such a page load its " +
         "program.\n" + SERVE_IT);
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("This browser cannot run WebAssembly, which the program needs. Open the page in a " +
         "browser of recent years (Firefox, Chromium, Chrome, Edge or Safari), or allow " +
         "WebAssembly for this site.");
    return;
  }
  const program = document.createElement("script");
  program.src = "kvxapp.js";
  program.onerror = function () {
    fail("The program (kvxapp.js) could not be loaded. Check the connection and load the " +
         "page again.");
  };
  document.body.appendChild(program);

  // Kept for use without the network: a service worker holds the site's files once loaded. A
  // new build's worker, once it has the new files, may take over as soon as this page has its
  // program: the next visit is the new build.
  function letNewBuildIn(registration) {
    const worker = registration.installing || registration.waiting;
    if (!worker) return;
    const tell = function () {
      if (worker.state === "installed") whenReady(function () { worker.postMessage("take over"); });
    };
    worker.addEventListener("statechange", tell);
    tell();
  }
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("service-worker.js", { updateViaCache: "none" })
        .then(function (registration) {
      letNewBuildIn(registration);
      registration.addEventListener("updatefound", function () { letNewBuildIn(registration); });
      return navigator.serviceWorker.ready;
    }).then(function () {
      byId("notice-offline").hidden = false;
    }).catch(function (error) {
      console.log("kvxapp works only with the network here: " + error);
    });
  }
})();
