// Starts the program in the page and keeps the page's files for offline use.
"use strict";

if ("serviceWorker" in navigator && (location.protocol === "https:" || location.hostname === "127.0.0.1" ||
                                     location.hostname === "localhost")) {
  // Without it the page still runs; it only cannot start offline.
  navigator.serviceWorker.register("service-worker.js").catch((error) => console.warn("service worker:", error));
}

window.vorkan = VorkanEllipse().then((module) => {
  module._VorkanShowChart(591, 270, 0, 550, 0, 1, 0);
  document.body.dataset.state = "running";
  return module;
});
