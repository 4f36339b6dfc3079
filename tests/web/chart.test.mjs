// The chart in the page: the canvas shows exactly vorkan-chart's viewport for the same controls,
// and the page starts again without a network once it has been opened.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser, newContext } from "./lib/Browser.mjs";
import { kBuildDir, kWebDir } from "./lib/Folders.mjs";
import { startPageServer } from "./lib/PageServer.mjs";
import { differingPixels, referenceViewport } from "./lib/ReferenceChart.mjs";

let server, browser;
before(async () => {
  server = await startPageServer(kWebDir);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(server.url);
  await page.waitForFunction(() => document.body.dataset.state === "running");
  return { page, errors };
}

// Positions e, a, w, i, n in the sliders' units. The cases reach every part of the chart: the
// design values, the tip's fit over the observed orbits, each slider at both ends, a face-on
// and an edge-on plane, and the four states of the check boxes.
const kCases = [
  { name: "design", positions: [591, 270, 0, 550, 0] },
  { name: "tip fit over the observed orbits", positions: [591, 270, 3292, 1363, 454], overlay: true },
  { name: "observed orbits alone", positions: [591, 270, 3292, 1363, 454], model: false, overlay: true },
  { name: "white alone", positions: [591, 270, 3292, 1363, 454], model: false },
  { name: "circle face-on", positions: [0, 100, 0, 0, 0] },
  { name: "parabola-like edge", positions: [1000, 550, 3600, 1800, 900] },
  { name: "largest ellipse turned", positions: [950, 550, 1234, 900, -900], overlay: true },
  { name: "smallest ellipse", positions: [300, 10, 450, 300, -450] },
  { name: "edge-on plane", positions: [591, 300, 900, 900, 200] },
  { name: "plane seen from behind", positions: [420, 330, 2000, 1500, -333] },
];

test("the canvas equals vorkan-chart's viewport for the same controls, 0 differing pixels", async () => {
  const context = await newContext(browser);
  const { page, errors } = await openPage(context);
  for (const c of kCases) {
    const model = c.model ?? true, overlay = c.overlay ?? false;
    await page.evaluate(([p, m, o]) => window.vorkan.then((module) => module._VorkanShowChart(...p, m, o)),
                        [c.positions, model ? 1 : 0, overlay ? 1 : 0]);
    const result = await differingPixels(page, referenceViewport(kBuildDir, c.positions, { model, overlay }), { label: c.name });
    assert.equal(result.count, 0, `${c.name}: ${result.count} pixels differ, first at ${JSON.stringify(result.first)}; ` +
                                  `pictures in ${result.folder}`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test("the canvas is never smoothed and shows one canvas pixel per CSS pixel", async () => {
  const context = await newContext(browser);
  const { page } = await openPage(context);
  const look = await page.$eval("#vorkan-chart", (canvas) => {
    const style = getComputedStyle(canvas);
    const box = canvas.getBoundingClientRect();
    return { rendering: style.imageRendering, width: box.width, height: box.height };
  });
  assert.equal(look.rendering, "pixelated");
  assert.deepEqual([look.width, look.height], [800, 570]);
  await context.close();
});

test("once opened, the page starts again offline from the service worker's cache", async () => {
  const context = await newContext(browser);
  const { page } = await openPage(context);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  const before = server.served.length;
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === "running");
  assert.equal(server.served.length, before, `files came from the network: ${server.served.slice(before)}`);
  // Offline, too, the chart is the one vorkan-chart draws.
  const result = await differingPixels(page, referenceViewport(kBuildDir, [591, 270, 0, 550, 0]), { label: "offline" });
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
