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

  // The page's own words, from the core's table of texts; a key the table lacks stops the page.
  const word = (key) => {
    const p = core.ccall("vw_text", "number", ["string"], [key]);
    if (!p) throw new Error("no text for " + key);
    return core.UTF8ToString(p);
  };
  for (const el of document.querySelectorAll("[data-text]")) el.textContent = word(el.dataset.text);
  for (const el of document.querySelectorAll("[data-text-label]"))
    el.setAttribute("aria-label", word(el.dataset.textLabel));

  // The decimal separator of the browser's locale, "." when it cannot be read.
  let separator = ".";
  try {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === "decimal");
    if (part && part.value) separator = part.value;
  } catch (e) { /* the point, then */ }
  call("vw_setSeparator", separator.codePointAt(0));

  const scaleNow = () => Math.min(4, Math.max(1, Math.round(window.devicePixelRatio || 1)));
  let scale = scaleNow();
  call("vw_setScale", scale);

  const benches = [0, 1].map((lens) => makeBench(lens, json("vw_form", lens)));
  let open = 0; // the bench being shown: 0 the main view, 1 the diverging dialog
  const dialog = document.getElementById("dialog");
  const main = document.getElementById("main");
  const status = document.getElementById("status");
  const events = new EventTarget();

  function makeBench(lens, form) {
    const client = document.getElementById(lens ? "form2" : "form1");
    const bench = { lens, form, client, controls: {}, order: [], values: [], picture: null,
                    describe: null, lastFocus: null };
    const place = (el, c) => {
      const [l, t, w, h] = c.rect;
      Object.assign(el.style, { left: l + "px", top: t + "px", width: w + "px", height: h + "px" });
      if (c.font) Object.assign(el.style, { fontSize: c.font + "px", color: c.color,
                                            fontWeight: c.bold ? "bold" : "normal" });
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
    const arrow = 17, thumbWidth = 17, track = c.rect[2] - 2 * arrow - thumbWidth;
    let value = c.position;
    const show = () => {
      const span = c.max - c.min;
      thumb.style.left = arrow + (span ? Math.round((value - c.min) * track / span) : 0) + "px";
      el.setAttribute("aria-valuenow", value);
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
    let drag = null;
    el.addEventListener("pointerdown", (e) => {
      if (e.button !== 0) return;
      e.preventDefault();
      el.focus();
      el.setPointerCapture(e.pointerId);
      const x = e.clientX - el.getBoundingClientRect().left;
      if (e.target === left || e.target === right) {
        e.target.classList.add("pressed");
        hold(() => el.step(e.target === left ? -1 : 1));
      } else if (e.target === thumb) {
        drag = { grab: x - thumb.offsetLeft };
      } else {
        // The track: one large step towards the pointer, until the thumb is under it.
        hold(() => {
          const t = thumb.offsetLeft;
          if (x < t) el.step(-1);
          else if (x >= t + thumbWidth) el.step(1);
          else return false;
        });
      }
    });
    el.addEventListener("pointermove", (e) => {
      if (!drag) return;
      const x = e.clientX - el.getBoundingClientRect().left - drag.grab - arrow;
      el.setTo(c.min + Math.round(x * (c.max - c.min) / track));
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
      bench.order[(i + d + bench.order.length) % bench.order.length].focus();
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

  function repaint(bench) {
    const w = call("vw_deviceWidth"), h = call("vw_deviceHeight");
    const pic = bench.picture;
    if (pic.width !== w || pic.height !== h) {
      pic.width = w;
      pic.height = h;
      bench.shown = false; // a resized canvas is blank
    }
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
    // Only what the redraw changed goes to the screen.
    const at = call("vw_changes", bench.lens) >> 2;
    const changes = core.HEAP32.subarray(at + 1, at + 1 + 4 * core.HEAP32[at]);
    if (!bench.shown) {
      ctx.putImageData(bench.image, 0, 0);
      bench.shown = true;
    } else {
      for (let i = 0; i < changes.length; i += 4)
        ctx.putImageData(bench.image, 0, 0, changes[i], changes[i + 1], changes[i + 2], changes[i + 3]);
    }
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
      history.replaceState(null, "", "#" + text("vw_link", open));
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
    const r = main.getBoundingClientRect();
    Object.assign(dialog.style, { position: "absolute", left: r.left + window.scrollX + "px",
                                  top: r.top + window.scrollY + "px" });
    dialog.showModal();
    open = 1;
    (b.lastFocus || b.controls.BitBtn1).focus();
    call("vw_activate", 1);
    repaint(b);
  }

  // Back to the main view, its "Rozptylka" focused.
  function closed() {
    if (!open) return;
    open = 0;
    writeLink();
    benches[0].controls.BitBtn2.focus();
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
    endedLink = text("vw_link", open);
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
  document.getElementById("restart").addEventListener("click", () => {
    history.replaceState(null, "", location.pathname + location.search + "#" + endedLink);
    location.reload();
  });

  // The buttons do what the core's table of controls says.
  for (const b of benches)
    for (const c of b.form.controls) {
      const act = { quit: end, otherLens: b.lens ? closeDiverging : openDiverging }[c.action];
      if (act) b.controls[c.name].addEventListener("click", act);
    }

  // A new pixel ratio (zoom, another screen): the pictures drawn again at the new scale.
  const watchScale = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      if (scaleNow() !== scale) {
        scale = scaleNow();
        call("vw_setScale", scale);
        benches.forEach(repaint);
      }
      watchScale();
    }, { once: true });
  };
  watchScale();

  // The link's scene on its bench, as JSON from the core. A fragment longer than the core reads
  // is refused here: it is not copied in at all, and what is copied goes on the heap, never on
  // the module's small stack.
  function openLink(fragment) {
    const bytes = core.lengthBytesUTF8(fragment);
    if (bytes > call("vw_linkMaxBytes")) return json("vw_linkTooLong");
    const p = core._malloc(bytes + 1);
    try {
      core.stringToUTF8(fragment, p, bytes + 1);
      return json("vw_openLink", p);
    } finally {
      core._free(p);
    }
  }

  // What the page's parts may use. They hear of every repaint ("repaint", with the bench as its
  // detail) on `events`.
  const page = {
    core, call, text, json, word, benches, events, status, main, dialog,
    get open() { return open; },
    repaint, syncControls, openLink, writeLink, openDiverging, closeDiverging, end,
  };
  for (const part of pageParts) part(page);

  // Start-up: the main view's first picture, then the scene of the link, if any.
  call("vw_activate", 0);
  const opened = openLink(location.hash.slice(1));
  if (opened.status) status.textContent = opened.status;
  syncControls(benches[0]);
  syncControls(benches[1]);
  repaint(benches[0]);
  benches[0].controls.BitBtn1.focus();
  if (opened.lens === 1) openDiverging();
  // Another link opened in this page: start afresh from it.
  window.addEventListener("hashchange", () => location.reload());
  document.documentElement.dataset.ready = "1";
});

const crossGlyph = '<svg width="18" height="18" viewBox="0 0 18 18" aria-hidden="true">' +
  '<path d="M4 4L14 14M14 4L4 14" stroke="#c80000" stroke-width="3" stroke-linecap="round"/></svg>';
