// The page: builds both benches' controls from the core's form table, forwards every change to
// the core (WebAssembly) and shows the picture it draws. No lens logic here.
"use strict";

// The page's other parts (its own files) each add a function here; it is called once with the
// page (see `page` below) when the benches are built, before the first picture.
const pageParts = [];

// The module's WebAssembly travels in the page as base64 (vireskaWasm), decoded here.
const wasmBytes = (b64) => {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(b64);
  const s = atob(b64), bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
  return bytes;
};

VireskaCore({ wasmBinary: wasmBytes(vireskaWasm) }).then((core) => {
  // The core's exports take and give numbers only (strings as pointers), called directly.
  const call = (name, ...args) => core["_" + name](...args);
  const text = (name, ...args) => core.UTF8ToString(call(name, ...args));
  const json = (name, ...args) => JSON.parse(text(name, ...args));

  // A link's fragment handed to an export (as a pointer): copied onto the heap, never onto the
  // module's small stack, and not at all when it is longer than the core reads (`tooLong`).
  const withFragment = (fragment, use, tooLong) => {
    const bytes = core.lengthBytesUTF8(fragment);
    if (bytes > call("vw_linkMaxBytes")) return tooLong();
    const p = core._malloc(bytes + 1);
    try {
      core.stringToUTF8(fragment, p, bytes + 1);
      return use(p);
    } finally {
      core._free(p);
    }
  };

  // The language the link asks for, chosen before any text is shown: its texts and its decimal
  // separator. Without one (or with a link the page refuses) the page speaks Czech.
  const languageChosen = withFragment(location.hash.slice(1),
                                      (p) => call("vw_linkLanguage", p), () => 0) === 1;
  document.documentElement.lang = json("vw_languages").current;

  // The page's own words, from the core's table of texts; a key the table lacks stops the page.
  const word = (key) => {
    const p = core.ccall("vw_text", "number", ["string"], [key]);
    if (!p) throw new Error("no text for " + key);
    return core.UTF8ToString(p);
  };
  for (const el of document.querySelectorAll("[data-text]")) el.textContent = word(el.dataset.text);
  for (const el of document.querySelectorAll("[data-text-label]"))
    el.setAttribute("aria-label", word(el.dataset.textLabel));

  // The decimal separator of the browser's locale, "." when it cannot be read; a chosen language
  // has its own.
  let separator = ".";
  try {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === "decimal");
    if (part && part.value) separator = part.value;
  } catch (e) { /* the point, then */ }
  if (!languageChosen) call("vw_setSeparator", separator.codePointAt(0));

  const devicePixels = () => window.devicePixelRatio || 1;
  // The core renders at whole device pixels per picture pixel; fit() picks how many.
  let scale = 1;
  call("vw_setScale", scale);
  // How the window is laid out now (see fit()).
  let layout = { mode: "zoom", zoom: 1, reduced: false, box: null, device: null };

  const benches = [0, 1].map((lens) => makeBench(lens, json("vw_form", lens)));
  let open = 0; // the bench being shown: 0 the main view, 1 the diverging dialog
  const dialog = document.getElementById("dialog");
  const main = document.getElementById("main");
  const status = document.getElementById("status");
  const events = new EventTarget();

  function makeBench(lens, form) {
    const client = document.getElementById(lens ? "form2" : "form1");
    const bench = { lens, form, client, controls: {}, order: [], values: [], picture: null,
                    describe: null, lastFocus: null, elements: [] };
    const place = (el, c) => {
      if (c.font) Object.assign(el.style, { color: c.color, fontWeight: c.bold ? "bold" : "normal" });
    };
    const describe = (el, c) => {
      if (c.name_a11y) el.setAttribute("aria-label", c.name_a11y);
      if (c.description) {
        const d = document.createElement("span");
        d.className = "hidden-text";
        d.id = `desc-${lens}-${c.name}`;
        d.textContent = c.description;
        client.appendChild(d);
        el.setAttribute("aria-describedby", d.id);
      }
    };
    // A control that holds a value is numbered by the core's table of controls.
    const changed = (c, value) => {
      bench.values[c.control - 1] = value;
      call("vw_change", lens, c.control, value);
      repaint(bench);
    };
    const focusables = {};
    for (const c of form.controls) {
      let el;
      if (c.kind === "bevel") {
        el = document.createElement("div");
        el.className = "bevel";
      } else if (c.kind === "label") {
        el = document.createElement("span");
        el.className = "label";
        el.textContent = c.caption;
      } else if (c.kind === "image") {
        el = document.createElement("canvas");
        el.className = "picture";
        el.setAttribute("role", "img");
        el.setAttribute("aria-label", c.name_a11y);
        const d = document.createElement("p");
        d.className = "hidden-text";
        d.id = `popis-${lens}`;
        client.appendChild(d);
        el.setAttribute("aria-describedby", d.id);
        bench.picture = el;
        bench.describe = d;
      } else if (c.kind === "scrollbar") {
        el = makeScrollBar(c, (v) => changed(c, v));
        focusables[c.name] = el;
      } else if (c.kind === "checkbox") {
        el = document.createElement("label");
        el.className = "checkbox";
        const box = document.createElement("input");
        box.type = "checkbox";
        box.addEventListener("change", () => changed(c, box.checked ? 1 : 0));
        el.append(box, c.caption);
        describe(box, c);
        bench.controls[c.name] = box;
        focusables[c.name] = box;
      } else if (c.kind === "button") {
        el = document.createElement("button");
        el.type = "button";
        el.className = "button";
        if (c.button) el.innerHTML = crossGlyph;
        el.append(c.caption);
        focusables[c.name] = el;
      }
      el.dataset.name = c.name;
      place(el, c);
      bench.elements.push([el, c]);
      if (c.kind !== "checkbox") describe(el, c);
      if (!bench.controls[c.name]) bench.controls[c.name] = el;
      if (!focusables[c.name]) client.appendChild(el);
    }
    // The focusable controls follow in tab order, so that the browser's Tab walks them so.
    for (const name of form.tabOrder) {
      const el = focusables[name];
      client.appendChild(el.closest(".checkbox") || el);
      bench.order.push(el);
    }
    bench.values = form.controls.filter((c) => c.kind === "scrollbar").map((c) => c.position)
      .concat([0, 0, 0, 0, 0]);
    client.addEventListener("keydown", (e) => keys(bench, e));
    client.addEventListener("focusin", (e) => { bench.lastFocus = e.target; });
    return bench;
  }

  function makeScrollBar(c, onChange) {
    const el = document.createElement("div");
    el.className = "scrollbar";
    el.tabIndex = 0;
    el.setAttribute("role", "scrollbar");
    el.setAttribute("aria-orientation", "horizontal");
    el.setAttribute("aria-valuemin", c.min);
    el.setAttribute("aria-valuemax", c.max);
    el.innerHTML = '<div class="arrow left"></div><div class="thumb"></div>' +
                   '<div class="arrow right"></div>';
    const [left, thumb, right] = el.children;
    // The arrows and the thumb are as wide as the bar is high, at any size it is laid out.
    let width = c.rect[2], height = c.rect[3];
    let value = c.position;
    const span = c.max - c.min;
    const show = () => {
      const track = width - 3 * height;
      const x = span ? (value - c.min) * track / span : 0;
      thumb.style.left = height + Math.round(x * devicePixels()) / devicePixels() + "px";
      el.setAttribute("aria-valuenow", value);
    };
    el.layout = (w, h) => {
      width = w;
      height = h;
      el.style.setProperty("--arrow", h + "px");
      el.style.setProperty("--glyph", Math.max(4, Math.round(h / 4)) + "px");
      show();
    };
    // Each new position runs the change once; a step at an end runs nothing.
    el.setTo = (v, quiet) => {
      v = Math.min(c.max, Math.max(c.min, v));
      if (v === value) return;
      value = v;
      show();
      if (!quiet) onChange(v);
    };
    el.value = () => value;
    el.step = (d) => el.setTo(value + d);
    show();

    // Arrows and the track repeat while held, as a desktop scroll bar does.
    let repeat = null;
    const stopRepeat = () => {
      clearTimeout(repeat);
      repeat = null;
      left.classList.remove("pressed");
      right.classList.remove("pressed");
    };
    const hold = (action) => {
      action();
      const again = (delay) => { repeat = setTimeout(() => { if (action() !== false) again(50); }, delay); };
      again(400);
    };
    // The bar as shown now, in CSS px of the viewport: whatever scales the window, the pointer's
    // arithmetic follows what the user sees.
    const shown = () => {
      const r = el.getBoundingClientRect();
      const a = left.getBoundingClientRect().width;
      const t = thumb.getBoundingClientRect();
      return { left: r.left, arrow: a, thumb: t.left - r.left, thumbWidth: t.width,
               track: r.width - 2 * a - t.width };
    };
    let drag = null;
    el.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      el.focus({ preventScroll: true });
      el.setPointerCapture(e.pointerId);
      const g = shown();
      const x = e.clientX - g.left;
      const finger = e.pointerType === "touch" || e.pointerType === "pen";
      // A finger covers more than the thumb: near it is on it.
      const reach = finger ? 12 : 0;
      if (e.target === left || e.target === right) {
        e.target.classList.add("pressed");
        hold(() => el.step(e.target === left ? -1 : 1));
      } else if (x >= g.thumb - reach && x < g.thumb + g.thumbWidth + reach) {
        drag = finger ? { x, from: value } : { grab: x - g.thumb };
      } else if (finger) {
        // One step towards the finger: a held finger must not make the thumb crawl to it.
        el.step(x < g.thumb ? -1 : 1);
      } else {
        // The track: one large step towards the pointer, until the thumb is under it.
        hold(() => {
          const now = shown();
          if (x < now.thumb) el.step(-1);
          else if (x >= now.thumb + now.thumbWidth) el.step(1);
          else return false;
        });
      }
    });
    el.addEventListener("pointermove", (e) => {
      if (!drag) return;
      const g = shown();
      const x = e.clientX - g.left;
      if (g.track <= 0) return;
      // A finger moves the thumb by as much as it moved, from where it took it.
      if ("from" in drag) el.setTo(drag.from + Math.round((x - drag.x) * span / g.track));
      else el.setTo(c.min + Math.round((x - drag.grab - g.arrow) * span / g.track));
    });
    const end = () => { drag = null; stopRepeat(); };
    el.addEventListener("pointerup", end);
    el.addEventListener("pointercancel", end);
    el.addEventListener("lostpointercapture", end);
    el.addEventListener("keydown", (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      const steps = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1, PageUp: -1,
                      PageDown: 1 };
      if (e.key in steps) el.step(steps[e.key]);
      else if (e.key === "Home") el.setTo(c.min);
      else if (e.key === "End") el.setTo(c.max);
      else return;
      e.preventDefault();
      e.stopPropagation();
    });
    return el;
  }

  // Keys of the window: Tab wraps around, arrows on a button or box walk the tab order, Esc
  // on the main view presses "Konec", Enter on a box does nothing.
  function keys(bench, e) {
    const i = bench.order.indexOf(document.activeElement);
    const plain = !e.ctrlKey && !e.altKey && !e.metaKey;
    const move = (d) => {
      // A control disabled for now (a box in prediction mode) is passed over.
      const n = bench.order.length;
      for (let k = 1; k <= n; ++k) {
        const el = bench.order[(i + d * k + k * n) % n];
        if (!el.disabled) {
          el.focus();
          break;
        }
      }
      e.preventDefault();
    };
    if (e.key === "Tab" && plain && i >= 0) return move(e.shiftKey ? -1 : 1);
    if (e.key === "Escape") {
      e.preventDefault();
      if (bench.lens === 0 && plain && !e.shiftKey) bench.controls.BitBtn1.click();
      return;
    }
    const isBar = i >= 0 && bench.order[i].classList.contains("scrollbar");
    if (i >= 0 && !isBar && plain && !e.shiftKey) {
      if (e.key === "ArrowLeft" || e.key === "ArrowUp") return move(-1);
      if (e.key === "ArrowRight" || e.key === "ArrowDown") return move(1);
    }
    if (e.key === "Enter" && document.activeElement.type === "checkbox") e.preventDefault();
  }

  // The picture on its canvas, at the canvas's device pixels: the core's frame itself where
  // that is a whole number of device pixels per picture pixel, else the frame as the core
  // reduces it, as the desktop shows a zoomed picture.
  function repaint(bench) {
    const w = call("vw_deviceWidth"), h = call("vw_deviceHeight");
    const pic = bench.picture;
    if (pic.width !== w || pic.height !== h) {
      pic.width = w;
      pic.height = h;
      bench.shown = false; // a resized canvas is blank
    }
    // Only what the redraw changed goes to the screen. Asked first: reducing it may grow the
    // core's memory, which moves the pixels seen below.
    const at = call("vw_changes", bench.lens) >> 2;
    const changes = core.HEAP32.slice(at + 1, at + 1 + 4 * core.HEAP32[at]);
    const ptr = call("vw_rgba", bench.lens);
    // Opaque: the picture has no transparent pixel, and the browser then only reorders bytes.
    const ctx = bench.context || (bench.context = pic.getContext("2d", { alpha: false }));
    // The core's pixels seen in place; made again, and shown whole, when they move (a new scale,
    // grown memory).
    const data = bench.image && bench.image.data;
    if (!data || data.buffer !== core.HEAPU8.buffer || data.byteOffset !== ptr ||
        bench.image.width !== w || bench.image.height !== h) {
      bench.image = new ImageData(new Uint8ClampedArray(core.HEAPU8.buffer, ptr, w * h * 4), w, h);
      bench.shown = false;
    }
    if (!bench.shown) {
      ctx.putImageData(bench.image, 0, 0);
    } else {
      for (let i = 0; i < changes.length; i += 4)
        ctx.putImageData(bench.image, 0, 0, changes[i], changes[i + 1], changes[i + 2], changes[i + 3]);
    }
    bench.shown = true;
    bench.describe.textContent = text("vw_popis", bench.lens);
    if (bench.lens === open) writeLink();
    events.dispatchEvent(new CustomEvent("repaint", { detail: bench }));
  }

  // The address shows the open bench's scene. Browsers refuse more than a few address changes a
  // second, fewer than a thumb drag makes: at most one each 100 ms, the last one always.
  let linkWritten = 0, linkTimer = null;
  function writeLink() {
    const now = performance.now();
    if (linkTimer) return;
    const write = () => {
      linkTimer = null;
      linkWritten = performance.now();
      delete document.documentElement.dataset.linkPending;
      history.replaceState(null, "", "#" + text("vw_link", open, linkZoom));
    };
    if (now - linkWritten >= 100) return write();
    document.documentElement.dataset.linkPending = "1";
    linkTimer = setTimeout(write, 100 - (now - linkWritten));
  }

  // Puts the page's controls where the core has them (after a link was opened).
  function syncControls(bench) {
    bench.values = json("vw_controls", bench.lens);
    for (const c of bench.form.controls) {
      const value = bench.values[c.control - 1];
      if (c.kind === "scrollbar") bench.controls[c.name].setTo(value, true);
      else if (c.kind === "checkbox") bench.controls[c.name].checked = value !== 0;
    }
  }

  function openDiverging() {
    const b = benches[1];
    // Over the main window, where fit() has put both.
    dialog.showModal();
    open = 1;
    (b.lastFocus || b.controls.BitBtn1).focus({ preventScroll: true });
    call("vw_activate", 1);
    b.started = true;
    repaint(b);
  }

  // Back to the main view, its "Rozptylka" focused.
  function closed() {
    if (!open) return;
    open = 0;
    writeLink();
    benches[0].controls.BitBtn2.focus({ preventScroll: true });
  }

  function closeDiverging() {
    if (!dialog.open) return;
    dialog.close();
    // The close event comes a task later: a key pressed at once must already find the main
    // view, and its focus must not move after it.
    closed();
  }

  dialog.addEventListener("close", closed);
  // Esc does nothing in the diverging bench.
  dialog.addEventListener("cancel", (e) => e.preventDefault());
  document.getElementById("dialog-close").addEventListener("click", closeDiverging);

  // The scene shown when the program ended, which "Spustit znovu" opens again. Kept only here and
  // in the address it goes back to: nothing is stored.
  let endedLink = "";
  function end() {
    endedLink = text("vw_link", open, 0);
    closeDiverging();
    main.hidden = true;
    status.textContent = "";
    document.getElementById("ended").hidden = false;
    clearTimeout(linkTimer);
    linkTimer = null;
    delete document.documentElement.dataset.linkPending;
    history.replaceState(null, "", location.pathname + location.search);
    document.getElementById("restart").focus();
  }
  document.getElementById("restart").addEventListener("click", () => reopen(endedLink));

  // The page opened again from a fragment, `state` kept in the history over the reload. No
  // address write still to come may replace the fragment.
  function reopen(fragment, state = null) {
    clearTimeout(linkTimer);
    linkTimer = null;
    history.replaceState(state, "", location.pathname + location.search + "#" + fragment);
    location.reload();
  }

  // The buttons do what the core's table of controls says.
  for (const b of benches)
    for (const c of b.form.controls) {
      const act = { quit: end, otherLens: b.lens ? closeDiverging : openDiverging }[c.action];
      if (act) b.controls[c.name].addEventListener("click", act);
    }

  // The window fitted to the screen. Where it fits at 100 %, it is shown at the largest of the
  // desktop's zoom steps that fits; where not, shrunk as a whole while its captions stay
  // readable; below that the compact layout: the picture on top (portrait) or beside a column
  // of the controls (landscape), captions and touch targets large enough for a finger. A
  // link's zoom is taken as it is, with no fitting.
  const zoomSteps = [100, 125, 150, 200, 250, 300];
  const minCaption = 11, row = 32, rowGap = 4, compactTitle = 32, columnMin = 300, sideGap = 8;
  const smallestCaption = Math.min(...benches[0].form.controls.filter((c) => c.font)
    .map((c) => c.font));
  let linkZoom = 0;
  const snap = (v) => Math.round(v * devicePixels()) / devicePixels();

  // The controls of the compact layout, in a band from (x0, y0), w wide: the bars with their
  // captions, the info box, the rays' boxes in two columns, the buttons.
  function compactRects(x0, y0, w) {
    const r = {}, labelWidth = 112, pad = 8;
    let y = y0 + pad;
    for (const [label, bar] of [["Label3", "ScrollBar1"], ["Label5", "ScrollBar2"],
                                ["Label4", "ScrollBar3"]]) {
      r[label] = [x0 + pad, y, labelWidth, row];
      r[bar] = [x0 + pad + labelWidth, y, w - 2 * pad - labelWidth, row];
      y += row + rowGap;
    }
    r.CheckBox5 = [x0 + pad, y, 80, row];
    r.Label2 = [x0 + w - pad - 110, y, 110, row];
    y += row;
    r.Bevel2 = [x0 + pad / 2, y0 + pad / 2, w - pad, y - y0];
    y += pad + rowGap;
    const rays = y - pad / 2;
    r.Label1 = [x0 + pad, y, w - 2 * pad, 20];
    y += 20 + rowGap;
    const column = (w - 2 * pad) / 2;
    ["CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"].forEach((name, i) => {
      r[name] = [x0 + pad + (i % 2) * column, y + Math.floor(i / 2) * (row + rowGap), column, row];
    });
    y += 2 * row + rowGap;
    r.Bevel1 = [x0 + pad / 2, rays, w - pad, y - rays + pad / 2];
    y += pad + rowGap;
    const button = Math.min(110, (w - 3 * pad) / 2);
    r.BitBtn2 = [x0 + w - 2 * pad - 2 * button, y, button, row + 4];
    r.BitBtn1 = [x0 + w - pad - button, y, button, row + 4];
    y += row + 4 + pad;
    return { rects: r, height: y - y0 };
  }

  function fit() {
    const dpr = devicePixels();
    const form = benches[0].form;
    const root = document.documentElement;
    const vw = root.clientWidth, vh = root.clientHeight;
    const border = Math.max(1, Math.round(dpr)) / dpr;
    // The status line under the window, at a zoom and a width: its height with its gap.
    const statusHeight = (z, width) => {
      Object.assign(status.style, { fontSize: 13 * z + "px", paddingTop: snap(8 * z) + "px",
                                    width: width + "px" });
      return status.offsetHeight;
    };
    const scaledSize = (z) => {
      const w = snap(form.width * z) + 2 * border, h = snap(22 * z) + snap(form.height * z) + 2 * border;
      return { w, h: h + statusHeight(z, w) };
    };
    const fits = (z, margin) => {
      const size = scaledSize(z);
      return size.w + 2 * margin <= aw && size.h + 2 * margin <= ah;
    };
    // A part's panel beside the window (see `page.side`): the room it takes, to the right or
    // below, whichever leaves the window larger.
    const side = page.side ? page.side() : null;
    let margin = 8, z = 1, mode = "zoom", aw = vw, ah = vh;
    const zoomIn = (w, h) => {
      [aw, ah] = [w, h];
      if (linkZoom) return { z: linkZoom / 100, mode: "zoom" };
      if (fits(1, margin)) {
        let best = 1;
        for (const step of zoomSteps) if (fits(step / 100, margin)) best = step / 100;
        return { z: best, mode: "zoom" };
      }
      const one = scaledSize(1);
      let shrunk = Math.min((w - 2 * margin) / one.w, (h - 2 * margin) / one.h);
      while (shrunk * smallestCaption >= minCaption && !fits(shrunk, margin)) shrunk -= 0.005;
      return { z: shrunk, mode: shrunk * smallestCaption < minCaption ? "compact" : "zoom" };
    };
    let sideAt = null; // "right" or "below"
    if (!side) {
      ({ z, mode } = zoomIn(vw, vh));
    } else {
      const right = zoomIn(vw - side.width - sideGap, vh);
      const belowHeight = side.height(Math.min(vw - 2 * margin, form.width));
      const below = zoomIn(vw, vh - belowHeight - sideGap);
      const better = (a, b) => (a.mode === b.mode ? a.z >= b.z : a.mode === "zoom");
      ({ z, mode } = better(right, below) ? right : below);
      sideAt = better(right, below) ? "right" : "below";
      // Taken below at a narrower window than measured: smaller until it all fits.
      if (sideAt === "below" && mode === "zoom" && !linkZoom) {
        const roomFor = (zz) => vh - side.height(scaledSize(zz).w) - sideGap;
        while (z * smallestCaption >= minCaption && scaledSize(z).h + 2 * margin > roomFor(z))
          z -= 0.005;
        if (z * smallestCaption < minCaption) mode = "compact";
      }
      if (mode === "compact") sideAt = vh >= vw ? "below" : "right";
    }
    const compact = mode === "compact";
    root.classList.toggle("compact", compact);
    // Read by the page's tests and its other parts.
    root.dataset.layout = mode;
    root.dataset.zoom = compact ? "" : Math.round(z * 100);
    root.style.setProperty("--z", compact ? 1 : z);
    const title = compact ? compactTitle : snap(22 * z);
    root.style.setProperty("--title", title + "px");
    root.style.setProperty("--border", border + "px");

    let rects = {}, clientWidth, clientHeight, box;
    if (!compact) {
      clientWidth = snap(form.width * z);
      clientHeight = snap(form.height * z);
      for (const c of form.controls) {
        const [l, t, w, h] = c.rect;
        rects[c.name] = [l * z, t * z, w * z, h * z].map(snap);
      }
      box = rects.Image1;
    } else {
      margin = 4;
      const width = vw - 2 * margin - 2 * border;
      const statusH = statusHeight(1, vw - 2 * margin);
      const height = vh - 2 * margin - 2 * border - title - statusH;
      const image = form.controls.find((c) => c.kind === "image").rect;
      const ratio = image[2] / image[3];
      if (vh >= vw) {
        const band = compactRects(0, 0, width).height;
        const below = side ? side.height(vw - 2 * margin) + sideGap : 0;
        let ph = Math.min(width / ratio, height - band - below);
        const pw = snap(ph * ratio);
        ph = snap(pw / ratio);
        box = [snap((width - pw) / 2), 0, pw, ph];
        rects = compactRects(0, ph, width).rects;
        clientWidth = snap(width);
        clientHeight = snap(ph + band);
      } else {
        const beside = side ? side.width + sideGap : 0;
        let pw = Math.min(height * ratio, width - columnMin - beside);
        const ph = snap(pw / ratio);
        pw = snap(pw);
        const column = Math.min(420, width - pw - beside);
        rects = compactRects(pw, 0, column).rects;
        box = [0, 0, pw, ph];
        clientWidth = snap(pw + column);
        clientHeight = snap(Math.max(ph, compactRects(0, 0, column).height));
      }
      rects.Image1 = box;
    }

    // The picture: the core's frame itself where it is a whole number of device pixels per
    // picture pixel, else the next larger frame reduced to the canvas's device pixels.
    const device = [Math.round(box[2] * dpr), Math.round(box[3] * dpr)];
    const [frameW, frameH] = form.controls.find((c) => c.kind === "image").rect.slice(2);
    const whole = Math.round(device[0] / frameW);
    const reduced = !(whole >= 1 && whole <= 4 && device[0] === frameW * whole &&
                      device[1] === frameH * whole);
    const newScale = reduced ? Math.min(4, Math.max(1, Math.ceil(device[0] / frameW - 1e-6))) : whole;
    layout = { mode, zoom: z, reduced, box, device };

    for (const b of benches) {
      Object.assign(b.client.style, { width: clientWidth + "px", height: clientHeight + "px" });
      for (const [el, c] of b.elements) {
        const r = rects[c.name];
        Object.assign(el.style, { left: r[0] + "px", top: r[1] + "px", width: r[2] + "px",
                                  height: r[3] + "px" });
        if (c.font) el.style.fontSize = (compact ? c.font : c.font * z) + "px";
        if (c.kind === "label") el.style.lineHeight = compact ? r[3] + "px" : "";
        if (c.kind === "scrollbar") el.layout(r[2], r[3]);
      }
    }

    // Centred, on whole device pixels; a window larger than the screen (a link's zoom) starts
    // at the top left and the page scrolls.
    const winW = clientWidth + 2 * border, winH = title + clientHeight + 2 * border;
    const withStatus = winH + statusHeight(compact ? 1 : z, winW);
    // The panel beside the window, in px from the window's top left corner.
    let sideBox = null;
    if (sideAt === "right") {
      sideBox = { left: winW + sideGap, top: 0, width: side.width };
    } else if (sideAt === "below") {
      const w = compact ? vw - 2 * margin : Math.max(winW, Math.min(vw - 2 * margin, form.width));
      sideBox = { left: snap((winW - w) / 2), top: withStatus + sideGap, width: w };
    }
    const total = sideAt === "below" ? withStatus + sideGap + side.height(sideBox.width) : withStatus;
    const across = sideAt === "right" ? winW + sideGap + side.width : winW;
    const left = snap(Math.max(margin, (vw - across) / 2));
    const top = snap(Math.max(margin, (vh - Math.min(total, vh - 2 * margin)) / 2));
    for (const win of [main, dialog]) Object.assign(win.style, { left: left + "px", top: top + "px" });
    Object.assign(status.style, { left: left + "px", top: top + winH + "px" });
    // On the screen, however long the panel's content.
    if (sideBox) sideBox.maxHeight = Math.max(0, vh - margin - top - sideBox.top);
    layout.side = sideBox;

    if (newScale !== scale) {
      scale = newScale;
      call("vw_setScale", scale);
    }
    call("vw_setShown", ...(reduced ? device : [0, 0]));
    for (const b of benches) {
      if (b.lens && !b.started) continue;
      b.shown = false;
      repaint(b);
    }
    events.dispatchEvent(new Event("layout"));
  }

  // A new size or pixel ratio (rotation, zoom, another screen): fitted again at once.
  window.addEventListener("resize", fit);
  const watchScale = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      fit();
      watchScale();
    }, { once: true });
  };
  watchScale();

  // A dialog of the page's own parts: Esc and the browser's cancel close it, Enter in one of
  // its fields (`isField`) does what it is for, and Tab keeps the focus inside, round from its
  // last control to its first.
  function dialogKeys(dialog, close, submit, isField) {
    dialog.addEventListener("cancel", (e) => {
      e.preventDefault();
      close();
    });
    dialog.addEventListener("keydown", (e) => {
      e.stopPropagation();
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      if (e.key === "Escape") {
        e.preventDefault();
        close();
      } else if (e.key === "Enter" && isField(e.target)) {
        e.preventDefault();
        submit();
      } else if (e.key === "Tab") {
        const all = [...dialog.querySelectorAll("input, select, button")]
          .filter((el) => !el.disabled && (el.type !== "radio" || el.checked));
        const i = all.indexOf(document.activeElement);
        const next = e.shiftKey ? (i <= 0 ? all.length - 1 : i - 1) : (i + 1) % all.length;
        e.preventDefault();
        all[next].focus();
        if (all[next].type === "text") all[next].select();
      }
    });
  }

  // The link's scene on its bench, as JSON from the core.
  function openLink(fragment) {
    return withFragment(fragment, (p) => json("vw_openLink", p), () => json("vw_linkTooLong"));
  }

  // What the page's parts may use. They hear of every repaint ("repaint", with the bench as its
  // detail) on `events`.
  const page = {
    core, call, text, json, word, benches, events, status, main, dialog,
    get open() { return open; },
    repaint, syncControls, openLink, writeLink, openDiverging, closeDiverging, end, reopen,
    dialogKeys,
    // The zoom of the link the page was opened with, in percent; 0 for none.
    get linkZoom() { return linkZoom; },
    // How the window is laid out ({mode: "zoom"|"compact", zoom, reduced, box, device}) and
    // fitting it again; "layout" on `events` follows each fitting.
    get layout() { return layout; }, fit,
    // A part's panel shown beside the window, which fitting keeps room for: a function giving
    // null for none, or {width: px beside the window, height(width): px below it at that
    // width}. Its place is `layout.side` ({left, top, width, maxHeight} from the window's
    // corner).
    side: null,
  };
  for (const part of pageParts) part(page);

  // Start-up: the main view's first picture; the other bench's scene where a reload kept it (in
  // another language); then the scene of the link, if any.
  call("vw_activate", 0);
  if (history.state && history.state.otherScene) openLink(history.state.otherScene);
  const opened = openLink(location.hash.slice(1));
  if (opened.status) status.textContent = opened.status;
  linkZoom = opened.zoom || 0;
  syncControls(benches[0]);
  syncControls(benches[1]);
  benches[0].started = true;
  fit();
  // The first focus must not scroll a page that has to scroll (a link's zoom).
  benches[0].controls.BitBtn1.focus({ preventScroll: true });
  if (opened.lens === 1) openDiverging();
  // The parts hear what the link asked for (a practice series).
  events.dispatchEvent(new CustomEvent("started", { detail: opened }));
  // Another link opened in this page: start afresh from it.
  window.addEventListener("hashchange", () => location.reload());
  document.documentElement.dataset.ready = "1";
});

const crossGlyph = '<svg width="18" height="18" viewBox="0 0 18 18" aria-hidden="true">' +
  '<path d="M4 4L14 14M14 4L4 14" stroke="#c80000" stroke-width="3" stroke-linecap="round"/></svg>';
