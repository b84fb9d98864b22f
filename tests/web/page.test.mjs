// The game's page in a real browser: Debian's Chromium, headless, driven by Playwright. A phone
// held sideways (844×390 CSS pixels at twice the density, touch): the page loads and draws, the
// hangar shows, a nickname is typed, sound plays after the first touch, a tap starts a battle, two
// fingers steer and fire the skill at once, the arena's colour is on the screen, the tab is hidden
// and shown (the game pauses, saves and resumes), the phone held upright is asked to turn (the
// game waits), the profile outlives a reload, also a damaged one, and the GPU taken away and given
// back (the page starts again).
//
//   node tests/web/page.test.mjs            (after ./vantor web --build-only)
// Environment: VANTOR_PAGE (default build/web/page), VANTOR_CHROMIUM (default: chromium on PATH),
// VANTOR_SHOTS=DIR to keep the screenshots, VANTOR_WEB_FIGURES=1 for the long figures run (frame
// cost over a whole battle, 1280×720 screenshots).
import assert from "node:assert/strict";
import { accessSync, constants, mkdirSync, writeFileSync } from "node:fs";
import { delimiter, dirname, join, resolve } from "node:path";
import test from "node:test";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { serve } from "../../tools/web/serve.mjs";
import { decodePng } from "./png.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const pageDir = resolve(process.env.VANTOR_PAGE || join(here, "../../build/web/page"));
const shots = process.env.VANTOR_SHOTS;
const figures = process.env.VANTOR_WEB_FIGURES === "1";

// The arena floor's colour as the desktop build draws it (the floor tile under its tint).
const kArenaFloor = [16, 30, 62];

function findChromium() {
  if (process.env.VANTOR_CHROMIUM) return process.env.VANTOR_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  throw new Error("no chromium on PATH (install Debian's chromium, or set VANTOR_CHROMIUM)");
}

async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    // WebGL 2 through SwiftShader, Chromium's software GPU; no calls home from a closed network.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"],
  });
}

