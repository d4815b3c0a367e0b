// The browser build served on 127.0.0.1 and opened in Debian's headless Chromium (WebGL 2 by
// SwiftShader); never a browser of puppeteer's own.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const kTypes = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};

// Serves folder on a free port of 127.0.0.1; resolves to { server, origin }. `routes` may answer
// a request first (it returns true when it did).
export function Serve(folder, routes = () => false) {
  const server = http.createServer((request, response) => {
    if (routes(request, response)) return;
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

export async function Launch(userDataDir) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir,
    // A phone's rule for sound (it starts from a tap), asked for explicitly. Debian's headless
    // Chromium runs the audio context even after a scripted click, so the sound check shows
    // that SDL's audio starts and runs, not that only a real tap could start it.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--autoplay-policy=document-user-activation-required", "--disable-gpu-vsync"],
  });
}

// Opens the page and taps "tap to start"; resolves once the game has drawn its first frame,
// with the milliseconds from the page's load to it.
export async function OpenGame(browser, origin, query, viewport, prepare = async () => {}) {
  const page = await browser.newPage();
  await page.setViewport({ hasTouch: true, ...viewport });
  await prepare(page);
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  const start = Date.now();
  await page.goto(`${origin}/index.html?log-level=info&${query}`);
  await page.waitForSelector("#start");
  await page.tap("#start");
  await WaitForFirstFrame(lines);
  return { page, lines, msToFirstFrame: Date.now() - start };
}

// Resolves once the page's console says the game drew its first frame.
export async function WaitForFirstFrame(lines) {
  const deadline = Date.now() + 60000;
  while (!lines.some((line) => line.includes("first frame drawn"))) {
    if (Date.now() > deadline) throw new Error("no first frame; the page said:\n" + lines.join("\n"));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
