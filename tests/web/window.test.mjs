// The window in the page, driven as a pupil drives it: after each step the canvas equals
// vorkan-chart's viewport for the controls (0 differing pixels) and the edit boxes show the
// desktop's texts.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { launchBrowser } from "./lib/Browser.mjs";
import { kBuildDir, kWebDir } from "./lib/Folders.mjs";
import { startPageServer } from "./lib/PageServer.mjs";
import { Reference, button, checkBox, kDesignPositions, openProgram, readState, settle, slider } from "./lib/Program.mjs";
import { differingPixels } from "./lib/ReferenceChart.mjs";
import { offsetFromValue, thumbSpan, valueFromOffset } from "./lib/Sliders.mjs";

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

// The canvas and the edit boxes against vorkan-chart for the controls the page shows now.
async function expectWindow(page, label, { separator = "," } = {}) {
  await settle(page);
  const state = await readState(page);
  const expected = reference.get(state.positions, { model: state.model, overlay: state.overlay, separator });
  assert.deepEqual(state.texts, expected.texts, `${label}: the edit boxes`);
  const result = await differingPixels(page, expected, { label });
  assert.equal(result.count, 0, `${label}: ${result.count} pixels differ from vorkan-chart ${state.positions} ` +
                                `model ${state.model} overlay ${state.overlay}, first at ${JSON.stringify(result.first)}; ` +
                                `pictures in ${result.folder}`);
  return state;
}

async function start(options) {
  const opened = await openProgram(browser, server.url, options);
  await button(opened.page, "zum Programm").click();
  await expectWindow(opened.page, "zum Programm", options);
  return opened;
}

// A refresh presents the chart once for each step that shows it: with the model on, once, and
// once more for the orbital-plane frame when the model is alone; with the model off, for the
// overlay-only view before and after the composition as well.
function presentsPerRefresh(state) {
  if (!state.model) return 3;
  return state.overlay ? 1 : 2;
}

async function press(page, key) {
  await page.keyboard.press(key);
  await settle(page);
}

