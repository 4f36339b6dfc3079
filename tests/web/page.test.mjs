// The page: the chart across the sliders' ranges equal to vorkan-chart's viewport, a canvas that
// is never smoothed, a web app manifest with its icons, and a start without a network once the
// page has been opened.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { launchBrowser } from "./lib/Browser.mjs";
import { kBuildDir, kWebDir } from "./lib/Folders.mjs";
import { decodePng } from "./lib/Png.mjs";
import { startPageServer } from "./lib/PageServer.mjs";
import { Reference, button, checkBox, kDesignPositions, openProgram, readState, settle } from "./lib/Program.mjs";
import { differingPixels } from "./lib/ReferenceChart.mjs";

let server, browser, reference;
before(async () => {
  server = await startPageServer(kWebDir);
  browser = await launchBrowser();
  reference = new Reference(kBuildDir);
});
after(async () => {
  await browser?.close();
  await server?.close();
  reference?.close();
});

const kRanges = [[0, 1000], [10, 550], [0, 3600], [0, 1800], [-900, 900]];

// Moves every slider to its position with the keyboard, from the nearer end of its range: Home
// or End, then pages and steps. The program takes the keys in order; it settles once at the end.
async function setPositions(page, positions) {
  for (let k = 0; k < 5; ++k) {
    while ((await readState(page)).focusedSlider !== k) {
      await page.keyboard.press("Tab");
      await settle(page);
    }
    const [min, max] = kRanges[k];
    const fromMin = positions[k] - min <= max - positions[k];
    const distance = fromMin ? positions[k] - min : max - positions[k];
    const keys = [fromMin ? "Home" : "End"];
    for (let n = 0; n < Math.floor(distance / 10); ++n) keys.push(fromMin ? "PageDown" : "PageUp");
    for (let n = 0; n < distance % 10; ++n) keys.push(fromMin ? "ArrowRight" : "ArrowLeft");
    for (const key of keys) await page.keyboard.press(key);
    await settle(page);
  }
  assert.deepEqual((await readState(page)).positions, positions);
}

async function setBoxes(page, model, overlay) {
  const state = await readState(page);
  if (state.model !== model) await checkBox(page, 0).click();
  if (state.overlay !== overlay) await checkBox(page, 1).click();
  await settle(page);
}

// Positions e, a, w, i, n in the sliders' units. The cases reach every part of the chart: the
// tip's fit over the observed orbits, each slider at both ends, a circle seen face-on, an
// edge-on plane, and the four states of the check boxes.
const kCases = [
  { name: "tip fit over the observed orbits", positions: [591, 270, 3292, 1363, 454], overlay: true },
  { name: "observed orbits alone", positions: [591, 270, 3292, 1363, 454], model: false, overlay: true },
  { name: "white alone", positions: [591, 270, 3292, 1363, 454], model: false },
  { name: "circle face-on", positions: [0, 100, 0, 0, 0] },
  { name: "every slider at its upper end", positions: [1000, 550, 3600, 1800, 900] },
  { name: "largest ellipse turned", positions: [950, 550, 1234, 900, -900], overlay: true },
  { name: "smallest ellipse", positions: [300, 10, 450, 300, -450] },
  { name: "edge-on plane", positions: [591, 300, 900, 900, 200] },
  { name: "plane seen from behind", positions: [420, 330, 2000, 1500, -333] },
];

test("across the sliders' ranges the canvas equals vorkan-chart's viewport, 0 differing pixels", async () => {
  const { context, page, errors } = await openProgram(browser, server.url);
  await button(page, "zum Programm").click();
  for (const c of kCases) {
    const model = c.model ?? true, overlay = c.overlay ?? false;
    await setBoxes(page, model, overlay);
    await setPositions(page, c.positions);
    const result = await differingPixels(page, reference.get(c.positions, { model, overlay }), { label: c.name });
    assert.equal(result.count, 0, `${c.name}: ${result.count} pixels differ, first at ${JSON.stringify(result.first)}; ` +
                                  `pictures in ${result.folder}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test("the canvas shows one canvas pixel per CSS pixel and is never smoothed", async () => {
  const { context, page } = await openProgram(browser, server.url);
  const look = await page.$eval("#vorkan-chart", (canvas) => {
    const style = getComputedStyle(canvas);
    const box = canvas.getBoundingClientRect();
    return { rendering: style.imageRendering, size: [canvas.width, canvas.height, box.width, box.height] };
  });
  assert.equal(look.rendering, "pixelated");
  assert.deepEqual(look.size, [800, 570, 800, 570]);
  await context.close();
});

test("the web app manifest names the program, its start and its icons", async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(kWebDir, "vorkan-ellipse.webmanifest"), "utf8"));
  assert.equal(manifest.name, "Anpassung der Vorkan-Ellipse");
  assert.equal(manifest.start_url, "./");
  assert.equal(manifest.display, "standalone");
  for (const icon of manifest.icons.filter((i) => i.type === "image/png")) {
    const png = decodePng(fs.readFileSync(path.join(kWebDir, icon.src)));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
  assert.ok(manifest.icons.some((i) => i.sizes === "512x512"), "an icon large enough to install the page");
  // The large icons are the small one's pixels, each a block.
  const small = decodePng(fs.readFileSync(path.join(kWebDir, "vorkan-ellipse-128.png")));
  const large = decodePng(fs.readFileSync(path.join(kWebDir, "vorkan-ellipse-512.png")));
  for (const [x, y] of [[0, 0], [5, 9], [64, 64], [127, 127], [100, 30]])
    assert.deepEqual([...large.rgba.subarray((y * 4 * 512 + x * 4 + 3) * 4, (y * 4 * 512 + x * 4 + 3) * 4 + 4)],
                     [...small.rgba.subarray((y * 128 + x) * 4, (y * 128 + x) * 4 + 4)], `pixel ${x},${y}`);
});

test("once opened, the page starts again offline from the service worker's cache", async () => {
  const { context, page } = await openProgram(browser, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  const served = server.served.length;
  await page.reload();
  await page.waitForFunction(() => window.vorkanIdle && window.vorkanIdle() && document.querySelector(".vorkan-edit")?.value);
  assert.equal(server.served.length, served, `files came from the network: ${server.served.slice(served)}`);
  await button(page, "zum Programm").click();
  await settle(page);
  const result = await differingPixels(page, reference.get(kDesignPositions), { label: "offline" });
  assert.equal(result.count, 0, `offline: ${result.count} pixels differ; pictures in ${result.folder}`);
  // The fonts, which a page fetches only when it uses them, are kept too.
  const cachedFonts = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith("vorkan-ellipse-")));
    return (await cache.keys()).map((request) => new URL(request.url).pathname).filter((name) => name.endsWith(".ttf"));
  });
  assert.equal(cachedFonts.length, 5, `cached fonts: ${cachedFonts}`);
  await context.close();
});
