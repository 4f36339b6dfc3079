// The page's figures: its size as a server sends it compressed, the time from navigation to the
// painted intro, and the time from a key press on a slider to the new chart on the canvas.
// Each is printed; the checks hold the goals where the machine decides nothing (the size) and
// bounds far above the goals where it does (a machine shared with other builds is slow).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { after, before, test } from "node:test";

import { launchBrowser } from "./lib/Browser.mjs";
import { kWebDir } from "./lib/Folders.mjs";
import { startPageServer } from "./lib/PageServer.mjs";
import { button, openProgram, readState, settle } from "./lib/Program.mjs";

let server, browser;
before(async () => {
  server = await startPageServer(kWebDir);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

test("the page is under 2 MB compressed: the .wasm, the .js, the fonts and the rest", () => {
  const files = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(file);
      else files.push(file);
    }
  };
  // What the service worker keeps is what a browser loads: its list names the page's files.
  const worker = fs.readFileSync(path.join(kWebDir, "service-worker.js"), "utf8");
  const listed = [...worker.matchAll(/"\.\/([^"]+)"/g)].map((m) => path.join(kWebDir, m[1]));
  listed.push(path.join(kWebDir, "service-worker.js"));
  let raw = 0, compressed = 0;
  const groups = {};
  for (const file of listed) {
    const bytes = fs.readFileSync(file);
    const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += gzip;
    const group = file.endsWith(".wasm") ? "wasm" : file.endsWith(".ttf") ? "fonts" : file.endsWith(".js") ? "js" : "other";
    groups[group] = (groups[group] || 0) + gzip;
  }
  console.log(`page size: ${(raw / 1024).toFixed(0)} KiB, gzip ${(compressed / 1024).toFixed(0)} KiB ` +
              `(${Object.entries(groups).map(([g, n]) => `${g} ${(n / 1024).toFixed(0)} KiB`).join(", ")}) in ${listed.length} files`);
  assert.ok(compressed < 2 * 1024 * 1024, `${compressed} bytes compressed`);
});

test("time from navigation to the painted intro", async () => {
  const times = [];
  for (let run = 0; run < 5; ++run) {
    const { context, page } = await openProgram(browser, server.url);
    await page.waitForFunction(() => window.vorkanMeasures && window.vorkanMeasures.firstPaint !== null);
    times.push(await page.evaluate(() => window.vorkanMeasures.firstPaint));
    await context.close();
  }
  console.log(`navigation to painted intro: median ${percentile(times, 50).toFixed(0)} ms, ` +
              `all ${times.map((t) => t.toFixed(0)).join(" ")} ms`);
  assert.ok(percentile(times, 50) < 10000);
});

test("key press to canvas on a focused slider", async () => {
  const { context, page } = await openProgram(browser, server.url);
  await button(page, "zum Programm").click();
  await page.keyboard.press("Tab");
  await settle(page);
  assert.equal((await readState(page)).focusedSlider, 0);
  await page.evaluate(() => { window.vorkanMeasures.keyToCanvas = []; });
  for (let k = 0; k < 300; ++k) {
    await page.keyboard.press(k % 40 < 20 ? "ArrowRight" : "ArrowLeft");
    await settle(page);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  }
  const measures = await page.evaluate(() => window.vorkanMeasures.keyToCanvas);
  assert.equal(measures.length, 300, "every key press presented a new chart");
  const toCanvas = measures.map((m) => m.toCanvas);
  const toFrame = measures.map((m) => m.toFrame).filter((t) => t !== null);
  console.log(`key press to canvas: median ${percentile(toCanvas, 50).toFixed(1)} ms, p95 ${percentile(toCanvas, 95).toFixed(1)} ms; ` +
              `to the next frame: median ${percentile(toFrame, 50).toFixed(1)} ms, p95 ${percentile(toFrame, 95).toFixed(1)} ms`);
  assert.ok(percentile(toCanvas, 95) < 200);
  await context.close();
});
