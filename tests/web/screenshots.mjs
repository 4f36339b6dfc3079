// Writes the README's pictures of the page (docs/browser-*.png), taken in headless Chromium.
//   node tests/web/screenshots.mjs      (after ./run --web or ./test has built build-web/)
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchBrowser } from "./lib/Browser.mjs";
import { kWebDir } from "./lib/Folders.mjs";
import { startPageServer } from "./lib/PageServer.mjs";
import { button, checkBox, openProgram, readState, settle } from "./lib/Program.mjs";

const docs = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../docs");

// Once the program waits and the browser has painted.
async function screenshot(page, name) {
  await settle(page);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  await page.screenshot({ path: path.join(docs, name) });
  console.log(`wrote docs/${name}`);
}

const server = await startPageServer(kWebDir);
const browser = await launchBrowser();
try {
  const { context, page } = await openProgram(browser, server.url, { width: 1017, height: 697 });
  const shoot = (name) => screenshot(page, name);
  await shoot("browser-intro.png");

  // The tip's fit over the observed orbits: e 0.591, a 2.7", periastron angle 329.2 degrees,
  // inclination 136.3 degrees, node angle 45.4 degrees, set with the keyboard and a preset.
  await button(page, "zum Programm").click();
  const press = async (key, times = 1) => {
    for (let k = 0; k < times; ++k) await page.keyboard.press(key);
    await settle(page);
  };
  const focusSlider = async (k) => {
    while ((await readState(page)).focusedSlider !== k) await press("Tab");
  };
  await focusSlider(2);
  await press("End");
  await press("PageUp", 30);
  await press("ArrowLeft", 8);
  await focusSlider(3);
  await press("PageDown", 81);
  await press("ArrowRight", 3);
  await page.locator(".vorkan-button", { hasText: /^Vorkan$/ }).nth(1).click();
  await checkBox(page, 1).click();
  await shoot("browser-window.png");

  await checkBox(page, 1).click();
  await button(page, "Tipp").click();
  await shoot("browser-tip.png");
  await context.close();

  // The teacher mode (?teacher): the blue fit set by its button over the observed orbits, with
  // the centre, the foci and the sense of motion drawn over the chart.
  const teacher = await openProgram(browser, `${server.url}?teacher`, { width: 1284, height: 697 });
  await button(teacher.page, "zum Programm").click();
  await checkBox(teacher.page, 1).click();
  await button(teacher.page, "Blau einstellen").click();
  await checkBox(teacher.page, 2).click();
  await checkBox(teacher.page, 3).click();
  await screenshot(teacher.page, "browser-teacher.png");
  await teacher.context.close();
} finally {
  await browser.close();
  await server.close();
}
