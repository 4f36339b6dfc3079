// The program in the page, as the tests see it: its controls found by their places in the
// layout, its state read from the page, and what vorkan-chart says the window must show.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import crypto from "node:crypto";

import { newContext } from "./Browser.mjs";
import { decodePng } from "./Png.mjs";
import { kViewportHeight, kViewportWidth } from "./ReferenceChart.mjs";

// The sliders and edit boxes are made in the window's order: ScrollBar1 to ScrollBar3 and
// Edit1 to Edit3 on the bottom strip, then ScrollBar5, Edit5, ScrollBar4, Edit4 on the right
// lower strip. These give, for each of the five positions (e, a, w, i, n), its place in the
// page's order.
const kSliderOrder = [0, 1, 2, 4, 3];
const kEditOrder = [0, 1, 2, 4, 3];

export const kDesignPositions = [591, 270, 0, 550, 0];

// Opens the page with the browser's language and waits until the program has composed its
// first chart behind the intro.
export async function openProgram(browser, url, { locale = "de-DE", width = 1280, height = 900, deviceScaleFactor = 1 } = {}) {
  const context = await newContext(browser, { locale, width, height, deviceScaleFactor });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.vorkanIdle && window.vorkanIdle() && document.querySelectorAll(".vorkan-edit")[0]?.value);
  return { context, page, errors };
}

// Until the program waits for input with nothing left to do.
export async function settle(page) {
  await page.waitForFunction(() => window.vorkanIdle && window.vorkanIdle(), null, { polling: 5 });
}

// Everything the checks compare, read in one go.
export async function readState(page) {
  return page.evaluate(([sliderOrder, editOrder]) => {
    const sliders = [...document.querySelectorAll(".vorkan-scrollbar")];
    const edits = [...document.querySelectorAll(".vorkan-edit")];
    const boxes = [...document.querySelectorAll(".vorkan-checkbox")];
    const shown = (node) => !!node && node.getClientRects().length > 0;
    const panelOf = (caption) => [...document.querySelectorAll(".vorkan-button")]
      .find((b) => b.textContent === caption)?.parentElement;
    const focus = document.querySelector(".vorkan-focused");
    return {
      positions: sliderOrder.map((k) => Number(sliders[k].getAttribute("aria-valuenow"))),
      ranges: sliderOrder.map((k) => [Number(sliders[k].getAttribute("aria-valuemin")),
                                      Number(sliders[k].getAttribute("aria-valuemax"))]),
      texts: editOrder.map((k) => edits[k].value),
      model: boxes[0].classList.contains("vorkan-checked"),
      overlay: boxes[1].classList.contains("vorkan-checked"),
      intro: shown(panelOf("zum Programm")),
      tip: shown(panelOf("Tipp schließen")),
      focus: focus ? (focus.textContent || focus.className) : null,
      focusId: focus ? focus.dataset.vorkan : null,
      focusedSlider: focus && focus.classList.contains("vorkan-scrollbar") ? sliderOrder.indexOf(sliders.indexOf(focus)) : -1,
      presents: window.vorkanMeasures ? window.vorkanMeasures.presents : 0,
      title: document.title,
      ended: document.body.dataset.state === "ended",
    };
  }, [kSliderOrder, kEditOrder]);
}

// The slider for position k (0 e, 1 a, 2 w, 3 i, 4 n) and the box of one of its parts.
export function slider(page, k) {
  return page.locator(".vorkan-scrollbar").nth(kSliderOrder[k]);
}

export function button(page, caption) {
  return page.locator(".vorkan-button", { hasText: new RegExp(`^${caption}$`) });
}

export function checkBox(page, k) {
  return page.locator(".vorkan-checkbox").nth(k);
}

// vorkan-chart for the same controls: the viewport's pixels and the edit boxes' texts, cached.
export class Reference {
  constructor(buildDir) {
    this.tool = path.join(buildDir, "vorkan-chart");
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), "vorkan-reference-"));
    this.cache = new Map();
  }

  get(positions, { model = true, overlay = false, separator = "," } = {}) {
    const key = `${positions.join(",")}|${model}|${overlay}|${separator}`;
    let entry = this.cache.get(key);
    if (entry) return entry;
    const file = path.join(this.folder, "viewport.png");
    const json = execFileSync(this.tool, [
      "--json", "--png", file, "--viewport", "--positions", positions.join(","), "--model", model ? "on" : "off",
      "--overlay", overlay ? "on" : "off", "--decimal-separator", separator,
    ], { maxBuffer: 64 << 20 });
    const { width, height, rgba } = decodePng(fs.readFileSync(file));
    if (width !== kViewportWidth || height !== kViewportHeight) throw new Error(`vorkan-chart wrote ${width} x ${height}`);
    entry = { texts: JSON.parse(json).texts, rgba, digest: crypto.createHash("sha256").update(rgba).digest("hex") };
    if (this.cache.size > 2000) this.cache.clear();
    this.cache.set(key, entry);
    return entry;
  }

  close() { fs.rmSync(this.folder, { recursive: true, force: true }); }
}
