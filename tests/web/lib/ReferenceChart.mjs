// What the viewport must show: vorkan-chart's crop of the chart for the same controls, and the
// canvas read back in the page, compared pixel by pixel.
import crypto from "node:crypto";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { decodePng, encodePng } from "./Png.mjs";

export const kViewportWidth = 800;
export const kViewportHeight = 570;

// positions: [e, a, w, i, n] in the sliders' units, as vorkan-chart --positions takes them.
export function referenceViewport(buildDir, positions, { model = true, overlay = false } = {}) {
  const png = execFileSync(path.join(buildDir, "vorkan-chart"), [
    "--png", "-", "--viewport", "--positions", positions.join(","),
    "--model", model ? "on" : "off", "--overlay", overlay ? "on" : "off",
  ], { maxBuffer: 64 << 20 });
  const { width, height, rgba } = decodePng(png);
  if (width !== kViewportWidth || height !== kViewportHeight) throw new Error(`vorkan-chart wrote ${width} x ${height}`);
  return { rgba, digest: crypto.createHash("sha256").update(rgba).digest("hex") };
}

// The canvas's size and its pixels' digest, read in the page.
async function canvasDigest(page, selector) {
  return page.evaluate(async (selector) => {
    const canvas = document.querySelector(selector);
    if (!canvas) return null;
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", data));
    return {
      width: canvas.width,
      height: canvas.height,
      digest: Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join(""),
    };
  }, selector);
}

async function canvasPixels(page, selector) {
  const base64 = await page.evaluate((selector) => {
    const canvas = document.querySelector(selector);
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let at = 0; at < data.length; at += 0x8000) text += String.fromCharCode(...data.subarray(at, at + 0x8000));
    return btoa(text);
  }, selector);
  return Buffer.from(base64, "base64");
}

// Compares the canvas with the reference; returns the number of differing pixels (0 when
// they are equal), and on a difference writes both pictures into a folder it names.
export async function differingPixels(page, reference, { selector = "#vorkan-chart", label = "viewport" } = {}) {
  const shown = await canvasDigest(page, selector);
  if (!shown) throw new Error(`the page has no ${selector}`);
  if (shown.width !== kViewportWidth || shown.height !== kViewportHeight)
    throw new Error(`the canvas is ${shown.width} x ${shown.height}, not ${kViewportWidth} x ${kViewportHeight}`);
  if (shown.digest === reference.digest) return { count: 0 };
  const pixels = await canvasPixels(page, selector);
  let count = 0, first = null;
  for (let k = 0; k < pixels.length; k += 4) {
    if (pixels[k] !== reference.rgba[k] || pixels[k + 1] !== reference.rgba[k + 1] || pixels[k + 2] !== reference.rgba[k + 2] ||
        pixels[k + 3] !== reference.rgba[k + 3]) {
      if (count++ === 0) first = { x: (k / 4) % kViewportWidth, y: Math.floor(k / 4 / kViewportWidth) };
    }
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `vorkan-web-${label.replace(/[^A-Za-z0-9]+/g, "-")}-`));
  fs.writeFileSync(path.join(folder, "canvas.png"), encodePng(kViewportWidth, kViewportHeight, pixels));
  fs.writeFileSync(path.join(folder, "expected.png"), encodePng(kViewportWidth, kViewportHeight, reference.rgba));
  return { count, first, folder };
}
