// The browser build in headless Chromium, played by touch as a phone would: the tap to start
// starts the sound; a new guest signs in, chooses tilt steering and taps from the menu into a
// run, where device-motion events steer the vehicle from lane to lane; after a reload the
// progress is still there (the saves kept in the browser's storage); a second tab finds the
// game open in the first and leaves its saves alone; the page draws fewer pixels when frames
// come too slowly; the browser's HTTP client cuts off replies longer than its limit as they
// arrive and gives up on a silent server; and its picture of the driving screen matches the
// desktop build's for the same seed and frame. Run after scripts/build-web and the release
// build: node tests/web/browser-test.mjs
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Serve, Launch, OpenGame, WaitForFirstFrame } from "./harness.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const folder = path.join(root, "build/web");
const checkFolder = path.join(root, "build/web-build/tests/web");
const desktopProgram = process.env.RD_DESKTOP_PROGRAM || path.join(root, "build/release/src/app/rescue-drive");
const kViewport = { width: 1280, height: 720 };
// The screens' colours, searched for rather than placed, so the test follows the layout: the
// green of the sign-in's guest button, START and the city's SELECT, the white of the nickname
// field, the orange of PLAY, BACK, LET'S GO, the open level and the missions' START, the blue
// of the settings' switches, the grey-blue of the menu's SETTINGS, the start panel's START.
const kGreen = [59, 181, 88];
const kCityGreen = [46, 160, 90];
const kWhite = [255, 255, 255];
const kOrange = [239, 126, 32];
const kBlue = [44, 110, 196];
const kSettingsGrey = [60, 70, 96];
const kRunStart = [52, 98, 168];
const kRightHalf = { left: 640 };
const kBelowTopBar = { top: 100 };
const kLaneWidth = 3.9;
const kSecondTabText = "Rescue Drive cannot start: the game is already running in another tab or window.";

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
let passes = 0;

function Check(what, good, detail = "") {
  if (good) {
    ++passes;
    console.log(`ok: ${what}`);
  } else {
    ++failures;
    console.log(`FAILED: ${what}${detail ? ": " + detail : ""}`);
  }
  return good;
}

// The patches of pixels near this colour (every fourth pixel each way, within `where`, joined
// where they touch), largest first, each with its middle and its count of samples.
async function FindPatches(page, color, where = {}) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data, color, where) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const columns = Math.ceil(image.width / 4);
    const rows = Math.ceil(image.height / 4);
    const near = new Uint8Array(columns * rows);
    for (let row = Math.ceil((where.top || 0) / 4); row < rows; ++row) {
      for (let column = Math.ceil((where.left || 0) / 4); column < columns; ++column) {
        const i = (row * 4 * image.width + column * 4) * 4;
        near[row * columns + column] = [0, 1, 2].every((k) => Math.abs(pixels[i + k] - color[k]) <= 12) ? 1 : 0;
      }
    }
    const patches = [];
    for (let first = 0; first < near.length; ++first) {
      if (near[first] !== 1) continue;
      let count = 0, sumX = 0, sumY = 0;
      const stack = [first];
      near[first] = 2;
      while (stack.length) {
        const cell = stack.pop();
        const x = cell % columns, y = Math.floor(cell / columns);
        ++count;
        sumX += x * 4;
        sumY += y * 4;
        for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
          const nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= columns || ny >= rows || near[ny * columns + nx] !== 1) continue;
          near[ny * columns + nx] = 2;
          stack.push(ny * columns + nx);
        }
      }
      if (count >= 100) patches.push({ x: Math.round(sumX / count), y: Math.round(sumY / count), count });
    }
    return patches.sort((a, b) => b.count - a.count);
  }, png, color, where);
}

