// A seeded browser monkey: random clicks, double clicks, drags, holds and keys on the page, and
// after every settled action the same checks as the page's tests: positions within their
// ranges and moved only as the action asks, the edit boxes as the desktop writes them, the intro
// and the tip as their buttons ask, the focus never on a hidden control, no composition without
// a change, and the canvas equal to vorkan-chart's viewport (0 differing pixels). The run ends
// with "Ende", and nothing else may end it.
//   VORKAN_WEB_MONKEY_SEED=N repeats a run; VORKAN_WEB_MONKEY_ACTIONS=N sets its length (2000).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { launchBrowser } from "./lib/Browser.mjs";
import { kBuildDir, kWebDir } from "./lib/Folders.mjs";
import { startPageServer } from "./lib/PageServer.mjs";
import { Reference, button, openProgram, readState, settle } from "./lib/Program.mjs";
import { differingPixels } from "./lib/ReferenceChart.mjs";
import { kArrowWidth, kThumbWidth, offsetFromValue, thumbSpan } from "./lib/Sliders.mjs";

const kSeed = Number(process.env.VORKAN_WEB_MONKEY_SEED || 20261217);
const kActions = Number(process.env.VORKAN_WEB_MONKEY_ACTIONS || 2000);

// mulberry32: small, seeded, the same on every machine.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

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

// Every control the page shows, with its place on the page; sliders with their index k
// (0 e .. 4 n) and range, buttons and check boxes with their captions.
async function controls(page) {
  return page.evaluate(() => {
    const order = [0, 1, 2, 4, 3];
    const sliders = [...document.querySelectorAll(".vorkan-scrollbar")];
    return [...document.querySelectorAll("[data-vorkan]")].filter((n) => n.getClientRects().length > 0)
      .map((n) => {
        const box = n.getBoundingClientRect();
        const kind = n.classList[0].replace("vorkan-", "");
        return { id: n.dataset.vorkan, kind, caption: n.textContent, x: box.x, y: box.y, width: box.width,
                 height: box.height, k: kind === "scrollbar" ? order.indexOf(sliders.indexOf(n)) : -1 };
      });
  });
}

// The control the pointer would reach at a point of the page.
async function topmostAt(page, x, y) {
  return page.evaluate(([x, y]) => {
    let node = document.elementFromPoint(x, y);
    while (node && !(node.dataset && node.dataset.vorkan)) node = node.parentElement;
    return node ? node.dataset.vorkan : null;
  }, [x, y]);
}

const kRanges = [[0, 1000], [10, 550], [0, 3600], [0, 1800], [-900, 900]];

// What a left click at offset x of slider k asks for, from the desktop's geometry.
function sliderClickTarget(k, width, x, position) {
  const [min, max] = kRanges[k];
  const clamp = (v) => Math.min(max, Math.max(min, v));
  if (x < kArrowWidth) return clamp(position - 1);
  if (x >= width - kArrowWidth) return clamp(position + 1);
  const thumb = kArrowWidth + offsetFromValue(min, max, position, thumbSpan(width));
  if (x < thumb) return clamp(position - 10);
  if (x >= thumb + kThumbWidth) return clamp(position + 10);
  return position;
}

function keyTarget(key, position, k) {
  const [min, max] = kRanges[k];
  const clamp = (v) => Math.min(max, Math.max(min, v));
  switch (key) {
    case "ArrowLeft": case "ArrowUp": return clamp(position - 1);
    case "ArrowRight": case "ArrowDown": return clamp(position + 1);
    case "PageUp": return clamp(position - 10);
    case "PageDown": return clamp(position + 10);
    case "Home": return min;
    case "End": return max;
    default: return position;
  }
}

// The slider and position a preset button sets, by the button's place on the page.
function presetEffect(all, target) {
  const presets = all.filter((c) => c.kind === "button" && (c.caption === "Vorkan" || c.caption === "Null"))
    .sort((p, q) => p.id - q.id);
  // In the layout's order: Null (w), Vorkan (e), Vorkan (n), Null (n), Null (i).
  const effects = [[2, 0], [0, 591], [4, 454], [4, 0], [3, 0]];
  const index = presets.findIndex((c) => c.id === target.id);
  return index >= 0 ? effects[index] : null;
}

