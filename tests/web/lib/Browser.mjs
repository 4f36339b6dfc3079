// Headless Chromium from Debian's package, driven by Playwright; no browser of Playwright's own.
import { chromium } from "playwright-core";

export const kChromium = "/usr/bin/chromium";

// As root and without a network: no sandbox, no GPU, and none of Chromium's own connections
// (updates, sync, first-run pages), which this machine's closed network refuses.
const kFlags = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
];

export function launchBrowser() {
  return chromium.launch({ executablePath: kChromium, headless: true, args: kFlags });
}

// A fresh profile with the browser's language (de-DE unless given) and a window large enough
// for the whole working area at 100 %.
export function newContext(browser, { locale = "de-DE", width = 1280, height = 900, deviceScaleFactor = 1 } = {}) {
  return browser.newContext({ locale, viewport: { width, height }, deviceScaleFactor });
}
