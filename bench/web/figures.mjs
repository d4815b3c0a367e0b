// Figures of the browser build in headless Chromium: sizes (gzip), time from the page's load to
// the sign-in screen, frames per second at 1280x720 and at a phone's 2532x1170, memory after
// load. Run after scripts/build-web: node bench/web/figures.mjs
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { Serve, Launch, OpenGame } from "../../tests/web/harness.mjs";

const folder = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../build/web");
let total = 0;
for (const name of ["rescue-drive.wasm", "rescue-drive.data", "rescue-drive.js", "index.html"]) {
  const bytes = zlib.gzipSync(fs.readFileSync(path.join(folder, name)), { level: 9 }).length;
  total += bytes;
  console.log(`${name}: ${(bytes / 1e6).toFixed(2)} MB gzip`);
}
console.log(`all: ${(total / 1e6).toFixed(2)} MB gzip`);

const { server, origin } = await Serve(folder);
for (const viewport of [{ width: 1280, height: 720 }, { width: 2532, height: 1170 }]) {
  const browser = await Launch(fs.mkdtempSync(path.join(os.tmpdir(), "rd-figures-")));
  try {
    const { page, msToFirstFrame } = await OpenGame(browser, origin, "seed=7", viewport);
    await new Promise((resolve) => setTimeout(resolve, 2000));  // settle
    const fps = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        ++frames;
        if (performance.now() - start < 5000) requestAnimationFrame(count);
        else resolve(frames * 1000 / (performance.now() - start));
      };
      requestAnimationFrame(count);
    }));
    const memory = await page.evaluate(() => ({
      wasm: typeof wasmMemory !== "undefined" ? wasmMemory.buffer.byteLength : 0,
      js: performance.memory ? performance.memory.usedJSHeapSize : 0,
    }));
    console.log(`${viewport.width}x${viewport.height}: first frame ${msToFirstFrame} ms after load, ` +
                `${fps.toFixed(1)} fps, wasm memory ${(memory.wasm / 2 ** 20).toFixed(0)} MiB, ` +
                `JS heap ${(memory.js / 2 ** 20).toFixed(1)} MiB`);
  } finally {
    await browser.close();
  }
}
server.close();