test(`a seeded monkey of ${kActions} actions keeps the window in step with vorkan-chart`, { timeout: 3 * 3600 * 1000 }, async () => {
  const next = random(kSeed);
  const chance = (percent) => next() * 100 < percent;
  const pick = (list) => list[Math.floor(next() * list.length)];
  const between = (low, high) => low + Math.floor(next() * (high - low + 1));
  console.log(`web monkey: seed ${kSeed}, ${kActions} actions (repeat with VORKAN_WEB_MONKEY_SEED=${kSeed})`);

  const { context, page, errors } = await openProgram(browser, server.url);
  const log = [];
  let expectIntro = true, expectTip = false;
  let state = await readState(page);
  let checks = 0, viewportChecks = 0;

  const fail = (message) => {
    throw new Error(`${message}\n  after: ${log.slice(-12).join("\n         ")}\n  seed ${kSeed}`);
  };

  // expected: { positions?: [k, value], toggled?: index, composes?: bool }
  async function check(label, before, expected = {}) {
    await settle(page);
    state = await readState(page);
    ++checks;
    if (state.ended) fail(`${label}: the program ended`);
    for (let k = 0; k < 5; ++k) {
      const [min, max] = kRanges[k];
      if (state.positions[k] < min || state.positions[k] > max) fail(`${label}: slider ${k} at ${state.positions[k]}`);
    }
    if (expected.positions) {
      const wanted = [...before.positions];
      for (const [k, value] of expected.positions) wanted[k] = value;
      if (wanted.join() !== state.positions.join())
        fail(`${label}: positions ${state.positions}, expected ${wanted} (from ${before.positions})`);
    }
    if (expected.boxes) {
      const wanted = [before.model !== expected.boxes.includes(0), before.overlay !== expected.boxes.includes(1)];
      if (wanted[0] !== state.model || wanted[1] !== state.overlay)
        fail(`${label}: check boxes ${state.model} ${state.overlay}, expected ${wanted}`);
    }
    if (expected.panels !== false) {
      if (state.intro !== expectIntro) fail(`${label}: the intro is ${state.intro ? "shown" : "hidden"}`);
      if (state.tip !== expectTip) fail(`${label}: the tip is ${state.tip ? "shown" : "hidden"}`);
    } else {
      expectIntro = state.intro;
      expectTip = state.tip;
    }
    if (state.intro && state.focus !== "zum Programm") fail(`${label}: the intro is shown, the focus is on ${state.focus}`);
    const unchanged = state.positions.join() === before.positions.join() && state.model === before.model &&
                      state.overlay === before.overlay && state.intro === before.intro;
    if (unchanged && !expected.composes && state.presents !== before.presents)
      fail(`${label}: nothing changed, but the chart was presented ${state.presents - before.presents} times`);
    const wanted = reference.get(state.positions, { model: state.model, overlay: state.overlay });
    if (wanted.texts.join("|") !== state.texts.join("|"))
      fail(`${label}: the edit boxes show ${state.texts}, expected ${wanted.texts}`);
    if (!state.intro) {
      ++viewportChecks;
      const result = await differingPixels(page, wanted, { label: `monkey-${checks}` });
      if (result.count !== 0)
        fail(`${label}: ${result.count} pixels differ from vorkan-chart ${state.positions} model ${state.model} ` +
             `overlay ${state.overlay}, first at ${JSON.stringify(result.first)}; pictures in ${result.folder}`);
    }
  }

  // The effect a left click on a control asks for.
  function clickEffect(all, target, at, before) {
    if (!target) return {};
    if (target.kind === "scrollbar")
      return { positions: [[target.k, sliderClickTarget(target.k, target.width, Math.floor(at.x - target.x),
                                                        before.positions[target.k])]] };
    if (target.kind === "checkbox") {
      const boxes = all.filter((c) => c.kind === "checkbox").sort((p, q) => p.id - q.id);
      return { boxes: [boxes.findIndex((c) => c.id === target.id)], composes: true };
    }
    if (target.kind === "button") {
      switch (target.caption) {
        case "Info": expectIntro = true; return { positions: [] };
        case "zum Programm": expectIntro = false; return { positions: [], composes: true };
        case "Tipp": expectTip = true; return { positions: [] };
        case "Tipp schließen": expectTip = false; return { positions: [] };
        default: {
          const effect = presetEffect(all, target);
          return effect ? { positions: [effect], composes: true } : {};
        }
      }
    }
    return { positions: [] };
  }

  const isEnde = (control) => control && control.kind === "button" && control.caption === "Ende";

  // An action that finds nothing to do (a drag where the thumb is covered) is drawn again.
  while (checks < kActions) {
    const before = state;
    const all = await controls(page);
    const roll = next() * 100;
    if (roll < 40) {
      // A click: mostly a control that can be seen, often a panel button, sometimes anywhere.
      const panelButtons = all.filter((c) => c.kind === "button" &&
                                             ["Info", "zum Programm", "Tipp", "Tipp schließen"].includes(c.caption));
      const target = chance(30) && panelButtons.length ? pick(panelButtons) : pick(all);
      const at = { x: target.x + next() * target.width, y: target.y + next() * target.height };
      const topId = await topmostAt(page, at.x, at.y);
      const top = all.find((c) => c.id === topId);
      if (isEnde(top)) continue;
      log.push(`click ${top ? `${top.kind} ${top.caption || top.k}` : "nothing"} at ${at.x.toFixed(0)},${at.y.toFixed(0)}`);
      await page.mouse.click(at.x, at.y);
      await check(log.at(-1), before, clickEffect(all, top, at, before));
    } else if (roll < 50) {
      // A double click: the second click counts only on the control that took the first.
      const target = pick(all);
      const at = { x: target.x + next() * target.width, y: target.y + next() * target.height };
      const topId = await topmostAt(page, at.x, at.y);
      const first = all.find((c) => c.id === topId);
      if (isEnde(first)) continue;
      log.push(`double click ${first ? `${first.kind} ${first.caption || first.k}` : "nothing"} at ${at.x.toFixed(0)},${at.y.toFixed(0)}`);
      await page.mouse.dblclick(at.x, at.y, { delay: 20 });
      await check(log.at(-1), before, { panels: false, composes: true });
    } else if (roll < 58) {
      // A drag of a slider's thumb, sometimes off the slider, sometimes past its ends.
      const sliders = all.filter((c) => c.kind === "scrollbar");
      if (!sliders.length) continue;
      const bar = pick(sliders);
      const [min, max] = kRanges[bar.k];
      const thumb = bar.x + kArrowWidth + offsetFromValue(min, max, before.positions[bar.k], thumbSpan(bar.width));
      const from = { x: thumb + between(1, kThumbWidth - 2), y: bar.y + 6 };
      if ((await topmostAt(page, from.x, from.y)) !== bar.id) continue;
      log.push(`drag slider ${bar.k} from ${from.x.toFixed(0)}`);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      for (let s = between(1, 5); s > 0; --s) await page.mouse.move(from.x + between(-200, 200), from.y + between(-30, 30));
      await page.mouse.up();
      // Positions on the way may differ from the one the drag ends at.
      await check(log.at(-1), before, { composes: true });
    } else if (roll < 61) {
      // The left button held on an arrow or in the trough for a while.
      const sliders = all.filter((c) => c.kind === "scrollbar");
      if (!sliders.length) continue;
      const bar = pick(sliders);
      const at = { x: bar.x + next() * bar.width, y: bar.y + 6 };
      if ((await topmostAt(page, at.x, at.y)) !== bar.id) continue;
      log.push(`hold slider ${bar.k} at ${at.x.toFixed(0)}`);
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.waitForTimeout(between(100, 900));
      await page.mouse.up();
      await check(log.at(-1), before, { composes: true });
    } else if (roll < 92) {
      // Keys: Tab about, the slider keys, Space and Enter on what has the focus.
      const key = pick(["Tab", "Tab", "Shift+Tab", "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp",
                        "PageDown", "Home", "End", "ArrowRight", "ArrowLeft", " ", "Enter"]);
      const focus = before.focus;
      if ((key === " " || key === "Enter") && focus === "Ende") continue;
      log.push(`key ${key} (focus ${focus})`);
      await page.keyboard.press(key);
      let expected = { positions: [] };
      if (before.focusedSlider >= 0 && key !== "Tab" && key !== "Shift+Tab")
        expected = { positions: [[before.focusedSlider, keyTarget(key, before.positions[before.focusedSlider],
                                                                  before.focusedSlider)]] };
      else if (key === " " || key === "Enter") {
        const focused = all.find((c) => (c.kind === "button" || c.kind === "checkbox") && c.id === before.focusId);
        expected = focused && !(key === "Enter" && focused.kind === "checkbox") ? clickEffect(all, focused, {}, before)
                                                                               : { positions: [] };
      }
      await check(log.at(-1), before, expected);
    } else {
      // Keys and buttons that do nothing here: other keys, the wheel, the middle button.
      const what = pick(["Escape", "a", "5", "-", "Control+a", "Control+c", "Delete", "Backspace", "F2", "Control+Tab",
                         "wheel", "middle"]);
      log.push(`other ${what} (focus ${before.focus})`);
      if (what === "wheel") {
        const target = pick(all);
        await page.mouse.move(target.x + 2, target.y + 2);
        await page.mouse.wheel(0, pick([-240, -120, 120, 240]));
      } else if (what === "middle") {
        const target = pick(all);
        await page.mouse.click(target.x + next() * target.width, target.y + next() * target.height, { button: "middle" });
      } else {
        await page.keyboard.press(what);
      }
      await check(log.at(-1), before, { positions: [] });
    }
  }

  // The end: whatever covers "Ende" goes, then "Ende" ends the program.
  if (state.intro) await button(page, "zum Programm").click();
  await settle(page);
  if ((await readState(page)).tip) await button(page, "Tipp schließen").click();
  await settle(page);
  await button(page, "Ende").click();
  await page.waitForFunction(() => document.body.dataset.state === "ended");
  assert.deepEqual(errors, []);
  console.log(`web monkey: ${checks} actions, each settled state checked; ${viewportChecks} canvases pixel by pixel`);
  await context.close();
});