// Waits up to 10 s for a patch of the colour; counts a failure when none shows. `pick` chooses
// among the patches (the largest by default).
async function Expect(page, what, color, where, pick = (patches) => patches[0]) {
  for (const end = Date.now() + 10000; Date.now() < end; await sleep(200)) {
    const patches = await FindPatches(page, color, where);
    if (patches.length) {
      Check(what, true);
      return pick(patches);
    }
  }
  Check(what, false, `no ${color} on the screen`);
  await page.screenshot({ path: path.join(os.tmpdir(), `rd-web-${failures}.png`) });
  return null;
}

// The highest of the patches at least half as large as the largest: the first of a column of
// equal buttons.
const Topmost = (patches) =>
  patches.filter((patch) => patch.count >= patches[0].count / 2).sort((a, b) => a.y - b.y)[0];

async function TapOn(page, what, color, where, pick) {
  const found = await Expect(page, what, color, where, pick);
  if (found) await page.touchscreen.tap(found.x, found.y);
  await sleep(800);  // the next screen slides in
  return found;
}

// Mean and share of strongly different pixels between two PNG pictures of the same size,
// decoded by the page.
async function Difference(page, first, second) {
  return page.evaluate(async (a, b) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} and ${y.width}x${y.height}` };
    let total = 0;
    let strong = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let k = 0; k < 3; ++k) most = Math.max(most, Math.abs(x.data[i + k] - y.data[i + k]));
      total += most;
      if (most > 32) ++strong;
    }
    const count = x.data.length / 4;
    return { mean: total / count, strong: strong / count };
  }, first, second);
}

async function ComparePictureWithDesktop(browser, origin) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "rd-web-picture-"));
  const desktopPicture = path.join(work, "desktop.png");
  const flags = ["--scene", "GamePlay", "--seed", "7", "--frames", "60"];
  execFileSync(desktopProgram, ["--headless", ...flags, "--screenshot", desktopPicture,
                                "--data-dir", path.join(work, "data")]);
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  await page.goto(`${origin}/index.html?scene=GamePlay&seed=7&frames=60&screenshot=/tmp/driving.png`);
  await page.tap("#start");
  let found = false;
  for (const end = Date.now() + 30000; !found && Date.now() < end; await sleep(200)) {
    found = await page.evaluate(() => typeof FS !== "undefined" && FS.analyzePath("/tmp/driving.png").exists);
  }
  if (!found) {
    ++failures;
    console.log("FAILED: the page saved no picture of frame 60");
    return;
  }
  const web = await page.evaluate(() => {
    let text = "";
    for (const byte of FS.readFile("/tmp/driving.png")) text += String.fromCharCode(byte);
    return btoa(text);
  });
  const seen = await Difference(page, web, fs.readFileSync(desktopPicture).toString("base64"));
  // WebGL's rasteriser and the desktop's differ in edges and rounding, not in what is drawn.
  if (seen.mean !== undefined && seen.mean <= 3 && seen.strong <= 0.005) {
    ++passes;
    console.log(`ok: the driving screen matches the desktop's (mean ${seen.mean.toFixed(2)}, ` +
                `${(seen.strong * 100).toFixed(2)}% of pixels far off)`);
  } else {
    ++failures;
    console.log(`FAILED: the driving screen differs from the desktop's: ${JSON.stringify(seen)}`);
    fs.writeFileSync(path.join(work, "web.png"), Buffer.from(web, "base64"));
    console.log(`both pictures are in ${work}`);
  }
  await page.close();
}

// The run's state, a line a frame on the page's console (?trace=/dev/stdout): the latest whole one.
function LastTrace(lines) {
  for (let i = lines.length - 1; i >= 0; --i) {
    if (!lines[i].startsWith('{"f":')) continue;
    try {
      return JSON.parse(lines[i]);
    } catch (e) {
      // a line cut short: take the one before
    }
  }
  return null;
}

async function WaitForTrace(page, lines, what, test, ms = 15000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
    const trace = LastTrace(lines);
    if (trace && test(trace)) {
      Check(what, true);
      return trace;
    }
  }
  Check(what, false, `the run's state: ${JSON.stringify(LastTrace(lines)).slice(0, 400)}`);
  await page.screenshot({ path: path.join(os.tmpdir(), `rd-web-${failures}.png`) });
  return null;
}

