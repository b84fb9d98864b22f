// The page around the game: downloads the program and the font with a progress bar, loads the
// font before the game draws its first glyph, starts the game with options from the address
// (?seed=1&locale=en_US), hides the cover at the first frame, and keeps the page's own figures
// (frame times, time to the first frame) in window.vantorStats for tests and the curious.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const status = (text) => { $("status").textContent = text; };

  const stats = {
    // Milliseconds from the start of navigation to the end of the first frame.
    firstFrameMs: null,
    frames: 0,
    // Work per frame in milliseconds (the game's tick and the draw calls), since the last reset.
    frameMs: [],
    reset() { this.frameMs.length = 0; },
    summary() {
      const s = this.frameMs.slice().sort((a, b) => a - b);
      const at = (q) => s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : 0;
      const mean = s.length ? s.reduce((a, b) => a + b, 0) / s.length : 0;
      return { count: s.length, mean: mean, p50: at(0.5), p99: at(0.99), max: s.length ? s[s.length - 1] : 0 };
    },
  };
  window.vantorStats = stats;

  let game = null;
  const page = {
    frame(ms, frames) {
      stats.frames = frames;
      if (stats.frameMs.length < 1 << 20) stats.frameMs.push(ms);
      if (stats.firstFrameMs === null) {
        stats.firstFrameMs = performance.now();
        $("loading").style.display = "none";
        $("canvas").focus({ preventScroll: true });
      }
    },
    fail(message) {
      $("loading").style.display = "none";
      $("failed-text").textContent = message;
      $("failed").style.display = "flex";
    },
    // The game asked to quit: leave as the back button would, past our own history entry.
    leave() {
      history.go(-2);
      setTimeout(() => { $("ended").style.display = "flex"; }, 400);
    },
  };
  // A phone held upright: the arena is wide, so the page asks for the phone sideways, and the
  // game waits meanwhile.
  const upright = window.matchMedia("(orientation: portrait) and (max-width: 900px)");
  const showUpright = () => document.body.classList.toggle("upright", upright.matches);
  upright.addEventListener("change", showUpright);
  showUpright();
  // A phone may take the GPU back from a page (in the background, short of memory), and the
  // game's pictures go with it: the game waits under the cover, and once the browser gives the
  // GPU back the page starts again (the game saves on its way out, as on any leaving).
  let contextLost = false;
  const canvas = $("canvas");
  canvas.addEventListener("webglcontextlost", (e) => {
    e.preventDefault(); // asks the browser to give it back
    contextLost = true;
    status("Restoring…");
    $("loading").style.display = "flex";
  });
  canvas.addEventListener("webglcontextrestored", () => location.reload());
  page.covered = () => upright.matches || contextLost;
  window.vantorPage = page;
  $("ended").addEventListener("click", () => location.reload());

  // A phone shows the game on the whole screen, sideways, after the first touch (browsers allow
  // both only from a gesture). ?fullscreen=0 keeps the page as it is (tests, embedding).
  const query = new URLSearchParams(location.search);
  if (query.get("fullscreen") !== "0") {
    window.addEventListener("pointerup", function once(e) {
      if (e.pointerType !== "touch") return;
      window.removeEventListener("pointerup", once, true);
      const root = document.documentElement;
      if (!document.fullscreenElement && root.requestFullscreen) {
        root.requestFullscreen({ navigationUI: "hide" })
          .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
          .catch(() => {});
      }
    }, true);
  }

  // The game's own options from the address; the rest of the query is the page's.
  const args = [];
  for (const name of ["seed", "locale"]) {
    const value = query.get(name);
    if (value !== null && /^[A-Za-z0-9_]{1,24}$/.test(value)) args.push("--" + name, value);
  }
  if (!query.has("locale")) args.push("--locale", (navigator.language || "").startsWith("ko") ? "ko_KR" : "en_US");

  // Downloads with a shared progress bar. Sizes come from Content-Length when the server sends
  // the bytes as they are; otherwise the bar only shows that something is happening.
  const parts = [];
  const bar = $("bar");
  const showProgress = () => {
    const known = parts.every((p) => p.total > 0);
    bar.classList.toggle("unknown", !known);
    if (known) {
      const total = parts.reduce((a, p) => a + p.total, 0), got = parts.reduce((a, p) => a + p.got, 0);
      bar.firstElementChild.style.width = Math.min(100, (100 * got) / total).toFixed(1) + "%";
    }
  };
  async function download(url) {
    const part = { got: 0, total: 0 };
    parts.push(part);
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    const length = Number(response.headers.get("Content-Length"));
    if (length > 0 && !response.headers.get("Content-Encoding")) part.total = length;
    if (!response.body || !response.body.getReader) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      part.got = part.total = bytes.length;
      showProgress();
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      part.got += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(part.got);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    part.total = part.got;
    showProgress();
    return bytes;
  }

  async function loadFont(url) {
    if (!window.FontFace || !document.fonts) return;
    const bytes = await download(url);
    const face = new FontFace("Vantor", bytes.buffer);
    await face.load();
    document.fonts.add(face);
  }

  async function start() {
    if (!window.WebAssembly) throw new Error("This browser cannot run the game (no WebAssembly).");
    const [script, wasm] = await Promise.all([download("vantor-web.js"), download("vantor-web.wasm"),
      // Text is drawn with this font from the first frame on, so it is ready before the game starts.
      loadFont("vantor.woff2").catch((e) => console.warn("vantor: the page's font did not load:", e))]);
    status("Starting…");
    await new Promise((resolve, reject) => {
      const tag = document.createElement("script");
      tag.src = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
      tag.onload = resolve;
      tag.onerror = () => reject(new Error("vantor-web.js did not run"));
      document.head.appendChild(tag);
    });
    game = await window.VantorGame({
      arguments: args,
      wasmBinary: wasm.buffer,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => page.fail("The game stopped: " + what),
    });
    window.vantorDebug = probe(game);
  }

  // What a test may ask the running game (see app/web/WebProbe.hpp).
  function probe(m) {
    const names = ["screen", "paused", "frames", "coins", "playing", "skillUses", "joystickPressed",
      "headingX", "headingY", "flying", "width", "height", "resultShown", "audioRunning", "audioFrames",
      "mixerAttached", "drawCalls", "triangles"];
    return {
      screens: { intro: 0, loading: 1, hangar: 2, battle: 3 },
      state() {
        const p = m._malloc(8 * names.length);
        m._vantor_probe_state(p);
        const out = {};
        names.forEach((n, i) => { out[n] = m.HEAPF64[(p >> 3) + i]; });
        m._free(p);
        out.nickname = this.nickname();
        return out;
      },
      nickname() {
        const p = m._vantor_probe_nickname();
        const text = m.UTF8ToString(p);
        m._free(p);
        return text;
      },
      // The control's box on the page in CSS pixels, or null when it is not shown.
      rect(name) {
        const bytes = new TextEncoder().encode(name + "\0");
        const s = m._malloc(bytes.length), r = m._malloc(16);
        m.HEAPU8.set(bytes, s);
        const shown = m._vantor_probe_rect(s, r);
        const f = m.HEAPF32.subarray(r >> 2, (r >> 2) + 4);
        const canvas = $("canvas");
        const scale = canvas.clientWidth / canvas.width;
        const box = shown ? { x: f[0] * scale, y: f[1] * scale, width: f[2] * scale, height: f[3] * scale } : null;
        m._free(s);
        m._free(r);
        return box;
      },
    };
  }

  start().catch((e) => page.fail(e && e.message ? e.message : String(e)));
})();
