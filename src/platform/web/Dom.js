// The page's side of the browser backend: the controls' elements, the message queue, timers and
// the error box. The program's code decides everything; this file only builds and changes
// elements as told and reports the browser's input as messages, in the order they came.
"use strict";

var LibraryVorkanDom = {
  $VorkanDom: {
    elements: [null],   // element number -> HTML element; 0 is none
    queue: [],          // messages waiting for the program
    wakeUp: null,       // the program's wait for the next message
    captured: 0,        // the element that took the held button
    form: 0,
    activation: "none", // "none", "armed" (waiting for the page's focus), "sent"
    box: null,          // the error box, while it is shown
    current: null,      // the message the program works on
    focusing: false,    // while the program itself moves the page's focus
    firstPaint: false,

    post: function(message) {
      VorkanDom.queue.push(message);
      if (VorkanDom.wakeUp) {
        var wakeUp = VorkanDom.wakeUp;
        VorkanDom.wakeUp = null;
        wakeUp();
      }
    },

    // The control element at or around a node of the page, and its number.
    controlOf: function(node) {
      while (node && node !== document) {
        if (node.dataset && node.dataset.vorkan) return Number(node.dataset.vorkan);
        node = node.parentNode;
      }
      return 0;
    },

    modifiers: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    },

    keyCode: function(key) {
      switch (key) {
        case "ArrowLeft": return 1;
        case "ArrowRight": return 2;
        case "ArrowUp": return 3;
        case "ArrowDown": return 4;
        case "PageUp": return 5;
        case "PageDown": return 6;
        case "Home": return 7;
        case "End": return 8;
        case "Tab": return 9;
        case " ": return 10;
        case "Enter": return 11;
        case "Escape": return 12;
        default: return 0;
      }
    },

    pointerMessage: function(type, element, event, clicks) {
      var box = VorkanDom.elements[element].getBoundingClientRect();
      return { type: type, element: element, x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top),
               button: event.button, clicks: clicks || 1, modifiers: VorkanDom.modifiers(event), time: event.timeStamp };
    },

    // A press within the double-click time and a few pixels of the one before, with the same
    // button, is the second of a double click (pointer events do not count clicks themselves).
    lastPress: null,
    clickCount: function(event) {
      var last = VorkanDom.lastPress;
      var count = last && last.count === 1 && last.button === event.button && event.timeStamp - last.time <= 500 &&
                  Math.abs(event.clientX - last.x) <= 4 && Math.abs(event.clientY - last.y) <= 4 ? 2 : 1;
      VorkanDom.lastPress = { time: event.timeStamp, x: event.clientX, y: event.clientY, button: event.button, count: count };
      return count;
    },

    activateWhenFocused: function() {
      if (VorkanDom.activation !== "armed") return;
      if (!document.hasFocus()) return;
      VorkanDom.activation = "sent";
      VorkanDom.post({ type: 7, element: VorkanDom.form });
    },

    // The page's listeners of this run, taken away when it ends: they hold the run's memory.
    listeners: [],
    on: function(target, type, listener, capture) {
      target.addEventListener(type, listener, capture);
      VorkanDom.listeners.push([target, type, listener, capture]);
    },

    listen: function() {
      if (VorkanDom.listening) return;
      VorkanDom.listening = true;
      VorkanDom.on(document, "pointerdown", function(event) {
        if (VorkanDom.box || !VorkanDom.form) return;
        // The edit boxes select and copy as the browser's own; everywhere else, the page beyond
        // the working area too, the program alone decides where the focus goes, and nothing is
        // selected or dragged.
        if (event.target.tagName !== "INPUT") event.preventDefault();
        var element = VorkanDom.controlOf(event.target);
        if (!element) return;
        var node = VorkanDom.elements[element];
        var clicks = VorkanDom.clickCount(event);
        if (VorkanDom.captured) return;
        VorkanDom.captured = element;
        try { node.setPointerCapture(event.pointerId); } catch (e) {}
        VorkanDom.post(VorkanDom.pointerMessage(1, element, event, clicks));
      }, true);
      VorkanDom.on(document, "pointermove", function(event) {
        if (!VorkanDom.captured || !VorkanDom.elements[VorkanDom.captured]) return;
        VorkanDom.post(VorkanDom.pointerMessage(2, VorkanDom.captured, event));
      }, true);
      var release = function(event) {
        if (!VorkanDom.captured) return;
        var element = VorkanDom.captured;
        VorkanDom.captured = 0;
        if (VorkanDom.elements[element]) VorkanDom.post(VorkanDom.pointerMessage(3, element, event));
      };
      VorkanDom.on(document, "pointerup", release, true);
      VorkanDom.on(document, "pointercancel", release, true);
      VorkanDom.on(document, "contextmenu", function(event) {
        if (event.target.tagName !== "INPUT" && VorkanDom.controlOf(event.target)) event.preventDefault();
      }, true);
      VorkanDom.on(window, "keydown", function(event) {
        if (VorkanDom.box) {
          if (event.key === "Enter" || event.key === " " || event.key === "Escape") VorkanDom.closeBox();
          event.preventDefault();
          return;
        }
        if (!VorkanDom.form) return;
        var key = VorkanDom.keyCode(event.key);
        // Browser shortcuts (Alt+Left, Ctrl+R, ...) stay the browser's; in an edit box the
        // caret keys move the caret and a space is typed.
        var inEdit = document.activeElement && document.activeElement.tagName === "INPUT";
        if (key === 9 || (key !== 0 && !event.altKey && !event.metaKey && !(inEdit && (key <= 8 || key === 10))))
          event.preventDefault();
        VorkanDom.post({ type: 4, element: 0, key: key, modifiers: VorkanDom.modifiers(event),
                         repeat: event.repeat ? 1 : 0, time: event.timeStamp });
      }, true);
      VorkanDom.on(window, "keyup", function(event) {
        if (VorkanDom.box || !VorkanDom.form) return;
        VorkanDom.post({ type: 5, element: 0, key: VorkanDom.keyCode(event.key), modifiers: VorkanDom.modifiers(event),
                         time: event.timeStamp });
      }, true);
      VorkanDom.on(window, "focus", function() { VorkanDom.activateWhenFocused(); }, false);
      // The program moves the focus itself; where the page moves it (a script, assistive
      // technology focusing an edit box), the program is told.
      VorkanDom.on(document, "focusin", function(event) {
        if (VorkanDom.focusing || VorkanDom.box || !VorkanDom.form) return;
        var element = VorkanDom.controlOf(event.target);
        if (element) VorkanDom.post({ type: 9, element: element });
      }, true);
      // A zoomed page has another number of device pixels per layout pixel: the shapes are
      // drawn again at the new one.
      VorkanDom.on(window, "resize", function() {
        document.querySelectorAll("canvas.vorkan-overlay").forEach(VorkanDom.drawOverlay);
      }, false);
    },

    closeBox: function() {
      if (!VorkanDom.box) return;
      VorkanDom.box.remove();
      VorkanDom.box = null;
      VorkanDom.post({ type: 8, element: 0 });
    },

    // Measures for the page's tests and for anyone who asks: when the window was first painted,
    // and how long each key press took to reach the canvas and the screen.
    measures: function() {
      if (!window.vorkanMeasures) window.vorkanMeasures = { firstPaint: null, keyToCanvas: [], presents: 0 };
      return window.vorkanMeasures;
    },

    notePainting: function() {
      if (VorkanDom.firstPaint) return;
      VorkanDom.firstPaint = true;
      requestAnimationFrame(function() { VorkanDom.measures().firstPaint = performance.now(); });
    },

    // The chart view's shapes, smoothed like the desktop's, on their own canvas above the
    // chart's: at the screen's device pixels, so that on a zoomed page they fall between chart
    // pixels as on a scaled desktop. A chart pixel's centre lies half a pixel into it.
    drawOverlay: function(canvas) {
      var o = canvas.vorkanOverlay;
      var ratio = window.devicePixelRatio || 1;
      canvas.style.left = o.left + "px";
      canvas.style.top = o.top + "px";
      canvas.style.width = o.width + "px";
      canvas.style.height = o.height + "px";
      canvas.width = Math.max(0, Math.round(o.width * ratio));
      canvas.height = Math.max(0, Math.round(o.height * ratio));
      var context = canvas.getContext("2d");
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      context.clearRect(0, 0, o.width, o.height);
      var x = function(p) { return p[0] + 0.5 - o.left; };
      var y = function(p) { return p[1] + 0.5 - o.top; };
      o.shapes.forEach(function(shape) {
        var colour = VorkanDom.css(shape.rgb);
        var points = shape.points;
        context.beginPath();
        switch (shape.kind) {
          case 0:  // a line with round ends
            if (points.length < 2) return;
            context.lineCap = "round";
            context.lineWidth = shape.width;
            context.strokeStyle = colour;
            context.moveTo(x(points[0]), y(points[0]));
            context.lineTo(x(points[1]), y(points[1]));
            context.stroke();
            return;
          case 1:  // a ring
            if (points.length < 1) return;
            context.lineWidth = shape.width;
            context.strokeStyle = colour;
            context.arc(x(points[0]), y(points[0]), shape.radius, 0, 2 * Math.PI);
            context.stroke();
            return;
          case 2:  // a filled polygon, odd-even as the desktop fills it
            if (points.length < 1) return;
            context.fillStyle = colour;
            context.moveTo(x(points[0]), y(points[0]));
            for (var k = 1; k < points.length; ++k) context.lineTo(x(points[k]), y(points[k]));
            context.closePath();
            context.fill("evenodd");
            return;
        }
      });
    },

    css: function(rgb) {
      return "rgb(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + ")";
    },
  },

  vorkan_dom_create__deps: ["$VorkanDom"],
  vorkan_dom_create: function(kind, parent) {
    VorkanDom.listen();
    var node;
    switch (kind) {
      case 0:  // form: its working area, hidden until shown
        node = document.createElement("div");
        node.className = "vorkan-form";
        node.style.display = "none";
        break;
      case 1: node = document.createElement("div"); node.className = "vorkan-panel"; break;
      case 2: node = document.createElement("div"); node.className = "vorkan-label"; break;
      case 3:
        node = document.createElement("div");
        node.className = "vorkan-button";
        node.setAttribute("role", "button");
        node.tabIndex = -1;
        node.appendChild(document.createElement("span"));
        break;
      case 4:
        node = document.createElement("div");
        node.className = "vorkan-checkbox";
        node.setAttribute("role", "checkbox");
        node.setAttribute("aria-checked", "false");
        node.tabIndex = -1;
        node.innerHTML = '<span class="vorkan-checkbox-box"></span><span class="vorkan-checkbox-caption"></span>';
        break;
      case 5:
        node = document.createElement("input");
        node.className = "vorkan-edit";
        node.readOnly = true;
        node.tabIndex = -1;
        node.setAttribute("autocomplete", "off");
        break;
      case 6: node = document.createElement("canvas"); node.className = "vorkan-image"; node.width = 0; node.height = 0; break;
      case 7: node = document.createElement("div"); node.className = "vorkan-chartview"; break;
      case 8:
        node = document.createElement("div");
        node.className = "vorkan-scrollbar";
        node.setAttribute("role", "slider");
        node.tabIndex = -1;
        node.innerHTML = '<div class="vorkan-scrollbar-trough"></div><div class="vorkan-scrollbar-page"></div>' +
                         '<div class="vorkan-scrollbar-arrow vorkan-left"></div><div class="vorkan-scrollbar-thumb"></div>' +
                         '<div class="vorkan-scrollbar-arrow vorkan-right"></div>';
        break;
      default: throw new Error("vorkan_dom_create: kind " + kind);
    }
    var element = VorkanDom.elements.length;
    VorkanDom.elements.push(node);
    node.dataset.vorkan = String(element);
    (parent ? VorkanDom.elements[parent] : document.body).appendChild(node);
    if (kind === 0) VorkanDom.form = element;
    return element;
  },

  vorkan_dom_destroy__deps: ["$VorkanDom"],
  vorkan_dom_destroy: function(element) {
    var node = VorkanDom.elements[element];
    if (!node) return;
    node.remove();
    VorkanDom.elements[element] = null;
    if (VorkanDom.captured === element) VorkanDom.captured = 0;
    if (VorkanDom.form === element) VorkanDom.form = 0;
  },

  vorkan_dom_set_bounds__deps: ["$VorkanDom"],
  vorkan_dom_set_bounds: function(element, left, top, width, height) {
    var node = VorkanDom.elements[element];
    node.style.left = left + "px";
    node.style.top = top + "px";
    node.style.width = width + "px";
    node.style.height = height + "px";
    if (node.tagName === "CANVAS") {
      node.width = Math.max(0, width);
      node.height = Math.max(0, height);
    }
  },

  vorkan_dom_move__deps: ["$VorkanDom"],
  vorkan_dom_move: function(element, left, top) {
    var node = VorkanDom.elements[element];
    node.style.left = left + "px";
    node.style.top = top + "px";
  },

  vorkan_dom_set_shown__deps: ["$VorkanDom"],
  vorkan_dom_set_shown: function(element, shown) {
    var node = VorkanDom.elements[element];
    node.style.display = shown ? "" : "none";
    // The window's first activation waits until it is shown and the page has the focus.
    if (shown && element === VorkanDom.form && VorkanDom.activation === "none") {
      VorkanDom.activation = "armed";
      VorkanDom.activateWhenFocused();
    }
  },

  vorkan_dom_set_font__deps: ["$VorkanDom"],
  vorkan_dom_set_font: function(element, family, size, letterSpacing, bold, italic, underline) {
    var style = VorkanDom.elements[element].style;
    style.fontFamily = '"' + UTF8ToString(family) + '"';
    style.fontSize = size + "px";
    style.letterSpacing = letterSpacing ? letterSpacing + "px" : "normal";
    style.fontWeight = bold ? "700" : "400";
    style.fontStyle = italic ? "italic" : "normal";
    style.textDecoration = underline ? "underline" : "none";
  },

  vorkan_dom_set_colour__deps: ["$VorkanDom"],
  vorkan_dom_set_colour: function(element, rgb) {
    var node = VorkanDom.elements[element];
    node.style.backgroundColor = VorkanDom.css(rgb);
    if (element === VorkanDom.form) document.body.style.backgroundColor = VorkanDom.css(rgb);
  },

  vorkan_dom_set_text_colour__deps: ["$VorkanDom"],
  vorkan_dom_set_text_colour: function(element, rgb) {
    VorkanDom.elements[element].style.color = VorkanDom.css(rgb);
  },

  vorkan_dom_set_text__deps: ["$VorkanDom"],
  vorkan_dom_set_text: function(element, utf8) {
    var node = VorkanDom.elements[element];
    var text = UTF8ToString(utf8);
    if (node.tagName === "INPUT") node.value = text;
    else if (node.classList.contains("vorkan-checkbox")) node.lastChild.textContent = text;
    else if (node.classList.contains("vorkan-button")) node.firstChild.textContent = text;
    else node.textContent = text;
  },

  vorkan_dom_set_wrap_width__deps: ["$VorkanDom"],
  vorkan_dom_set_wrap_width: function(element, width) {
    var node = VorkanDom.elements[element];
    node.style.width = width > 0 ? width + "px" : "";
    node.style.whiteSpace = width > 0 ? "pre-wrap" : "pre";
  },

  vorkan_dom_set_state__deps: ["$VorkanDom"],
  vorkan_dom_set_state: function(element, name, on) {
    var node = VorkanDom.elements[element];
    var state = UTF8ToString(name);
    node.classList.toggle("vorkan-" + state, !!on);
    if (state === "checked") node.setAttribute("aria-checked", on ? "true" : "false");
    if (state === "disabled") node.setAttribute("aria-disabled", on ? "true" : "false");
  },

  vorkan_dom_focus__deps: ["$VorkanDom"],
  vorkan_dom_focus: function(element) {
    var node = element ? VorkanDom.elements[element] : null;
    if (node) {
      VorkanDom.focusing = true;
      try {
        if (document.activeElement !== node) node.focus({ preventScroll: true });
      } finally {
        VorkanDom.focusing = false;
      }
    } else if (document.activeElement && document.activeElement !== document.body) {
      document.activeElement.blur();
    }
  },

  vorkan_dom_put_pixels__deps: ["$VorkanDom"],
  vorkan_dom_put_pixels: function(element, left, top, width, height, rgba) {
    var node = VorkanDom.elements[element];
    var canvas = node;
    if (node.tagName !== "CANVAS") {
      // The chart view: one canvas over the part of it that can be seen.
      canvas = node.querySelector("canvas.vorkan-chart");
      if (!canvas) {
        canvas = document.createElement("canvas");
        if (!document.getElementById("vorkan-chart")) canvas.id = "vorkan-chart";
        canvas.className = "vorkan-chart";
        node.appendChild(canvas);
      }
      canvas.style.left = left + "px";
      canvas.style.top = top + "px";
      canvas.style.width = width + "px";
      canvas.style.height = height + "px";
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      left = 0;
      top = 0;
    }
    if (width <= 0 || height <= 0) return;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext("2d").putImageData(new ImageData(bytes, width, height), left, top);
    if (canvas.id === "vorkan-chart") VorkanDom.measures().presents++;
    var message = VorkanDom.current;
    if (canvas.id === "vorkan-chart" && message && message.type === 4) {
      var measure = { key: message.key, toCanvas: performance.now() - message.time, toFrame: null };
      VorkanDom.measures().keyToCanvas.push(measure);
      requestAnimationFrame(function() { measure.toFrame = performance.now() - message.time; });
      message.type = -4;  // one measure for each key press, at its first present
    }
  },

  vorkan_dom_set_overlay__deps: ["$VorkanDom"],
  vorkan_dom_set_overlay: function(element, left, top, width, height, numbers, count) {
    var node = VorkanDom.elements[element];
    var shapes = [];
    for (var at = numbers >> 3, end = at + count; at < end;) {
      var shape = { kind: HEAPF64[at], rgb: HEAPF64[at + 1], width: HEAPF64[at + 2], radius: HEAPF64[at + 3], points: [] };
      var n = HEAPF64[at + 4];
      at += 5;
      for (var k = 0; k < n; ++k, at += 2) shape.points.push([HEAPF64[at], HEAPF64[at + 1]]);
      shapes.push(shape);
    }
    var canvas = node.querySelector("canvas.vorkan-overlay");
    if (!canvas) {
      canvas = document.createElement("canvas");
      canvas.className = "vorkan-overlay";
      node.appendChild(canvas);
    }
    canvas.vorkanOverlay = { left: left, top: top, width: width, height: height, shapes: shapes };
    VorkanDom.drawOverlay(canvas);
  },

  vorkan_dom_set_editable__deps: ["$VorkanDom"],
  vorkan_dom_set_editable: function(element, maxCharacters) {
    var node = VorkanDom.elements[element];
    node.readOnly = false;
    node.maxLength = maxCharacters;
    node.classList.add("vorkan-editable");
  },

  vorkan_dom_get_text__deps: ["$VorkanDom"],
  vorkan_dom_get_text: function(element, buffer, size) {
    var text = VorkanDom.elements[element].value;
    var length = lengthBytesUTF8(text);
    if (length < size) stringToUTF8(text, buffer, size);
    return length;
  },

  // The browser saves the file where its user has it save downloads, or asks where.
  vorkan_dom_offer_download: function(name, mediaType, bytes, size) {
    var data = HEAPU8.slice(bytes, bytes + size);
    var url = URL.createObjectURL(new Blob([data], { type: UTF8ToString(mediaType) }));
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has read the file long before; the memory is given back.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  },

  vorkan_dom_set_slider__deps: ["$VorkanDom"],
  vorkan_dom_set_slider: function(element, troughLeft, troughWidth, thumbLeft, thumbWidth, pressed, value, min, max) {
    var node = VorkanDom.elements[element];
    node.setAttribute("aria-valuenow", String(value));
    node.setAttribute("aria-valuemin", String(min));
    node.setAttribute("aria-valuemax", String(max));
    var parts = node.children;
    var place = function(node, left, width) {
      node.style.left = left + "px";
      node.style.width = width + "px";
    };
    place(parts[0], troughLeft, troughWidth);
    // The pressed side of the trough is shown darker while the button is held in it.
    if (pressed === 2) place(parts[1], troughLeft, thumbLeft - troughLeft);
    else if (pressed === 4) place(parts[1], thumbLeft + thumbWidth, troughLeft + troughWidth - thumbLeft - thumbWidth);
    parts[1].style.display = pressed === 2 || pressed === 4 ? "" : "none";
    place(parts[2], 0, troughLeft);
    place(parts[3], thumbLeft, thumbWidth);
    place(parts[4], troughLeft + troughWidth, troughLeft);
    parts[2].classList.toggle("vorkan-pressed", pressed === 1);
    parts[3].classList.toggle("vorkan-pressed", pressed === 3);
    parts[4].classList.toggle("vorkan-pressed", pressed === 5);
  },

  vorkan_dom_set_title: function(utf8) { document.title = UTF8ToString(utf8); },

  vorkan_dom_set_icon: function(bytes, size) {
    var data = HEAPU8.slice(bytes, bytes + size);
    var link = document.querySelector('link[rel="icon"]') || document.head.appendChild(document.createElement("link"));
    link.rel = "icon";
    link.href = URL.createObjectURL(new Blob([data], { type: "image/x-icon" }));
  },

  vorkan_dom_set_work_area__deps: ["$VorkanDom"],
  vorkan_dom_set_work_area: function(element, width, height) {
    var style = VorkanDom.elements[element].style;
    style.minWidth = width + "px";
    style.minHeight = height + "px";
  },

  vorkan_dom_start_timer__deps: ["$VorkanDom"],
  vorkan_dom_start_timer: function(element, milliseconds, token) {
    setTimeout(function() { VorkanDom.post({ type: 6, element: element, token: token }); }, milliseconds);
  },

  // The decimal separator of the browser's language, when it is one byte of Latin-1.
  vorkan_dom_decimal_separator: function() {
    try {
      var parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
      for (var k = 0; k < parts.length; ++k) {
        if (parts[k].type === "decimal") {
          var value = parts[k].value;
          return value.length === 1 && value.charCodeAt(0) < 256 ? value.charCodeAt(0) : 46;
        }
      }
    } catch (e) {}
    return 46;
  },

  // A box with an error icon over the page; it takes all input until it is closed.
  vorkan_dom_show_box__deps: ["$VorkanDom"],
  vorkan_dom_show_box: function(title, message) {
    var overlay = document.createElement("div");
    overlay.className = "vorkan-box-overlay";
    overlay.innerHTML = '<div class="vorkan-box" role="alertdialog" aria-modal="true">' +
                        '<div class="vorkan-box-title"></div><div class="vorkan-box-body">' +
                        '<span class="vorkan-box-icon">\u00d7</span><span class="vorkan-box-text"></span></div>' +
                        '<button class="vorkan-box-ok" type="button">OK</button></div>';
    overlay.querySelector(".vorkan-box-title").textContent = UTF8ToString(title);
    overlay.querySelector(".vorkan-box-text").textContent = UTF8ToString(message);
    overlay.querySelector(".vorkan-box-ok").addEventListener("click", function() { VorkanDom.closeBox(); });
    document.body.appendChild(overlay);
    VorkanDom.box = overlay;
    overlay.querySelector(".vorkan-box-ok").focus({ preventScroll: true });
  },

  vorkan_dom_next_message__deps: ["$VorkanDom"],
  vorkan_dom_next_message: function(pointer) {
    var message = VorkanDom.queue.shift();
    VorkanDom.current = message || null;
    if (!message) return 0;
    var words = [message.type, message.element || 0, message.x || 0, message.y || 0, message.button || 0,
                 message.clicks || 0, message.key || 0, message.modifiers || 0, message.repeat || 0, message.token || 0];
    for (var k = 0; k < words.length; ++k) HEAP32[(pointer >> 2) + k] = words[k];
    return 1;
  },

  vorkan_dom_wait_message__deps: ["$VorkanDom"],
  vorkan_dom_wait_message: function() {
    // For the page's tests: whether the program waits for input with nothing left to do.
    window.vorkanIdle = function() { return !!VorkanDom.wakeUp && !VorkanDom.queue.length; };
    return Asyncify.handleSleep(function(wakeUp) {
      VorkanDom.notePainting();
      if (VorkanDom.queue.length) setTimeout(wakeUp, 0);
      else VorkanDom.wakeUp = wakeUp;
    });
  },

  // Lets the browser paint and deliver the input that waits: until the next frame, or a
  // moment where no frame comes (a page in the background).
  vorkan_dom_let_page_run__deps: ["$VorkanDom"],
  vorkan_dom_let_page_run: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      VorkanDom.notePainting();
      var done = false;
      var go = function() {
        if (done) return;
        done = true;
        setTimeout(wakeUp, 0);
      };
      requestAnimationFrame(go);
      setTimeout(go, 100);
    });
  },

  vorkan_dom_program_ended__deps: ["$VorkanDom"],
  vorkan_dom_program_ended: function() {
    VorkanDom.queue = [];
    VorkanDom.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    VorkanDom.listeners = [];
    if (window.vorkanIdle) window.vorkanIdle = function() { return false; };
    if (Module["onProgramEnded"]) Module["onProgramEnded"]();
  },
};

mergeInto(LibraryManager.library, LibraryVorkanDom);
