// The browser build in headless Chromium, played by touch as a phone would: the sign-in screen
// shows, a guest picks a nickname and reaches the menu, and after a reload the nickname is
// still there (the saves kept in the browser's storage). Run after scripts/build-web:
//   node tests/web/browser-test.mjs
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { Serve, Launch, OpenGame } from "./harness.mjs";

const folder = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../build/web");
const kViewport = { width: 1280, height: 720 };
// Where the screens' buttons are at 1280x720, and the colour each one is drawn in.
const kGuestButton = { x: 680, y: 400, color: [59, 181, 88] };
const kNickNameField = { x: 1080, y: 360, color: [255, 255, 255] };
const kStartButton = { x: 680, y: 480, color: [59, 181, 88] };
const kPlayButton = { x: 560, y: 420, color: [239, 126, 32] };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
let passes = 0;

async function PixelAt(page, { x, y }) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 }, encoding: "base64" });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = 1;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, png);
}

// Waits up to 10 s for the spot to show its colour (within a little, for blending).
async function Expect(page, what, spot) {
  let seen = [];
  for (const end = Date.now() + 10000; Date.now() < end; await sleep(200)) {
    seen = await PixelAt(page, spot);
    if (seen.every((value, i) => Math.abs(value - spot.color[i]) <= 24)) {
      ++passes;
      console.log(`ok: ${what}`);
      return;
    }
  }
  ++failures;
  console.log(`FAILED: ${what}: at ${spot.x},${spot.y} the colour is ${seen}, not ${spot.color}`);
  await page.screenshot({ path: path.join(os.tmpdir(), `rd-web-${failures}.png`) });
}

const { server, origin } = await Serve(folder);
const browser = await Launch(fs.mkdtempSync(path.join(os.tmpdir(), "rd-web-test-")));
try {
  const { page, msToFirstFrame } = await OpenGame(browser, origin, "seed=7", kViewport);
  console.log(`the first frame came ${msToFirstFrame} ms after the page's load`);
  await Expect(page, "the sign-in screen offers to play as a guest", kGuestButton);
  await page.touchscreen.tap(kGuestButton.x, kGuestButton.y);
  await Expect(page, "a new guest is asked for a nickname", kNickNameField);
  await page.touchscreen.tap(kNickNameField.x, kNickNameField.y);
  await sleep(300);
  await page.keyboard.type("Tester");
  await page.touchscreen.tap(kStartButton.x, kStartButton.y);
  await Expect(page, "the nickname leads to the menu", kPlayButton);
  await sleep(1000);  // the store writes at the end of the frame, then the page copies it

  await page.reload();
  await page.waitForSelector("#start");
  await page.tap("#start");
  await Expect(page, "after a reload the sign-in screen shows again", kGuestButton);
  await page.touchscreen.tap(kGuestButton.x, kGuestButton.y);
  await Expect(page, "the kept nickname goes straight to the menu", kPlayButton);
} finally {
  await browser.close();
  server.close();
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
