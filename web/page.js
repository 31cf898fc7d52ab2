// The page: builds both benches' controls from the core's form table, sends every change to the
// core's lesson (WebAssembly) and brings itself up to date with what the lesson says changed.
// No lens logic here, and no state of the lesson's.
import { byId, devicePixels } from "./dom.js";
import { borderFor, layOut, snapper } from "./layout.js";
import { startLanguage } from "./lang.js";
import { makeScrollBar } from "./scrollbar.js";
/** @import { Bars, Control, Core, Form, LessonState, Notice } from "./core.js" */
/** @import { Layout, Side } from "./layout.js" */
/** @import { ScrollBar } from "./scrollbar.js" */

/** @typedef {HTMLElement & { disabled?: boolean }} Focusable */

/**
 * The picture seen through a view other than the fitted one (a zoom): its canvas's box in the
 * client area, the CSS clip-path that keeps it in the fitted box, and its device pixels.
 * @typedef {object} PictureView
 * @property {[number, number, number, number]} rect
 * @property {string} clip
 * @property {[number, number]} device
 * @property {boolean} reduced
 * @property {number} scale
 */

/**
 * One bench: its window's controls, by their names in the core's table, and its picture.
 * @typedef {object} Bench
 * @property {number} lens 0 the converging bench (the main view), 1 the diverging one
 * @property {Form} form
 * @property {HTMLElement} client
 * @property {Record<string, HTMLElement>} controls a box's is its input
 * @property {Record<string, ScrollBar>} bars
 * @property {Record<string, HTMLInputElement>} boxes
 * @property {Focusable[]} order the focusable controls in tab order
 * @property {[HTMLElement, Control][]} elements
 * @property {Record<string, (c: Control) => void>} texts puts in a control's texts
 * @property {HTMLCanvasElement} picture
 * @property {HTMLElement} describe the picture in words
 * @property {HTMLElement | null} lastFocus
 * @property {boolean} shown the canvas holds the whole picture as the core has it
 * @property {boolean} stale the lesson has a newer picture, shown at the next frame
 * @property {CanvasRenderingContext2D | null} context
 * @property {ImageData | null} image the core's pixels seen in place
 */

/** @typedef {ReturnType<typeof makePage>} Page */

const crossGlyph = '<svg width="18" height="18" viewBox="0 0 18 18" aria-hidden="true">' +
  '<path d="M4 4L14 14M14 4L4 14" stroke="#c80000" stroke-width="3" stroke-linecap="round"/></svg>';

/**
 * The page's benches and windows on the core; `start` shows them, once the page's other parts
 * are in.
 * @param {Core} core
 */