// Waits until `check(state)` holds for the game's probe state; returns that state.
async function until(page, what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < deadline) {
    state = await page.evaluate(() => window.vantorDebug && window.vantorDebug.state());
    if (state && check(state)) return state;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what} within ${seconds} s; last state ${JSON.stringify(state)}`);
}

async function rect(page, name) {
  const r = await page.evaluate((n) => window.vantorDebug.rect(n), name);
  assert.ok(r, `${name} is on the screen`);
  return { x: r.x + r.width / 2, y: r.y + r.height / 2, box: r };
}

async function shot(page, name) {
  const png = await page.screenshot({ scale: "css" });
  if (shots) {
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, name + ".png"), png);
  }
  return decodePng(png);
}

// The share of pixels within a few steps of `rgb`.
function shareOf({ rgba }, rgb, tolerance = 10) {
  let near = 0;
  for (let i = 0; i < rgba.length; i += 4)
    if (Math.abs(rgba[i] - rgb[0]) <= tolerance && Math.abs(rgba[i + 1] - rgb[1]) <= tolerance &&
        Math.abs(rgba[i + 2] - rgb[2]) <= tolerance) ++near;
  return near / (rgba.length / 4);
}

// The page believes itself hidden or shown, as on a switch of tabs. (Headless Chromium never
// hides a page itself; the game hears the very event a real switch sends.)
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function openGame(browser, viewport, scale) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: true, isMobile: scale > 1 });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => {
    // The browser asks pages without an icon of their own (not the game's) for /favicon.ico.
    if (m.type() === "error" && !m.location().url.endsWith("/favicon.ico")) errors.push(`${m.text()} (${m.location().url})`);
    // Nor anything the browser has deprecated (its sound once went through a script processor node).
    if (m.type() === "warning" && /deprecated/i.test(m.text())) errors.push(m.text());
  });
  return { context, page, errors };
}

async function toHangar(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.vantorStats && window.vantorStats.firstFrameMs !== null, null,
    { timeout: 60000 });
  return until(page, "the hangar shows", (s) => s.screen === 2, 60);
}

async function startBattle(page) {
  // The hangar takes touches once it has faded in.
  await page.waitForTimeout(1500);
  const start = await rect(page, "start");
  await page.touchscreen.tap(start.x, start.y);
  return until(page, "the battle starts", (s) => s.screen === 3 && s.playing && s.flying, 30);
}

test("the game in a phone's browser", { timeout: 10 * 60 * 1000 }, async (t) => {
  const { server, url: base } = await serve(pageDir);
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const url = base + "?seed=1&locale=en_US&fullscreen=0";
  const { page, errors } = await openGame(browser, { width: 844, height: 390 }, 2);
  const cdp = await page.context().newCDPSession(page);

  await t.test("the page loads and draws its first frame", async () => {
    const hangar = await toHangar(page, url);
    const first = await page.evaluate(() => window.vantorStats.firstFrameMs);
    console.log(`# first frame ${first.toFixed(0)} ms after navigation`);
    // The canvas has the page's size at twice the density.
    assert.equal(hangar.width, 1688);
    assert.equal(hangar.height, 780);
    // A fresh profile starts with the starting coins and a nickname of its own.
    assert.ok(hangar.coins > 0, "starting coins");
    assert.ok(hangar.nickname.length > 0, "a nickname is drawn for a new player");
    // Phones' browsers keep sound off until the player's first gesture; headless Chromium lets a
    // page play at once, so here the first touch can only be shown to leave the sound playing.
    if (hangar.audioRunning) console.log("# this browser lets sound play before the first touch");
    assert.deepEqual(errors, []);
  });

  await t.test("the hangar shows, and a typed nickname is taken", async () => {
    await page.waitForTimeout(1500); // the screen fades in
    const picture = await shot(page, "web-hangar-844x390");
    // The START button is drawn where the game says it is: bright and coloured against the
    // dark arena.
    const start = await rect(page, "start");
    const at = (Math.round(start.y - start.box.height / 4) * picture.width + Math.round(start.x - start.box.width / 4)) * 4;
    const [r, g, b] = picture.rgba.subarray(at, at + 3);
    assert.ok(Math.max(r, g, b) > 120 && Math.max(r, g, b) - Math.min(r, g, b) > 60, `START shows, not ${r},${g},${b}`);
    const field = await rect(page, "nickname");
    await page.touchscreen.tap(field.x, field.y);
    const sounding = await until(page, "sound plays after the first touch", (s) => s.audioRunning && s.mixerAttached, 5);
    await until(page, "the mixer is pulled", (s) => s.audioFrames > sounding.audioFrames, 5);
    // A frame apart at least, as fingers type: the game reads one press of a key per frame.
    for (let i = 0; i < 16; ++i) {
      const { frames } = await page.evaluate(() => window.vantorDebug.state());
      await page.keyboard.press("Backspace");
      await until(page, "a frame passes", (s) => s.frames >= frames + 2, 5);
    }
    await page.keyboard.type("Ace ");
    // Through the hidden text field, as an input method hands over composed text.
    await page.keyboard.insertText("조종사");
    await page.keyboard.press("Enter");
    await until(page, "the typed nickname is taken", (s) => s.nickname === "Ace 조종사", 5);
  });

  await t.test("a tap starts a battle", async () => {
    await startBattle(page);
  });

  await t.test("two fingers steer and fire the skill at once", async () => {
    await page.waitForTimeout(1200); // the cover fades and lets touches through
    const joy = await rect(page, "joystick");
    const skill = await rect(page, "skill");
    const finger = (id, x, y) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 });
    const steer = finger(0, joy.x, joy.y);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [steer] });
    // Pull right: the aircraft turns to fly towards +x.
    for (let i = 1; i <= 10; ++i) {
      steer.x = joy.x + i * 8;
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [steer] });
      await page.waitForTimeout(30);
    }
    const before = await until(page, "the joystick holds the first finger", (s) => s.joystickPressed === 1, 5);
    // The second finger lands on the skill button while the first keeps steering.
    const tap = finger(1, skill.x, skill.y);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [steer, tap] });
    await page.waitForTimeout(120);
    // A touchEnd names the fingers that lift.
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [tap] });
    const during = await until(page, "the skill fires", (s) => s.skillUses > before.skillUses, 5);
    assert.equal(during.joystickPressed, 1, "the joystick keeps its finger while the skill is tapped");
    for (let i = 0; i < 30; ++i) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [steer] });
      await page.waitForTimeout(50);
    }
    const turned = await until(page, "the aircraft turns to the finger", (s) => s.headingX > 0.9, 10);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    assert.equal(turned.skillUses, before.skillUses + 1, "one tap, one skill");
  });

  await t.test("the arena's colour is on the screen", async () => {
    const picture = await shot(page, "web-battle-844x390");
    const share = shareOf(picture, kArenaFloor);
    assert.ok(share > 0.3, `arena floor on ${(share * 100).toFixed(0)} % of the screen`);
  });

  await t.test("hidden, the game pauses and saves; shown, it resumes", async () => {
    await page.evaluate(() => localStorage.removeItem("vantor.profile"));
    await setHidden(page, true);
    const paused = await until(page, "the game pauses", (s) => s.paused === 1, 5);
    const saved = await page.evaluate(() => localStorage.getItem("vantor.profile"));
    assert.ok(saved && saved.includes("Ace 조종사"), "the profile was written when the tab was hidden");
    await page.waitForTimeout(500);
    const still = await until(page, "the game stays paused", () => true, 1);
    assert.equal(still.frames, paused.frames, "no frames run while hidden");
    await setHidden(page, false);
    await until(page, "the game runs again", (s) => s.paused === 0 && s.frames > paused.frames + 10, 10);
  });

  await t.test("held upright, the page asks for the phone sideways and the game waits", async () => {
    await page.setViewportSize({ width: 390, height: 844 });
    const waiting = await until(page, "the game waits", (s) => s.paused === 1, 5);
    assert.ok(await page.isVisible("#rotate"), "the request to turn the phone shows");
    await shot(page, "web-upright-390x844");
    await page.setViewportSize({ width: 844, height: 390 });
    await until(page, "the game runs on", (s) => s.paused === 0 && s.frames > waiting.frames + 10, 10);
    assert.ok(!(await page.isVisible("#rotate")));
  });

  await t.test("the profile (coins, nickname) survives a reload", async () => {
    // Paused first, so that nothing changes between the reading and the reload.
    await setHidden(page, true);
    const before = await until(page, "the game pauses", (s) => s.paused === 1, 5);
    await page.reload();
    await page.waitForFunction(() => window.vantorStats && window.vantorStats.firstFrameMs !== null, null,
      { timeout: 60000 });
    const after = await until(page, "the hangar shows after the reload", (s) => s.screen === 2, 60);
    assert.equal(after.coins, before.coins);
    assert.equal(after.nickname, "Ace 조종사");
  });

  await t.test("the GPU taken away and given back: the game waits, then starts again", async () => {
    await page.evaluate(() => {
      window.vantorLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
      window.vantorLoseContext.loseContext();
    });
    await until(page, "the game waits", (s) => s.paused === 1, 5);
    assert.ok(await page.isVisible("#loading"), "the cover shows meanwhile");
    const reloaded = page.waitForEvent("load");
    await page.evaluate(() => window.vantorLoseContext.restoreContext());
    await reloaded;
    await page.waitForFunction(() => window.vantorStats && window.vantorStats.firstFrameMs !== null, null,
      { timeout: 60000 });
    const again = await until(page, "the hangar shows again", (s) => s.screen === 2, 60);
    assert.equal(again.nickname, "Ace 조종사");
  });

  await t.test("a damaged profile is kept aside and the game starts afresh", async () => {
    // Damaged while the game is not running (it saves on its way out of a page).
    await page.goto(base + "vantor.webmanifest");
    await page.evaluate(() => localStorage.setItem("vantor.profile", "{ not json"));
    await page.goto(url);
    const fresh = await until(page, "the hangar shows", (s) => s.screen === 2, 60);
    assert.notEqual(fresh.nickname, "Ace 조종사");
    const kept = await page.evaluate(() =>
      Object.keys(localStorage).filter((k) => k.startsWith("vantor.profile.corrupt-")).map((k) => localStorage.getItem(k)));
    assert.deepEqual(kept, ["{ not json"]);
    assert.deepEqual(errors, []);
  });

  if (!figures) return;

  await t.test("figures: frame cost over a whole battle", async () => {
    await page.evaluate(() => localStorage.clear());
    await toHangar(page, url);
    await startBattle(page);
    await page.evaluate(() => window.vantorStats.reset());
    const joy = await rect(page, "joystick");
    const steer = { x: joy.x, y: joy.y, id: 0, radiusX: 4, radiusY: 4, force: 1 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [steer] });
    // Circles for three minutes or until the battle ends (the continue offer waited out).
    const started = Date.now();
    for (let i = 0; Date.now() - started < 3 * 60 * 1000; ++i) {
      const a = i * 0.05;
      steer.x = joy.x + Math.cos(a) * 60;
      steer.y = joy.y + Math.sin(a) * 60;
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [steer] });
      await page.waitForTimeout(100);
      if (i % 20 === 0 && (await page.evaluate(() => window.vantorDebug.state())).resultShown) break;
    }
    const summary = await page.evaluate(() => window.vantorStats.summary());
    console.log(`# battle frame cost: ${JSON.stringify(summary)} over ${((Date.now() - started) / 1000).toFixed(0)} s`);
  });

  await t.test("figures: 1280×720 screenshots", async () => {
    const desk = await openGame(browser, { width: 1280, height: 720 }, 1);
    await toHangar(desk.page, url);
    await desk.page.waitForTimeout(1500); // the screen fades in
    await shot(desk.page, "web-hangar-1280x720");
    await startBattle(desk.page);
    await desk.page.waitForTimeout(3000);
    await shot(desk.page, "web-battle-1280x720");
    await desk.context.close();
  });
});