// One reading of the browser's device motion, in m/s² with gravity, on the device's own axes.
function Motion(page, x, y, z) {
  return page.evaluate((x, y, z) => window.dispatchEvent(
    new DeviceMotionEvent("devicemotion", { accelerationIncludingGravity: { x, y, z } })), x, y, z);
}

// When the browser's storage last got a file of the data folder whose name begins so (the
// page's clock, ms), or null: the store's file and its write-ahead log.
function StoredAt(page, file) {
  return page.evaluate((file) => new Promise((resolve) => {
    const open = indexedDB.open("/save");
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const files = open.result;
      if (!files.objectStoreNames.contains("FILE_DATA")) return resolve(null);
      const range = IDBKeyRange.bound(file, file + "\uffff");
      const get = files.transaction("FILE_DATA").objectStore("FILE_DATA").getAll(range);
      get.onsuccess = () => resolve(get.result.length ? Math.max(...get.result.map((entry) => entry.timestamp.getTime())) : null);
      get.onerror = () => resolve(null);
    };
  }), file);
}

// A new guest, from the sign-in screen to the menu; the save of the sign-in reaches the
// browser's storage while the page stays open (not only when it is hidden or left).
async function SignInAsGuest(page) {
  await TapOn(page, "the sign-in screen offers to play as a guest", kGreen);
  await TapOn(page, "a new guest is asked for a nickname", kWhite, kRightHalf);
  await page.keyboard.type("Tester");
  const signedInAt = await page.evaluate(() => Date.now());
  await TapOn(page, "the nickname panel has its START", kGreen);
  await Expect(page, "the nickname leads to the menu", kOrange);
  let stored = null;
  for (const end = Date.now() + 5000; Date.now() < end && !(stored >= signedInAt); await sleep(200)) {
    stored = await StoredAt(page, "/save/prefs.sqlite3");
  }
  Check("the sign-in's save is copied to the browser's storage at once", stored >= signedInAt,
        `stored at ${stored}, signed in at ${signedInAt}`);
}

// From the menu into a run, all by taps: tilt steering in the settings, then PLAY, the open
// city, its welcome, level 1, the missions' START and the run's own START.
async function TapIntoRun(page, lines) {
  await Motion(page, 0, 0, 9.81);  // the phone lies still: there is a sensor to steer with
  await TapOn(page, "the menu has its SETTINGS", kSettingsGrey);
  await TapOn(page, "the settings offer the steering", kBlue, kBelowTopBar, Topmost);
  await TapOn(page, "the settings close with BACK", kOrange);
  await TapOn(page, "the menu's PLAY", kOrange);
  await TapOn(page, "the open city can be chosen", kCityGreen);
  await TapOn(page, "the city welcomes the new player", kOrange);
  await TapOn(page, "the city's first level is open", kOrange);
  await TapOn(page, "the missions lead to START", kOrange);
  await WaitForTrace(page, lines, "the run's scene is loaded", (trace) => trace.player !== null, 30000);
  await TapOn(page, "the run shows its START", kRunStart);
  return WaitForTrace(page, lines, "the vehicle drives off, steered by tilt",
                      (trace) => trace.player && trace.player.spd > 0.3 && trace.in.tilt === true);
}

// Tilts one way and the other; the vehicle must cross at least a lane each time, the way the
// game read the tilt.
async function TiltAcrossLanes(page, lines) {
  let side = 0;
  for (const x of [3, -3]) {
    const before = LastTrace(lines);
    await Motion(page, x, 0, 9.3);
    const read = await WaitForTrace(page, lines, `the tilt (x ${x} m/s²) is read`,
                                    (trace) => Math.abs(trace.in.ax) > 0.2 && Math.sign(trace.in.ax) !== side, 3000);
    if (!read) return;
    side = Math.sign(read.in.ax);
    await WaitForTrace(page, lines, `the vehicle changes lane to the ${side > 0 ? "right" : "left"}`,
                       (trace) => (trace.player.x - before.player.x) * side >= kLaneWidth * 0.9, 6000);
  }
  await Motion(page, 0, 0, 9.81);
}