export function makePage(core) {
  startLanguage(core);

  // The core renders at whole device pixels per picture pixel; fit() picks how many.
  let scale = 1;
  core.setScale(scale, scale);
  // How the window is laid out now (see fit()).
  /** @type {Layout | null} */
  let layout = null;

  const benches = [0, 1].map((lens) => makeBench(lens, core.form(lens)));
  const dialog = /** @type {HTMLDialogElement} */ (byId("dialog"));
  const main = byId("main");
  const status = byId("status");
  const events = new EventTarget();

  /**
   * @param {number} lens
   * @param {Form} form
   * @returns {Bench}
   */
  function makeBench(lens, form) {
    const client = byId(lens ? "form2" : "form1");
    /** @type {Bench} */
    const bench = { lens, form, client, controls: {}, bars: {}, boxes: {}, order: [],
                    elements: [], texts: {}, picture: document.createElement("canvas"),
                    describe: document.createElement("p"), lastFocus: null, shown: false,
                    stale: false, context: null, image: null };
    const place = (/** @type {HTMLElement} */ el, /** @type {Control} */ c) => {
      if (c.font) Object.assign(el.style, { color: c.color, fontWeight: c.bold ? "bold" : "normal" });
    };
    // What a screen reader says of a control: its name and description. The control's texts
    // go where its caption and these are (`Bench.texts`).
    /**
     * @param {HTMLElement} el
     * @param {Control} c
     * @param {HTMLElement | Text | null} caption
     */
    const describe = (el, c, caption) => {
      /** @type {HTMLElement | null} */
      let d = null;
      if (c.description) {
        d = document.createElement("span");
        d.className = "hidden-text";
        d.id = `desc-${lens}-${c.name}`;
        client.appendChild(d);
        el.setAttribute("aria-describedby", d.id);
      }
      bench.texts[c.name] = (now) => {
        if (caption) caption.textContent = now.caption;
        if (now.name_a11y) el.setAttribute("aria-label", now.name_a11y);
        if (d) d.textContent = now.description;
      };
    };
    // A control that holds a value is numbered by the core's table of controls. One the lesson
    // does not take (a bar during a series) goes back to what it holds.
    const changed = (/** @type {Control} */ c, /** @type {number} */ value) => {
      const n = core.change(lens, c.control, value);
      apply(n);
      if (!n.controls) syncControls(bench, core.state());
    };
    /** @type {Record<string, Focusable>} */
    const focusables = {};
    for (const c of form.controls) {
      /** @type {HTMLElement} */
      let el;
      /** @type {HTMLElement | Text | null} */
      let caption = null;
      if (c.kind === "bevel") {
        el = document.createElement("div");
        el.className = "bevel";
      } else if (c.kind === "label") {
        el = caption = document.createElement("span");
        el.className = "label";
      } else if (c.kind === "image") {
        el = bench.picture;
        el.className = "picture";
        el.setAttribute("role", "img");
        const d = bench.describe;
        d.className = "hidden-text";
        d.id = `popis-${lens}`;
        client.appendChild(d);
        el.setAttribute("aria-describedby", d.id);
      } else if (c.kind === "scrollbar") {
        const bar = makeScrollBar(c, (v) => changed(c, v));
        bench.bars[c.name] = bar;
        el = focusables[c.name] = bar;
      } else if (c.kind === "checkbox") {
        el = document.createElement("label");
        el.className = "checkbox";
        const box = document.createElement("input");
        box.type = "checkbox";
        box.addEventListener("change", () => changed(c, box.checked ? 1 : 0));
        caption = document.createTextNode("");
        el.append(box, caption);
        describe(box, c, caption);
        bench.controls[c.name] = bench.boxes[c.name] = focusables[c.name] = box;
      } else {
        const button = document.createElement("button");
        button.type = "button";
        button.className = "button";
        if (c.button) button.innerHTML = crossGlyph;
        caption = document.createTextNode("");
        button.append(caption);
        el = focusables[c.name] = button;
      }
      el.dataset.name = c.name;
      place(el, c);
      bench.elements.push([el, c]);
      if (c.kind !== "checkbox") describe(el, c, caption);
      if (!bench.controls[c.name]) bench.controls[c.name] = el;
      if (!focusables[c.name]) client.appendChild(el);
    }
    // The focusable controls follow in tab order, so that the browser's Tab walks them so.
    for (const name of form.tabOrder) {
      const el = focusables[name];
      client.appendChild(el.closest(".checkbox") || el);
      bench.order.push(el);
    }
    showTexts(bench, form);
    client.addEventListener("keydown", (e) => keys(bench, e));
    client.addEventListener("focusin", (e) => {
      bench.lastFocus = /** @type {HTMLElement} */ (e.target);
    });
    return bench;
  }

  // A bench's texts from its form table, in the page's language.
  /**
   * @param {Bench} bench
   * @param {Form} form
   */
  function showTexts(bench, form) {
    for (const c of form.controls) bench.texts[c.name](c);
  }

  // Keys of the window: Tab wraps around, arrows on a button or box walk the tab order, Esc
  // on the main view presses "Konec", Enter on a box does nothing.
  /**
   * @param {Bench} bench
   * @param {KeyboardEvent} e
   */
  function keys(bench, e) {
    const focused = document.activeElement;
    const i = bench.order.indexOf(/** @type {HTMLElement} */ (focused));
    const plain = !e.ctrlKey && !e.altKey && !e.metaKey;
    const move = (/** @type {number} */ d) => {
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
    if (e.key === "Enter" && focused instanceof HTMLInputElement && focused.type === "checkbox")
      e.preventDefault();
  }

  // What input changed is shown once an animation frame, however many changes came in it:
  // the pictures (with what follows them: their words, a finger's handles) and the address.
  // Tests wait for the frame while `data-pending` is on the page; `data-repaints` counts the
  // pictures shown.
  const root = document.documentElement;
  let frameAsked = false;
  let linkStale = false;
  let repaints = 0;
  function later() {
    if (frameAsked) return;
    frameAsked = true;
    root.dataset.pending = "1";
    requestAnimationFrame(frame);
  }
  function frame() {
    frameAsked = false;
    for (const b of benches)
      if (b.stale) repaint(b);
    if (linkStale && !held) writeLink();
    delete root.dataset.pending;
  }

  // The picture on its canvas, at the canvas's device pixels: the core's frame itself where
  // that is a whole number of device pixels per picture pixel, else the frame as the core
  // reduces it, as the desktop shows a zoomed picture.
  /** @param {Bench} bench */
  function repaint(bench) {
    bench.stale = false;
    const [w, h] = core.deviceSize();
    const pic = bench.picture;
    if (pic.width !== w || pic.height !== h) {
      pic.width = w;
      pic.height = h;
      bench.shown = false; // a resized canvas is blank
    }
    // Only what the redraw changed goes to the screen. Asked first: reducing it may grow the
    // core's memory, which moves the pixels seen below.
    const changes = core.changes(bench.lens);
    const pixels = core.rgba(bench.lens);
    // Opaque: the picture has no transparent pixel, and the browser then only reorders bytes.
    const ctx = bench.context ||
      (bench.context = /** @type {CanvasRenderingContext2D} */ (pic.getContext("2d", { alpha: false })));
    // The core's pixels seen in place; made again, and shown whole, when they move (a new scale,
    // grown memory).
    const data = bench.image && bench.image.data;
    if (!bench.image || !data || data.buffer !== pixels.buffer ||
        data.byteOffset !== pixels.byteOffset || bench.image.width !== w ||
        bench.image.height !== h) {
      bench.image = new ImageData(pixels, w, h);
      bench.shown = false;
    }
    if (!bench.shown) {
      ctx.putImageData(bench.image, 0, 0);
    } else {
      for (let i = 0; i < changes.length; i += 4)
        ctx.putImageData(bench.image, 0, 0, changes[i], changes[i + 1], changes[i + 2], changes[i + 3]);
    }
    bench.shown = true;
    const words = core.description(bench.lens);
    if (bench.describe.textContent !== words) bench.describe.textContent = words;
    root.dataset.repaints = String(++repaints);
    events.dispatchEvent(new CustomEvent("repaint", { detail: bench }));
  }

  // Every command's notice: the page brought up to date with the lesson, its benches' controls,
  // pictures and what can be used, the bench open; the parts hear it after (`onNotice`), and
  // the address shows the lesson.
  /** @param {Notice} n */
  function apply(n) {
    const state = core.state();
    for (const lens of n.benches) {
      if (n.controls) syncControls(benches[lens], state);
      if (n.picture && state.benches[lens].drawn) benches[lens].stale = true;
    }
    if (n.enabled || n.prediction || n.series) syncEnabled(state);
    if (n.open) showOpenBench(state.open);
    events.dispatchEvent(new CustomEvent("notice", { detail: n }));
    linkStale = true;
    later();
  }
  // All of it, as at the start.
  /** @type {Notice} */
  const everything = { picture: true, controls: true, open: true, aids: true, language: false,
                       prediction: true, series: true, enabled: true, benches: [0, 1] };

  // The address shows the lesson. Writing it costs a slow machine a good part of a frame:
  // during a drag in the picture it is written when the drag ends; otherwise (keys held, a
  // thumb dragged) at most one each 250 ms, the last one always.
  let linkWritten = 0;
  /** @type {ReturnType<typeof setTimeout> | null} */
  let linkTimer = null;
  let held = false;
  function writeLink() {
    const now = performance.now();
    if (linkTimer) return;
    const write = () => {
      linkTimer = null;
      linkStale = false;
      linkWritten = performance.now();
      delete document.documentElement.dataset.linkPending;
      history.replaceState(null, "", "#" + core.link(linkZoom));
    };
    if (now - linkWritten >= 250) return write();
    document.documentElement.dataset.linkPending = "1";
    linkTimer = setTimeout(write, 250 - (now - linkWritten));
  }
  const stopLinkTimer = () => {
    if (linkTimer) clearTimeout(linkTimer);
    linkTimer = null;
    linkStale = false;
  };

  // Puts the page's controls where the lesson has them.
  /**
   * @param {Bench} bench
   * @param {LessonState} state
   */
  function syncControls(bench, state) {
    const values = state.benches[bench.lens].controls;
    for (const c of bench.form.controls) {
      const value = values[c.control - 1];
      if (c.kind === "scrollbar") bench.bars[c.name].setTo(value, true);
      else if (c.kind === "checkbox") bench.boxes[c.name].checked = value !== 0;
    }
  }

  // What can be used: a bench's boxes wait while its prediction hides the image (their ticks
  // kept), the bars while a series holds the scene.
  /** @param {LessonState} state */
  function syncEnabled(state) {
    for (const b of benches) {
      for (const box of Object.values(b.boxes)) box.disabled = !state.benches[b.lens].boxes;
      for (const bar of Object.values(b.bars)) {
        bar.classList.toggle("locked", !state.bars);
        if (state.bars) bar.removeAttribute("aria-disabled");
        else bar.setAttribute("aria-disabled", "true");
      }
    }
  }

  // A scene's bars set as a drag sets them: each bar that changes as the user would move it.
  /**
   * @param {Bench} bench
   * @param {Bars} bars
   */
  const moveBars = (bench, bars) => apply(core.moveBars(bench.lens, bars));

  function openDiverging() {
    const b = benches[1];
    // Over the main window, where fit() has put both.
    dialog.showModal();
    (b.lastFocus || b.controls.BitBtn1).focus({ preventScroll: true });
    apply(core.openBench(1));
    apply(core.activate(1));
  }

  // Back to the main view, its "Rozptylka" focused.
  function closed() {
    apply(core.openBench(0));
    benches[0].controls.BitBtn2.focus({ preventScroll: true });
  }

  function closeDiverging() {
    if (!dialog.open) return;
    dialog.close();
    // The close event comes a task later: a key pressed at once must already find the main
    // view, and its focus must not move after it.
    closed();
  }

  // The bench the lesson has open shown, as "Rozptylka" and "Spojka" show it.
  /** @param {number} lens */
  function showOpenBench(lens) {
    if (lens === 1 && !dialog.open) openDiverging();
    else if (lens === 0 && dialog.open) closeDiverging();
  }

  // Closed by the browser itself.
  dialog.addEventListener("close", () => { if (core.state().open !== 0) closed(); });
  // Esc does nothing in the diverging bench.
  dialog.addEventListener("cancel", (e) => e.preventDefault());
  byId("dialog-close").addEventListener("click", closeDiverging);

  // The scene shown when the program ended, which "Spustit znovu" opens again. Kept only here and
  // in the address it goes back to: nothing is stored.
  let endedLink = "";
  function end() {
    endedLink = core.link(0);
    closeDiverging();
    main.hidden = true;
    status.textContent = "";
    byId("ended").hidden = false;
    stopLinkTimer();
    delete document.documentElement.dataset.linkPending;
    history.replaceState(null, "", location.pathname + location.search);
    byId("restart").focus();
  }
  byId("restart").addEventListener("click", () => reopen(endedLink));

  // The page opened again from a fragment. No address write still to come may replace it.
  /** @param {string} fragment */
  function reopen(fragment) {
    stopLinkTimer();
    history.replaceState(null, "", location.pathname + location.search + "#" + fragment);
    location.reload();
  }

  // The buttons do what the core's table of controls says.
  for (const b of benches)
    for (const c of b.form.controls) {
      const act = c.action === "quit" ? end
        : c.action === "otherLens" ? (b.lens ? closeDiverging : openDiverging) : null;
      if (act) b.controls[c.name].addEventListener("click", act);
    }

  // The zoom of the link the page was opened with, in percent; 0 for none.
  let linkZoom = 0;
  // A part's panel beside the window (see setSide).
  /** @type {(() => Side | null) | null} */
  let side = null;
  // The picture's view, where a part zooms it (see setPictureView).
  /** @type {((at: Layout) => PictureView | null) | null} */
  let pictureView = null;

  // The status line under the window, at a zoom and a width.
  const styleStatus = (/** @type {number} */ z, /** @type {number} */ width) => {
    Object.assign(status.style, { fontSize: 13 * z + "px",
                                  paddingTop: snapper(devicePixels())(8 * z) + "px",
                                  width: width + "px" });
  };
  const statusHeight = (/** @type {number} */ z, /** @type {number} */ width) => {
    styleStatus(z, width);
    return status.offsetHeight;
  };

  // The window fitted to the screen (layout.js), and everything put where that says.
  function fit() {
    const dpr = devicePixels();
    const root = document.documentElement;
    const view = { width: root.clientWidth, height: root.clientHeight, dpr, linkZoom,
                   coarse: matchMedia("(pointer: coarse)").matches };
    // Measured below with the border it will have (a panel's includes it).
    root.style.setProperty("--border", borderFor(dpr) + "px");
    const at = layOut(view, benches[0].form, { statusHeight, side: side ? side() : null });
    const compact = at.mode === "compact";
    root.classList.toggle("compact", compact);
    // Read by the page's tests and its other parts.
    root.dataset.layout = at.mode;
    root.dataset.zoom = compact ? "" : String(Math.round(at.zoom * 100));
    root.style.setProperty("--z", String(compact ? 1 : at.zoom));
    root.style.setProperty("--title", at.title + "px");
    layout = at;
    const zoomed = pictureView ? pictureView(at) : null;

    for (const b of benches) {
      Object.assign(b.client.style, { width: at.width + "px", height: at.height + "px" });
      for (const [el, c] of b.elements) {
        const r = zoomed && c.kind === "image" ? zoomed.rect : at.rects[c.name];
        Object.assign(el.style, { left: r[0] + "px", top: r[1] + "px", width: r[2] + "px",
                                  height: r[3] + "px" });
        if (c.kind === "image") el.style.clipPath = zoomed ? zoomed.clip : "";
        if (c.font) el.style.fontSize = (compact ? c.font : c.font * at.zoom) + "px";
        if (c.kind === "label") el.style.lineHeight = compact ? r[3] + "px" : "";
        if (c.kind === "scrollbar") b.bars[c.name].layout(r[2], r[3]);
      }
    }
    for (const win of [main, dialog])
      Object.assign(win.style, { left: at.left + "px", top: at.top + "px" });
    styleStatus(at.status.zoom, at.status.width);
    Object.assign(status.style, { left: at.status.left + "px", top: at.status.top + "px" });

    const shown = zoomed || at;
    // Nothing is drawn again where the scale stays.
    scale = shown.scale;
    core.setScale(scale, at.scale);
    if (shown.reduced) core.setShown(...shown.device);
    else core.setShown(0, 0);
    const state = core.state();
    for (const b of benches) {
      if (!state.benches[b.lens].drawn) continue;
      b.shown = false;
      b.stale = true;
    }
    later();
    events.dispatchEvent(new Event("layout"));
  }

  // A new size or pixel ratio (rotation, zoom, another screen), or a finger becoming the
  // pointer or no longer (a tablet's keyboard): fitted again at once.
  window.addEventListener("resize", fit);
  matchMedia("(pointer: coarse)").addEventListener("change", fit);
  const watchScale = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
      fit();
      watchScale();
    }, { once: true });
  };
  watchScale();

  // Start-up, once the page's parts are in: the main view's first picture, then the lesson of
  // the link, if any.
  function start() {
    core.activate(0);
    const opened = core.openLink(location.hash.slice(1));
    if (opened.status) status.textContent = opened.status;
    linkZoom = opened.zoom || 0;
    fit();
    // The first focus must not scroll a page that has to scroll (a link's zoom).
    benches[0].controls.BitBtn1.focus({ preventScroll: true });
    apply(everything);
    // The first picture at once, not a frame later.
    frame();
    events.dispatchEvent(new Event("started"));
    // Another link opened in this page: start afresh from it.
    window.addEventListener("hashchange", () => location.reload());
    document.documentElement.dataset.ready = "1";
  }

  // What the page's parts use.
  return {
    core, benches, status,
    // The windows of the benches: the main view and the diverging dialog.
    windows: [main, dialog],
    // The bench the lesson has open: 0 the main view, 1 the diverging dialog.
    get open() { return core.state().open; },
    apply, moveBars, start,
    /**
     * Whether a drag in the picture holds something: the address waits until it is let go.
     * @param {boolean} on
     */
    hold: (on) => {
      held = on;
      if (!on && linkStale) later();
    },
    // The windows' texts from their form tables, in the page's language now.
    showTexts: () => benches.forEach((b) => {
      b.form = core.form(b.lens);
      showTexts(b, b.form);
    }),
    // The zoom of the link the page was opened with, in percent; 0 for none.
    get linkZoom() { return linkZoom; },
    // How the window is laid out, null before the first fitting, and fitting it again.
    get layout() { return layout; }, fit,
    /**
     * A part's panel shown beside the window, which fitting keeps room for: `panel` gives null
     * for none. Its place is `layout.side`.
     * @param {() => Side | null} panel
     */
    setSide: (panel) => { side = panel; },
    /**
     * A part's view of the picture: where its canvas goes in the client area, how it is
     * clipped there and its device pixels, for a layout; null for the picture as fitted.
     * @param {(at: Layout) => PictureView | null} view
     */
    setPictureView: (view) => { pictureView = view; },
    /**
     * Each repaint of a bench.
     * @param {(bench: Bench) => void} listener
     */
    onRepaint: (listener) => events.addEventListener("repaint", (e) =>
      listener(/** @type {CustomEvent<Bench>} */ (e).detail)),
    /**
     * Each fitting, after it.
     * @param {() => void} listener
     */
    onLayout: (listener) => events.addEventListener("layout", () => listener()),
    /**
     * Each command's notice, once the page's benches are up to date with it.
     * @param {(notice: Notice) => void} listener
     */
    onNotice: (listener) => events.addEventListener("notice", (e) =>
      listener(/** @type {CustomEvent<Notice>} */ (e).detail)),
    /**
     * The start, once the link's lesson is shown.
     * @param {() => void} listener
     */
    onStarted: (listener) => events.addEventListener("started", () => listener()),
  };
}
