// The teacher mode in the page (?teacher): the strip beside the working area, its shapes on a
// canvas of their own above the chart, its solution and task buttons against vorkan-chart, and
// the worksheet as two downloads.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { launchBrowser } from "./lib/Browser.mjs";
import { kBuildDir, kWebDir } from "./lib/Folders.mjs";
import { startPageServer } from "./lib/PageServer.mjs";
import { decodePng } from "./lib/Png.mjs";
import { Reference, button, checkBox, kDesignPositions, openProgram, readState, settle } from "./lib/Program.mjs";
import { differingPixels } from "./lib/ReferenceChart.mjs";

const kTask = 54321;
const kTool = path.join(kBuildDir, "vorkan-chart");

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

// The canvas of the chart and the edit boxes against vorkan-chart for the controls as they stand.
async function expectWindow(page, label) {
  await settle(page);
  const state = await readState(page);
  const expected = reference.get(state.positions, { model: state.model, overlay: state.overlay });
  assert.deepEqual(state.texts, expected.texts, `${label}: the edit boxes`);
  const result = await differingPixels(page, expected, { label });
  assert.equal(result.count, 0, `${label}: ${result.count} pixels differ from vorkan-chart ${state.positions}, ` +
                                `first at ${JSON.stringify(result.first)}; pictures in ${result.folder}`);
  return state;
}

async function startTeacher(options = {}) {
  const opened = await openProgram(browser, `${server.url}?teacher`, options);
  await button(opened.page, "zum Programm").click();
  await settle(opened.page);
  return opened;
}

// The strip's texts and its task field, read in the page.
async function readStrip(page) {
  return page.evaluate(() => {
    const edits = [...document.querySelectorAll(".vorkan-edit")];
    const field = edits.find((edit) => !edit.readOnly);
    const labels = [...document.querySelectorAll(".vorkan-label")].map((label) => label.textContent);
    return {
      field: field ? { value: field.value, maxLength: field.maxLength } : null,
      taskText: labels.find((text) => /^(Aufgabe \d+:|Aufgabennummern|Zum Herunterladen|Gespeichert)/.test(text)) ?? null,
      labels,
    };
  });
}

// How many pixels of the shapes' canvas are not transparent, and where it lies against the chart's.
async function readOverlay(page) {
  return page.evaluate(() => {
    const overlay = document.querySelector("canvas.vorkan-overlay");
    if (!overlay) return null;
    const chart = document.getElementById("vorkan-chart").getBoundingClientRect();
    const box = overlay.getBoundingClientRect();
    const data = overlay.getContext("2d").getImageData(0, 0, overlay.width, overlay.height).data;
    let painted = 0;
    for (let k = 3; k < data.length; k += 4) if (data[k] !== 0) ++painted;
    // The shapes' canvas lets the pointer through; made to take it for a moment, it is the
    // element on top in the middle of the chart.
    overlay.style.pointerEvents = "auto";
    const onTop = document.elementFromPoint(chart.left + 400, chart.top + 285) === overlay;
    overlay.style.pointerEvents = "";
    return { painted, sameBox: ["left", "top", "width", "height"].every((side) => box[side] === chart[side]), onTop };
  });
}

function vorkanChartJson(args) {
  return JSON.parse(execFileSync(kTool, [...args, "--json"], { maxBuffer: 64 << 20 }));
}