// The sound: SDL's audio context runs once the page has been tapped.
async function CheckSound(page) {
  let state = "none";
  for (const end = Date.now() + 5000; Date.now() < end && state !== "running"; await sleep(200)) {
    state = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : "none");
  }
  Check("the sound runs after the tap to start", state === "running", `the audio context is ${state}`);
}

async function SecondTab(browser, origin, first) {
  const second = await browser.newPage();
  await second.setViewport({ ...kViewport, hasTouch: true });
  const lines = [];
  second.on("console", (message) => lines.push(message.text()));
  second.on("pageerror", (error) => lines.push("page error: " + error.message));
  // The browser refuses persistent storage here: the page must carry on without a word.
  await second.evaluateOnNewDocument(() => {
    navigator.storage.persist = () => Promise.reject(new DOMException("refused", "NotAllowedError"));
  });
  await second.goto(`${origin}/index.html?log-level=info`);
  await second.tap("#start");
  await sleep(3000);
  const said = await second.$eval("#message", (element) => element.style.display === "flex" ? element.textContent : "");
  Check("a second tab says the game is open elsewhere", said === kSecondTabText, `it says "${said}"`);
  Check("the second tab does not start the game", !lines.some((line) => line.includes("first frame drawn")));
  await first.close();
  await second.reload();
  await second.tap("#start");
  await WaitForFirstFrame(lines);
  await TapOn(second, "once the first tab is closed, a new one plays", kGreen);
  await Expect(second, "and finds the guest's menu", kOrange);
  Check("a refused request for persistent storage goes unremarked",
        !lines.some((line) => line.startsWith("page error")), lines.filter((line) => line.startsWith("page error")).join("; "));
  return second;
}

// Frames that come slowly (here: 40 ms of the page's own work in each) make the page draw the
// canvas with fewer pixels, down to one per CSS pixel and no further.
async function CheckPixelRatio(browser, origin) {
  const { page, lines } = await OpenGame(browser, origin, "seed=7", { ...kViewport, deviceScaleFactor: 2 });
  const full = await page.evaluate(() => document.getElementById("canvas").width);
  Check("the canvas starts at the device's pixel ratio", full === kViewport.width * 2, `${full} pixels wide`);
  await page.evaluate(() => {
    const busy = () => {
      const until = performance.now() + 40;
      while (performance.now() < until) { /* a slow device */ }
      requestAnimationFrame(busy);
    };
    requestAnimationFrame(busy);
  });
  let width = full;
  for (const end = Date.now() + 40000; Date.now() < end && width > kViewport.width; await sleep(500)) {
    width = await page.evaluate(() => document.getElementById("canvas").width);
  }
  Check("slow frames bring the canvas down to one pixel per point", width === kViewport.width,
        `${width} pixels wide; the page said: ${lines.filter((line) => line.startsWith("Page:")).join("; ")}`);
  await page.close();
}