describe("start", () => {
  test("the intro covers the whole working area, the edit boxes show the design values, the title is the caption", async () => {
    const { context, page, errors } = await openProgram(browser, server.url);
    const state = await readState(page);
    assert.equal(state.title, "Anpassung der Vorkan-Ellipse");
    assert.equal(state.intro, true);
    assert.equal(state.tip, false);
    assert.equal(state.focus, "zum Programm");
    assert.deepEqual(state.positions, kDesignPositions);
    assert.deepEqual(state.texts, ["0,591", "2,7", "0", "55", "0"]);
    assert.equal(state.model, true);
    assert.equal(state.overlay, false);
    // Every corner and the middle of the working area belong to the intro panel.
    const covered = await page.evaluate(() => {
      const intro = [...document.querySelectorAll(".vorkan-button")].find((b) => b.textContent === "zum Programm").parentElement;
      const form = document.querySelector(".vorkan-form").getBoundingClientRect();
      return [[1, 1], [1015, 1], [1, 695], [1015, 695], [500, 300], [900, 600]]
        .map(([x, y]) => intro.contains(document.elementFromPoint(form.left + x, form.top + y)));
    });
    assert.deepEqual(covered, [true, true, true, true, true, true]);
    // The intro page is painted: its canvas is the size of the picture holder and not blank.
    const picture = await page.evaluate(() => {
      const canvas = [...document.querySelectorAll("canvas.vorkan-image")].find((c) => c.width === 996);
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let dark = 0;
      for (let k = 0; k < data.length; k += 4) if (data[k] + data[k + 1] + data[k + 2] < 200) ++dark;
      return { width: canvas.width, height: canvas.height, dark };
    });
    assert.equal(picture.width, 996);
    assert.equal(picture.height, 585);
    assert.ok(picture.dark > 1000, `the intro page shows ${picture.dark} dark pixels`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("zum Programm uncovers the working area and shows the design chart", async () => {
    const { context, page, errors } = await start();
    const state = await readState(page);
    assert.equal(state.intro, false);
    assert.equal(state.focus, null);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe("sliders", () => {
  test("keys on the focused eccentricity slider: arrows, Page Up and Down, Home and End, one composition per change", async () => {
    const { context, page } = await start();
    await press(page, "Tab");
    assert.equal((await readState(page)).focusedSlider, 0, "Tab after zum Programm reaches the eccentricity slider");
    const steps = [
      ["ArrowRight", 592], ["ArrowRight", 593], ["ArrowRight", 594], ["PageDown", 604], ["ArrowUp", 603],
      ["ArrowLeft", 602], ["ArrowDown", 603], ["PageUp", 593], ["Home", 0], ["ArrowLeft", 0], ["PageUp", 0],
      ["End", 1000], ["ArrowRight", 1000], ["PageDown", 1000], ["PageUp", 990],
    ];
    let before = await readState(page);
    for (const [key, wanted] of steps) {
      await press(page, key);
      const state = await expectWindow(page, `${key} to ${wanted}`);
      assert.equal(state.positions[0], wanted, `${key}`);
      // A change runs one refresh; a key at the end of the range runs none.
      assert.equal(state.presents - before.presents, wanted === before.positions[0] ? 0 : presentsPerRefresh(state),
                   `${key}: presents`);
      before = state;
    }
    await context.close();
  });

  test("arrow buttons step by one and the trough by ten; a click gives the slider the focus", async () => {
    const { context, page } = await start();
    const bar = slider(page, 1);  // the semi-major axis, 10 .. 550, at 270
    const box = await bar.boundingBox();
    const thumb = async () => page.evaluate(() => {
      const parts = document.querySelectorAll(".vorkan-scrollbar")[1].children;
      return parts[3].getBoundingClientRect().toJSON();
    });
    const clicks = [
      ["left arrow", () => ({ x: box.x + 5, y: box.y + 6 }), 269],
      ["right arrow", () => ({ x: box.x + box.width - 5, y: box.y + 6 }), 270],
      ["trough right of the thumb", async () => ({ x: (await thumb()).right + 20, y: box.y + 6 }), 280],
      ["trough left of the thumb", async () => ({ x: (await thumb()).left - 20, y: box.y + 6 }), 270],
    ];
    for (const [what, where, wanted] of clicks) {
      const at = await where();
      await page.mouse.click(at.x, at.y);
      const state = await expectWindow(page, what);
      assert.equal(state.positions[1], wanted, what);
      assert.equal(state.focusedSlider, 1, `${what}: the focus`);
    }
    // Only the left button moves a slider.
    await page.mouse.click(box.x + 5, box.y + 6, { button: "middle" });
    await page.mouse.click(box.x + box.width - 5, box.y + 6, { button: "right" });
    await settle(page);
    assert.equal((await readState(page)).positions[1], 270);
    await context.close();
  });

  test("held in the trough, the button pages until the thumb reaches the pointer", async () => {
    const { context, page } = await start();
    const bar = slider(page, 0);  // the eccentricity at 591, 369 pixels wide
    const box = await bar.boundingBox();
    const x = box.x + box.width - 30;
    await page.mouse.move(x, box.y + 6);
    await page.mouse.down();
    // 500 ms to the first repeat, then a page every 50 ms: the 37 pages to the pointer take
    // about 2.3 seconds. The button stays down until the slider has stood still for a second
    // (on a busy machine the timers run late).
    let last = null, still = 0;
    for (let waited = 0; waited < 30000 && still < 4; waited += 250) {
      await page.waitForTimeout(250);
      const now = (await readState(page)).positions[0];
      still = now === last && waited >= 2500 ? still + 1 : 0;
      last = now;
    }
    await page.mouse.up();
    const state = await expectWindow(page, "held trough");
    const position = state.positions[0];
    assert.equal((position - 591) % 10, 0, `pages of ten: ${position}`);
    // The thumb has reached the pointer: it lies under it now, and one page less it did not.
    const thumbLeft = (p) => box.x + 14 + offsetFromValue(0, 1000, p, thumbSpan(box.width));
    assert.ok(thumbLeft(position) <= x && x < thumbLeft(position) + 26, `the thumb at ${position} is under the pointer`);
    assert.ok(thumbLeft(position - 10) + 26 <= x, "one page before, it was not");
    await context.close();
  });

  test("dragging the thumb follows the pointer, one composition per changed position", async () => {
    const { context, page } = await start();
    const bar = slider(page, 2);  // the periastron angle at 0, 369 pixels wide
    const box = await bar.boundingBox();
    const span = thumbSpan(box.width);
    const grab = { x: box.x + 14 + 13, y: box.y + 6 };
    await page.mouse.move(grab.x, grab.y);
    await page.mouse.down();
    let before = await readState(page);
    // The last moves but one stand beyond the end of the thumb's travel: both give the end.
    for (const dx of [1, 2, 50, 120, 37, 315, 400]) {
      await page.mouse.move(grab.x + dx, grab.y + 20);  // off the slider, as a hand drifts
      const state = await expectWindow(page, `thumb moved by ${dx}`);
      const wanted = valueFromOffset(0, 3600, dx, span);
      assert.equal(state.positions[2], wanted, `thumb moved by ${dx}`);
      assert.equal(state.presents - before.presents, wanted === before.positions[2] ? 0 : presentsPerRefresh(state),
                   `thumb moved by ${dx}: presents`);
      before = state;
    }
    await page.mouse.up();
    const state = await expectWindow(page, "thumb released");
    assert.equal(state.positions[2], 3600);
    assert.equal(state.presents, before.presents, "the release runs no refresh");
    await context.close();
  });

  test("the presets set their sliders: Vorkan and Null", async () => {
    const { context, page } = await start();
    const presets = [
      // The "Vorkan" and "Null" buttons in the order of the layout, with the slider each sets.
      [page.locator(".vorkan-button", { hasText: /^Vorkan$/ }).nth(0), 0, 591],
      [page.locator(".vorkan-button", { hasText: /^Vorkan$/ }).nth(1), 4, 454],
      [page.locator(".vorkan-button", { hasText: /^Null$/ }).nth(1), 4, 0],
      [page.locator(".vorkan-button", { hasText: /^Null$/ }).nth(2), 3, 0],
      [page.locator(".vorkan-button", { hasText: /^Null$/ }).nth(0), 2, 0],
    ];
    for (const [preset, k, wanted] of presets) {
      await preset.click();
      const state = await expectWindow(page, `preset for slider ${k}`);
      assert.equal(state.positions[k], wanted);
    }
    await context.close();
  });
});

describe("check boxes and panels", () => {
  test("both check boxes: every state of the two, with the chart vorkan-chart composes for it", async () => {
    const { context, page } = await start();
    for (const [k, model, overlay] of [[1, true, true], [0, false, true], [1, false, false], [0, true, false],
                                         [1, true, true], [1, true, false]]) {
      await checkBox(page, k).click();
      const state = await expectWindow(page, `check box ${k + 1} to model ${model} overlay ${overlay}`);
      assert.deepEqual([state.model, state.overlay], [model, overlay]);
    }
    // Space toggles the focused box too; a click on its caption's far end as well as on the box.
    await checkBox(page, 1).click({ position: { x: 140, y: 8 } });
    await press(page, " ");
    const state = await expectWindow(page, "caption click and space");
    assert.deepEqual([state.model, state.overlay], [true, false]);
    await context.close();
  });

  test("Tipp shows the tip over the strip and leaves the chart; Info covers both; zum Programm brings them back", async () => {
    const { context, page } = await start();
    let before = await readState(page);
    await button(page, "Tipp").click();
    let state = await expectWindow(page, "Tipp");
    assert.equal(state.tip, true);
    assert.equal(state.presents, before.presents, "Tipp composes nothing");
    // "Info" lies under the tip: a click there reaches the tip's panel and does nothing.
    const info = await button(page, "Info").boundingBox();
    await page.mouse.click(info.x + 10, info.y + 10);
    await settle(page);
    assert.equal((await readState(page)).intro, false, "Info lies under the tip");
    await button(page, "Tipp schließen").click();
    state = await expectWindow(page, "Tipp schließen");
    assert.equal(state.tip, false);
    // Model off and the tip shown; "Info", which lies under the tip, reached with Tab and
    // pressed with Enter: the intro covers the tip too, and after zum Programm the tip is
    // still shown and the chart in step with the check boxes.
    await checkBox(page, 0).click();
    await button(page, "Tipp").click();
    await settle(page);
    for (let k = 0; k < 30 && (await readState(page)).focus !== "Info"; ++k) await press(page, "Tab");
    await press(page, "Enter");
    state = await readState(page);
    assert.equal(state.intro, true);
    assert.equal(state.focus, "zum Programm", "Info gives the focus to zum Programm");
    await button(page, "zum Programm").click();
    state = await expectWindow(page, "Info, then zum Programm, with the model off");
    assert.deepEqual([state.intro, state.tip, state.model], [false, true, false]);
    await context.close();
  });

  test("a double click on Tipp schließen, over Ende, keeps the program; one on zum Programm leaves the slider beneath", async () => {
    const { context, page } = await openProgram(browser, server.url);
    await button(page, "zum Programm").dblclick();
    let state = await expectWindow(page, "double click on zum Programm");
    assert.deepEqual(state.positions, kDesignPositions, "the periastron slider beneath was left alone");
    await button(page, "Tipp").click();
    await button(page, "Tipp schließen").dblclick();
    await page.waitForTimeout(300);
    state = await expectWindow(page, "double click on Tipp schließen");
    assert.equal(state.ended, false);
    assert.equal(state.tip, false);
    await context.close();
  });
});

describe("texts and the end", () => {
  for (const [locale, separator] of [["de-DE", ","], ["en-US", "."]]) {
    test(`the edit boxes show the desktop's texts for the browser language ${locale}`, async () => {
      const { context, page } = await start({ locale, separator });
      assert.deepEqual((await readState(page)).texts, separator === "," ? ["0,591", "2,7", "0", "55", "0"]
                                                                          : ["0.591", "2.7", "0", "55", "0"]);
      // Every slider once through a few steps and pages: the texts of vorkan-chart each time.
      for (let k = 0; k < 5; ++k) {
        await press(page, "Tab");
        while ((await readState(page)).focusedSlider !== k) await press(page, "Tab");
        for (const key of ["ArrowRight", "PageDown", "ArrowLeft", "Home", "PageDown", "ArrowRight", "End", "PageUp"])
          await press(page, key);
        await expectWindow(page, `${locale}, slider ${k}`, { separator });
      }
      await context.close();
    });
  }

  test("Ende shows that the program has ended; Neu starten begins a new run from the design values", async () => {
    const { context, page, errors } = await start();
    await press(page, "Tab");
    await press(page, "End");
    await button(page, "Ende").click();
    await page.waitForFunction(() => document.body.dataset.state === "ended");
    assert.equal(await page.locator(".vorkan-form").count(), 0, "the window is gone");
    assert.match(await page.locator(".vorkan-end").innerText(), /Das Programm ist beendet/);
    await page.locator(".vorkan-end button").click();
    await page.waitForFunction(() => window.vorkanIdle && window.vorkanIdle() && document.querySelector(".vorkan-edit")?.value);
    const state = await readState(page);
    assert.equal(state.intro, true);
    assert.deepEqual(state.positions, kDesignPositions);
    await button(page, "zum Programm").click();
    await expectWindow(page, "the new run");
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe("the page around the window", () => {
  test("a browser window smaller than the working area scrolls to every control; a larger one shows the window's colour", async () => {
    const small = await openProgram(browser, server.url, { width: 700, height: 480 });
    const size = await small.page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
    assert.ok(size[0] >= 1017 && size[1] >= 697, `the page is ${size} large`);
    await button(small.page, "zum Programm").click();  // scrolled to first
    await settle(small.page);
    const ende = button(small.page, "Ende");
    await ende.scrollIntoViewIfNeeded();
    const reached = await ende.evaluate((node) => {
      const box = node.getBoundingClientRect();
      return node.contains(document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2));
    });
    assert.equal(reached, true, "Ende can be scrolled to and clicked");
    await small.context.close();

    const large = await openProgram(browser, server.url, { width: 1400, height: 1000 });
    const beyond = await large.page.evaluate(() => ({
      colour: getComputedStyle(document.body).backgroundColor,
      control: !!document.elementFromPoint(1300, 900)?.closest("[data-vorkan]:not(.vorkan-form)"),
      scrolls: document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight,
    }));
    assert.deepEqual(beyond, { colour: "rgb(92, 92, 92)", control: false, scrolls: false });
    await large.context.close();
  });

  test("zoomed to 200 %, every chart pixel is a block of 2 x 2 screen pixels of its own colour", async () => {
    const { context, page } = await openProgram(browser, server.url, { deviceScaleFactor: 2 });
    await button(page, "zum Programm").click();
    const state = await expectWindow(page, "at 200 %");
    const expected = reference.get(state.positions, { model: state.model, overlay: state.overlay });
    const box = await page.locator("#vorkan-chart").boundingBox();
    const { decodePng } = await import("./lib/Png.mjs");
    const shot = decodePng(await page.screenshot({ clip: box }));
    assert.deepEqual([shot.width, shot.height], [1600, 1140]);
    let differing = 0;
    for (let y = 0; y < shot.height; ++y)
      for (let x = 0; x < shot.width; ++x) {
        const s = (y * shot.width + x) * 4, e = ((y >> 1) * 800 + (x >> 1)) * 4;
        if (shot.rgba[s] !== expected.rgba[e] || shot.rgba[s + 1] !== expected.rgba[e + 1] || shot.rgba[s + 2] !== expected.rgba[e + 2])
          ++differing;
      }
    assert.equal(differing, 0, `${differing} screen pixels are not the colour of their chart pixel`);
    await context.close();
  });
});