describe("the strip", () => {
  test("?teacher shows the strip right of the working area; the page is 1284 wide and scrolls when narrower", async () => {
    const { context, page, errors } = await startTeacher({ width: 1100, height: 900 });
    const layout = await page.evaluate(() => {
      const heading = [...document.querySelectorAll(".vorkan-label")].find((label) => label.textContent === "Lehrkraft");
      const strip = heading?.parentElement.getBoundingClientRect();
      const form = document.querySelector(".vorkan-form").getBoundingClientRect();
      return { strip: strip && { left: strip.left - form.left, top: strip.top - form.top, width: strip.width, height: strip.height },
               scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth };
    });
    assert.deepEqual(layout.strip, { left: 1024, top: 0, width: 260, height: 697 });
    assert.equal(layout.scrollWidth, 1284);
    assert.ok(layout.clientWidth < 1284, "the browser window is narrower than the strip's right edge");
    for (const caption of ["Blau einstellen", "Rot einstellen", "Zwilling", "Neue Aufgabe", "Lösung zeigen",
                           "Arbeitsblatt speichern", "Aufgabe beenden"])
      assert.equal(await button(page, caption).count(), 1, caption);
    const strip = await readStrip(page);
    assert.deepEqual(strip.field, { value: "", maxLength: 5 });
    // Without a task its buttons are disabled, and look it.
    const colour = (caption) => button(page, caption).evaluate((node) => getComputedStyle(node).color);
    assert.equal(await button(page, "Lösung zeigen").getAttribute("aria-disabled"), "true");
    assert.notEqual(await colour("Lösung zeigen"), await colour("Neue Aufgabe"));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("without ?teacher there is no strip and the page keeps the window's width", async () => {
    const { context, page } = await openProgram(browser, server.url, { width: 1100 });
    const strip = await readStrip(page);
    assert.equal(strip.field, null);
    assert.ok(!strip.labels.includes("Lehrkraft"));
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 1100);
    await context.close();
  });
});

describe("the keyboard", () => {
  test("Tab runs through the window's stops, then the strip's from top to bottom, and round", async () => {
    const { context, page, errors } = await startTeacher();
    // Without a task the task's own buttons are disabled and skipped; the tip's panel is hidden,
    // so its button is skipped too.
    const strip = ["Blau einstellen", "Rot einstellen", "Zwilling", "Mitte und Brennpunkte", "Laufrichtung",
                   "Neue Aufgabe", "task field", "OK"];
    const seen = [];
    for (let k = 0; k < 40 && seen.filter((name) => name === "Blau einstellen").length < 2; ++k) {
      await page.keyboard.press("Tab");
      await settle(page);
      const focus = (await readState(page)).focus;
      seen.push(focus?.includes("vorkan-editable") ? "task field" : focus);
    }
    const first = seen.indexOf("Blau einstellen");
    assert.ok(first > 0, `the window's stops come first: ${seen}`);
    assert.deepEqual(seen.slice(first, first + strip.length), strip);
    // After the strip, round to the window's first stop: the eccentricity slider.
    assert.equal(seen[first + strip.length], "vorkan-scrollbar vorkan-focused");
    assert.equal(seen.indexOf("vorkan-scrollbar vorkan-focused"), 0);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe("the geometry on a canvas of its own", () => {
  test("with both boxes on, the chart's canvas still equals vorkan-chart's viewport and the shapes lie above it", async () => {
    const { context, page, errors } = await startTeacher();
    await expectWindow(page, "teacher start");
    assert.equal((await readOverlay(page))?.painted ?? 0, 0, "no shapes before a box is checked");
    await checkBox(page, 2).click();  // Mitte und Brennpunkte
    await expectWindow(page, "Mitte und Brennpunkte");
    const centre = await readOverlay(page);
    assert.ok(centre.painted > 50, `the centre and the foci: ${centre.painted} pixels`);
    assert.ok(centre.sameBox, "the shapes' canvas covers the chart's exactly");
    assert.ok(centre.onTop, "the shapes' canvas lies above the chart's");
    await checkBox(page, 3).click();  // Laufrichtung
    await expectWindow(page, "Laufrichtung");
    const both = await readOverlay(page);
    assert.ok(both.painted > centre.painted, `with the sense of motion: ${both.painted} pixels`);
    // A slider step moves the shapes with the model; the chart stays the chart.
    await page.locator(".vorkan-scrollbar").nth(0).click({ position: { x: 5, y: 6 } });
    const stepped = await expectWindow(page, "a step with both boxes on");
    assert.equal(stepped.positions[0], kDesignPositions[0] - 1);
    // The model's box off: the chart without the model, and no shapes over it.
    await checkBox(page, 0).click();
    await expectWindow(page, "model off");
    assert.equal((await readOverlay(page)).painted, 0, "no shapes without the model");
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe("solutions and tasks", () => {
  test("Blau einstellen moves the sliders to vorkan-chart's blue fit, with its edit texts and chart", async () => {
    const { context, page, errors } = await startTeacher();
    const fit = vorkanChartJson(["--fit", "blue"]).fit;
    await button(page, "Blau einstellen").click();
    const state = await expectWindow(page, "Blau einstellen");
    assert.deepEqual(state.positions, fit.positions);
    assert.deepEqual(state.texts, fit.texts);
    assert.ok((await readStrip(page)).labels.includes("Blau eingestellt: die Passung, die der Tipp zeigt."));
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("a typed task number, with Enter or OK, sets vorkan-chart's task; a wrong one is refused; Lösung zeigen", async () => {
    const { context, page, errors } = await startTeacher();
    const task = vorkanChartJson(["--task", String(kTask)]);
    const field = page.locator(".vorkan-edit:not([readonly])");
    // At most five characters, as on the desktop.
    await field.click();
    await page.keyboard.type("1234567");
    assert.equal((await readStrip(page)).field.value, "12345");
    // Not a task number: nothing is set, the line says what a number looks like.
    await field.fill("12");
    await page.keyboard.press("Enter");
    await settle(page);
    assert.equal((await readStrip(page)).taskText, "Aufgabennummern haben fünf Ziffern: 10000 bis 99999.");
    assert.deepEqual((await readState(page)).positions, kDesignPositions);
    // Enter in the field sets the task.
    await field.fill(String(kTask));
    await page.keyboard.press("Enter");
    await settle(page);
    assert.equal((await readStrip(page)).taskText, `Aufgabe ${kTask}: die grüne Bahn ist das Ziel.`);
    await button(page, "Lösung zeigen").click();
    await settle(page);
    assert.deepEqual((await readState(page)).positions, task.positions);
    assert.deepEqual((await readState(page)).texts, task.texts);
    // The OK button does the same: a task ended and set again from the field.
    await button(page, "Aufgabe beenden").click();
    await settle(page);
    await field.fill(` ${kTask} `.trim());
    await button(page, "OK").click();
    await settle(page);
    assert.equal((await readStrip(page)).taskText, `Aufgabe ${kTask}: die grüne Bahn ist das Ziel.`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("Neue Aufgabe sets a task whose solution is vorkan-chart's for its number", async () => {
    const { context, page, errors } = await startTeacher();
    await button(page, "Neue Aufgabe").click();
    await settle(page);
    const text = (await readStrip(page)).taskText;
    const number = Number(/^Aufgabe (\d{5}):/.exec(text)?.[1]);
    assert.ok(number >= 10000 && number <= 99999, `the task line: ${text}`);
    await button(page, "Lösung zeigen").click();
    await settle(page);
    assert.deepEqual((await readState(page)).positions, vorkanChartJson(["--task", String(number)]).positions);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe("the worksheet", () => {
  test("Arbeitsblatt speichern offers the picture and the answer key as downloads, as vorkan-chart writes them", async () => {
    const { context, page, errors } = await startTeacher();
    const field = page.locator(".vorkan-edit:not([readonly])");
    await field.fill(String(kTask));
    await page.keyboard.press("Enter");
    await settle(page);
    const downloads = [];
    page.on("download", (download) => downloads.push(download));
    await button(page, "Arbeitsblatt speichern").click();
    await settle(page);
    for (let waited = 0; downloads.length < 2 && waited < 10000; waited += 100) await page.waitForTimeout(100);
    assert.deepEqual(downloads.map((d) => d.suggestedFilename()), [`Aufgabe-${kTask}.png`, `Aufgabe-${kTask}-Loesung.txt`]);
    const bytes = await Promise.all(downloads.map(async (d) => fs.readFileSync(await d.path())));

    const shown = decodePng(bytes[0]);
    const wanted = decodePng(execFileSync(kTool, ["--task", String(kTask), "--png", "-"], { maxBuffer: 64 << 20 }));
    assert.equal(shown.width, 800);
    assert.equal(shown.height, 610);
    assert.equal(shown.width, wanted.width);
    assert.equal(shown.height, wanted.height);
    assert.ok(shown.rgba.equals(wanted.rgba), "the worksheet's pixels are vorkan-chart's");

    // The answer key: what vorkan-chart prints after the task's line, with the page's decimal comma.
    const printed = execFileSync(kTool, ["--task", String(kTask), "--decimal-separator", ","]).toString("utf8");
    const key = printed.slice(printed.indexOf("\n\n") + 2);
    assert.equal(bytes[1].toString("utf8"), key);
    assert.equal((await readStrip(page)).taskText,
                 `Zum Herunterladen angeboten: Aufgabe-${kTask}.png und Aufgabe-${kTask}-Loesung.txt`);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