// The browser's HttpClient (web-http-check) against routes of this server.
const kReplyLimit = 16 * 2 ** 20;
const sent = { declared: 0, endless: 0 };
function CheckRoutes(request, response) {
  const name = new URL(request.url, "http://x").pathname;
  if (name === "/check/index.html") {
    response.writeHead(200, { "Content-Type": "text/html" });
    response.end('<!doctype html><script>var Module = { print: (text) => console.log(text) };</script>' +
                 '<script src="web-http-check.js"></script>');
    return true;
  }
  if (name === "/check/web-http-check.js" || name === "/check/web-http-check.wasm") {
    const file = path.join(checkFolder, path.basename(name));
    response.writeHead(200, { "Content-Type": name.endsWith(".js") ? "text/javascript" : "application/wasm" });
    fs.createReadStream(file).pipe(response);
    return true;
  }
  if (name === "/check/ok") {
    response.writeHead(200, { "Content-Type": "text/plain" });
    response.end("fine");
    return true;
  }
  // Bytes in chunks until the client goes away, up to 8 times the limit, at most some 32 MB/s
  // (unpaced, a loopback pours far past the limit between two of the browser's progress reports
  // and before the socket's close comes back); `key` counts what was sent.
  const stream = (key, headers) => {
    response.writeHead(200, { "Content-Type": "application/octet-stream", ...headers });
    const chunk = Buffer.alloc(64 * 1024, 120);
    let open = true;
    request.socket.on("close", () => { open = false; });
    const more = () => {
      if (!open) return;
      if (sent[key] >= 8 * kReplyLimit) return response.end();
      sent[key] += chunk.length;
      if (response.write(chunk)) setTimeout(more, 2);
      else response.once("drain", more);
    };
    more();
  };
  if (name === "/check/declared-too-long") {
    stream("declared", { "Content-Length": String(8 * kReplyLimit) });
    return true;
  }
  if (name === "/check/endless") {
    stream("endless", {});
    return true;
  }
  if (name === "/check/silent") return true;  // never answers
  return false;
}

async function CheckHttpClient(browser, origin) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  await page.goto(`${origin}/check/index.html`);
  let line;
  for (const end = Date.now() + 30000; !line && Date.now() < end; await sleep(100)) {
    line = lines.find((each) => each.startsWith("http-check: "));
  }
  if (!Check("the browser's HTTP client finishes its requests", !!line, lines.join("\n"))) return;
  const got = JSON.parse(line.slice("http-check: ".length));
  Check("a plain reply arrives whole", got.ok.status === 200 && got.ok.body === "fine", JSON.stringify(got.ok));
  for (const [what, key, name] of [["a reply that says it is too long", "declared", "declaredTooLong"],
                                   ["an endless reply", "endless", "endless"]]) {
    const outcome = got[name];
    Check(`${what} is refused`, outcome.status === 0 && outcome.error === "the reply is too long",
          JSON.stringify(outcome));
    // Cut off while arriving: the server got to send not much more than the limit, far from its
    // eight times the limit.
    Check(`${what} is cut off as it arrives`, sent[key] < 3 * kReplyLimit, `${sent[key]} bytes were sent`);
  }
  Check("a silent server is given up after the request's timeout",
        got.silent.status === 0 && got.silent.error.startsWith("no reply") && got.silent.ms >= 1400 && got.silent.ms < 5000,
        JSON.stringify(got.silent));
  await page.close();
}

const { server, origin } = await Serve(folder, CheckRoutes);
const browser = await Launch(fs.mkdtempSync(path.join(os.tmpdir(), "rd-web-test-")));
try {
  const { page, lines, msToFirstFrame } = await OpenGame(browser, origin, "seed=7&trace=/dev/stdout", kViewport);
  console.log(`the first frame came ${msToFirstFrame} ms after the page's load`);
  await CheckSound(page);
  await SignInAsGuest(page);
  if (await TapIntoRun(page, lines)) await TiltAcrossLanes(page, lines);

  // Back to the start: the guest's nickname and the tilt steering are kept.
  lines.length = 0;
  await page.reload();
  await page.waitForSelector("#start");
  await page.tap("#start");
  await WaitForFirstFrame(lines);
  await TapOn(page, "after a reload the sign-in screen shows again", kGreen);
  await Expect(page, "the kept nickname goes straight to the menu", kOrange);
  await WaitForTrace(page, lines, "the tilt steering chosen before the reload is kept", (trace) => trace.in.tilt === true, 3000);

  const second = await SecondTab(browser, origin, page);
  await second.close();
  await CheckPixelRatio(browser, origin);
  await CheckHttpClient(browser, origin);
} finally {
  await browser.close();
}
const pictureBrowser = await Launch(fs.mkdtempSync(path.join(os.tmpdir(), "rd-web-test-")));
try {
  await ComparePictureWithDesktop(pictureBrowser, origin);
} finally {
  await pictureBrowser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
