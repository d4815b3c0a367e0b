// The browser build in headless Chromium, played by touch as a phone would: the sign-in screen
// shows, a guest picks a nickname and reaches the menu, and after a reload the nickname is
// still there (the saves kept in the browser's storage); and its picture of the driving screen
// matches the desktop build's for the same seed and frame. Run after scripts/build-web and the
// release build: node tests/web/browser-test.mjs
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Serve, Launch, OpenGame } from "./harness.mjs";

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const folder = path.join(root, "build/web");
const desktopProgram = process.env.RD_DESKTOP_PROGRAM || path.join(root, "build/release/src/app/rescue-drive");
const kViewport = { width: 1280, height: 720 };
// The screens' colours, searched for rather than placed, so the test follows the layout: the
// green of the sign-in's guest button and of START, the white of the nickname field, the orange
// of the menu's PLAY.
const kGreen = [59, 181, 88];
const kWhite = [255, 255, 255];
const kOrange = [239, 126, 32];
const kRightHalf = { left: 640 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
let passes = 0;

// The middle of the pixels near this colour (every fourth pixel each way, within `where`), or
// null when fewer than 200 of them show.
async function FindColor(page, color, where = {}) {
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
    let count = 0, sumX = 0, sumY = 0;
    for (let y = 0; y < image.height; y += 4) {
      for (let x = where.left || 0; x < image.width; x += 4) {
        const i = (y * image.width + x) * 4;
        if ([0, 1, 2].every((k) => Math.abs(pixels[i + k] - color[k]) <= 12)) {
          ++count;
          sumX += x;
          sumY += y;
        }
      }
    }
    return count < 200 ? null : { x: Math.round(sumX / count), y: Math.round(sumY / count) };
  }, png, color, where);
}

// Waits up to 10 s for the colour to show; counts a failure when it does not.
async function Expect(page, what, color, where) {
  for (const end = Date.now() + 10000; Date.now() < end; await sleep(200)) {
    const found = await FindColor(page, color, where);
    if (found) {
      ++passes;
      console.log(`ok: ${what}`);
      return found;
    }
  }
  ++failures;
  console.log(`FAILED: ${what}: no ${color} on the screen`);
  await page.screenshot({ path: path.join(os.tmpdir(), `rd-web-${failures}.png`) });
  return null;
}

async function TapOn(page, what, color, where) {
  const found = await Expect(page, what, color, where);
  if (found) await page.touchscreen.tap(found.x, found.y);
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

const { server, origin } = await Serve(folder);
const browser = await Launch(fs.mkdtempSync(path.join(os.tmpdir(), "rd-web-test-")));
try {
  const { page, msToFirstFrame } = await OpenGame(browser, origin, "seed=7", kViewport);
  console.log(`the first frame came ${msToFirstFrame} ms after the page's load`);
  await TapOn(page, "the sign-in screen offers to play as a guest", kGreen);
  await TapOn(page, "a new guest is asked for a nickname", kWhite, kRightHalf);
  await sleep(300);
  await page.keyboard.type("Tester");
  await TapOn(page, "the nickname panel has its START", kGreen);
  await Expect(page, "the nickname leads to the menu", kOrange);
  await sleep(1000);  // the store writes at the end of the frame, then the page copies it

  await page.reload();
  await page.waitForSelector("#start");
  await page.tap("#start");
  await TapOn(page, "after a reload the sign-in screen shows again", kGreen);
  await Expect(page, "the kept nickname goes straight to the menu", kOrange);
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
