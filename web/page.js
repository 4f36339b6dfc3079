// Starts the program in the page, shows when it has ended, and keeps the page's files for offline use.
"use strict";

if ("serviceWorker" in navigator && (location.protocol === "https:" || location.hostname === "127.0.0.1" ||
                                     location.hostname === "localhost")) {
  // Without it the page still runs; it only cannot start offline.
  navigator.serviceWorker.register("service-worker.js").catch((error) => console.warn("service worker:", error));
}

// "Ende" cannot close the browser's tab: the page says that the program has ended and offers
// to start it again, as a new run with the window's design values.
function showEndScreen() {
  document.body.dataset.state = "ended";
  const screen = document.createElement("div");
  screen.className = "vorkan-end";
  screen.innerHTML = '<p>Das Programm ist beendet.</p><button type="button">Neu starten</button>';
  screen.querySelector("button").addEventListener("click", () => {
    screen.remove();
    startProgram();
  });
  document.body.appendChild(screen);
  screen.querySelector("button").focus();
}

function startProgram() {
  document.body.dataset.state = "starting";
  // The address's ?teacher reaches the teacher mode, as --teacher does on the desktop.
  const teacher = new URLSearchParams(location.search).has("teacher");
  // A tablet lays the page out as wide as the working area, the strip beside it included.
  if (teacher) document.querySelector('meta[name="viewport"]')?.setAttribute("content", "width=1284");
  window.vorkan = VorkanEllipse({
    arguments: teacher ? ["--teacher"] : [],
    onProgramEnded: showEndScreen,
  }).then((module) => {
    document.body.dataset.state = "running";
    return module;
  });
}

startProgram();
