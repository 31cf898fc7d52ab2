// Dragging in the picture, by mouse, finger and pen: the object's tip, its shaft and both focal
// points, moved through the scroll bars as a user moves them; and, while a finger or pen is in
// use, handles showing where to take hold. What a press takes is the core's.
/** @import { Handle } from "./core.js" */
/** @import { Bench, Page } from "./page.js" */
/** @import { Predict } from "./predict.js" */

/** @typedef {{ x: number, y: number }} Point */

/**
 * @param {Page} page
 * @param {() => Predict} prediction the predicted arrow, held as the object's tip is
 *   (predict.js), which is set up after this part
 */
export function setUpDrag(page, prediction) {
  const { core } = page;
  const [width, height] = core.pictureSize();
  const names = ["", "tip", "shaft", "focus", "mirror"]; // the core's numbers of what is held
  const tip = 1;
  // A finger's reach around each handle, in CSS px of the screen (44 px across).
  const fingerReach = 22;
  const svgNs = "http://www.w3.org/2000/svg";
  let touching = false; // the last press in the page was a finger's or a pen's
  /** @type {{ bench: Bench, grab: number, pointer: number, offset: Point } | null} */
  let held = null;
  let grabbing = false;
  // What the last press found, to be put back when it turns out to start a gesture (a second
  // finger, a double tap): the bars and the predicted tip before it.
  /** @type {{ bench: Bench, bars: number[], tip: [number, number] | null } | null} */
  let before = null;
  // Presses another part takes for a gesture of its own, which no drag starts from.
  /** @type {(e: PointerEvent) => boolean} */
  let gesture = () => false;

  // The picture's box in CSS px, a transform included; a phone's zoom comes on top of it.
  // Taken from the last layout: read again after the page is laid out or scrolled, never in
  // the middle of a drag, where reading it would make the browser lay out the page at each
  // move.
  /** @type {(DOMRect | null)[]} */
  const boxes = page.benches.map(() => null);
  const shown = (/** @type {Bench} */ bench) => {
    const known = boxes[bench.lens];
    if (known) return known;
    const r = bench.picture.getBoundingClientRect();
    // Not kept while hidden (the diverging bench closed).
    if (r.width) boxes[bench.lens] = r;
    return r;
  };
  const forgetBoxes = () => boxes.fill(null);
  window.addEventListener("scroll", forgetBoxes, { capture: true, passive: true });
  window.addEventListener("resize", forgetBoxes);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", forgetBoxes);
  const zoom = () => (window.visualViewport && window.visualViewport.scale) || 1;
  const byFinger = (/** @type {PointerEvent} */ e) =>
    e.pointerType === "touch" || e.pointerType === "pen";

  /**
   * @param {Bench} bench
   * @param {PointerEvent} e
   * @returns {Point}
   */
  const pixel = (bench, e) => {
    const r = shown(bench);
    return { x: Math.floor((e.clientX - r.left) * width / r.width),
             y: Math.floor((e.clientY - r.top) * height / r.height) };
  };

  // In picture pixels: the mouse keeps the desktop's reach (0), a finger or pen gets 22 px of
  // the screen.
  const reachOf = (/** @type {Bench} */ bench, /** @type {PointerEvent} */ e) => {
    if (!byFinger(e)) return 0;
    return Math.ceil(fingerReach * width / (shown(bench).width * zoom()));
  };

  const showCursor = (/** @type {Bench} */ bench, /** @type {string} */ what) => {
    if (what) bench.picture.dataset.grab = what;
    else delete bench.picture.dataset.grab;
  };

  // What the predicted arrow is when held.
  const predicted = 5;
  const locked = () => prediction().locked();

  const hover = (/** @type {Bench} */ bench, /** @type {PointerEvent} */ e) => {
    if (byFinger(e)) return showCursor(bench, "");
    const p = pixel(bench, e);
    if (prediction().reaches(bench, p, 0)) return showCursor(bench, "tip");
    showCursor(bench, locked() ? "" : names[core.grabAt(bench.lens, p.x, p.y, 0)]);
  };

  // The layer of handles above the picture: never in its pixels, never in the way of a press.
  const makeLayer = (/** @type {Bench} */ bench) => {
    const svg = document.createElementNS(svgNs, "svg");
    svg.classList.add("drag-handles");
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("focusable", "false");
    svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    svg.setAttribute("preserveAspectRatio", "none");
    core.handles(bench.lens).forEach(() => {
      const c = document.createElementNS(svgNs, "ellipse");
      c.setAttribute("vector-effect", "non-scaling-stroke");
      svg.appendChild(c);
    });
    bench.picture.after(svg);
    return svg;
  };
  const layers = page.benches.map(makeLayer);

  // The layer takes the picture's box when the page lays it out; the handles follow each
  // redraw only while shown, so that a redraw with none costs nothing here.
  const placeLayer = (/** @type {Bench} */ bench) => {
    const { left, top, width: w, height: h, clipPath } = bench.picture.style;
    Object.assign(layers[bench.lens].style, { left, top, width: w, height: h, clipPath });
  };

  const drawHandles = (/** @type {Bench} */ bench) => {
    const svg = layers[bench.lens];
    // None while a practice series holds the scene.
    const on = touching && !locked();
    const r = on ? shown(bench) : null;
    svg.classList.toggle("shown", on && /** @type {DOMRect} */ (r).width > 0);
    if (!r || !r.width) return;
    // A handle 20 px of the screen across; an ellipse in picture units if the picture is
    // stretched.
    const rx = 10 * width / (r.width * zoom()), ry = 10 * height / (r.height * zoom());
    core.handles(bench.lens).forEach(([grab, x, y], i) => {
      const c = /** @type {SVGElement} */ (svg.children[i]);
      c.dataset.grab = names[grab];
      c.setAttribute("cx", String(x));
      c.setAttribute("cy", String(y));
      c.setAttribute("rx", String(rx));
      c.setAttribute("ry", String(ry));
    });
  };

  const end = (/** @type {Bench} */ bench, /** @type {PointerEvent} */ e) => {
    if (!held || held.bench !== bench || e.pointerId !== held.pointer) return;
    held = null;
    grabbing = false;
    page.hold(false);
    hover(bench, e);
  };

  for (const bench of page.benches) {
    const pic = bench.picture;

    pic.addEventListener("pointerdown", (e) => {
      if (held || e.button !== 0 || gesture(e)) return;
      // Read afresh at each press: a pinch or a pan may have moved the picture since.
      boxes[bench.lens] = null;
      before = { bench, bars: core.state().benches[bench.lens].controls.slice(0, 3),
                 tip: prediction().tip(bench) };
      const p = pixel(bench, e);
      const reach = reachOf(bench, e), pred = prediction();
      // The predicted arrow first; then the scene's parts, unless a series holds the scene; a
      // press on nothing else puts the predicted tip there while the image is hidden.
      let grab = pred.reaches(bench, p, reach) ? predicted : 0;
      if (!grab && !locked()) grab = core.grabAt(bench.lens, p.x, p.y, reach);
      if (!grab && pred.placesTip(bench)) {
        pred.moveTip(bench, p);
        grab = predicted;
      }
      if (!grab) return;
      e.preventDefault();
      pic.setPointerCapture(e.pointerId);
      // The mouse puts what it holds under itself, as on the desktop; a finger, which lands off
      // the handle and hides it, moves it by as much as it moves.
      let offset = { x: 0, y: 0 };
      if (grab === predicted) {
        const [x, y] = /** @type {[number, number]} */ (pred.tip(bench));
        if (byFinger(e)) offset = { x: p.x - x, y: p.y - y };
      } else if (byFinger(e)) {
        const [, x, y] = /** @type {Handle} */ (
          core.handles(bench.lens).find(([g]) => g === grab));
        offset = { x: p.x - x, y: grab === tip ? p.y - y : 0 };
      }
      held = { bench, grab, pointer: e.pointerId, offset };
      grabbing = true;
      page.hold(true);
      showCursor(bench, "held");
    });

    pic.addEventListener("pointermove", (e) => {
      if (!held) return hover(bench, e);
      if (held.bench !== bench || e.pointerId !== held.pointer) return;
      const p = pixel(bench, e);
      const to = { x: p.x - held.offset.x, y: p.y - held.offset.y };
      if (held.grab === predicted) return prediction().moveTip(bench, to);
      // In the desktop's order: each bar that changes runs its own handler and redraws.
      page.moveBars(bench, core.dragTo(bench.lens, held.grab, to.x, to.y));
    });

    pic.addEventListener("lostpointercapture", (e) => end(bench, e));
    pic.addEventListener("pointerleave", () => { if (!held) showCursor(bench, ""); });
  }

  // Let go wherever the picture is then, even hidden (the program ended) and holding no capture.
  for (const type of /** @type {const} */ (["pointerup", "pointercancel"]))
    window.addEventListener(type, (e) => { if (held) end(held.bench, e); }, true);

  // A finger or pen shows the handles, a mouse press hides them again.
  window.addEventListener("pointerdown", (e) => {
    const now = byFinger(e);
    if (now === touching) return;
    touching = now;
    page.benches.forEach(drawHandles);
  }, true);

  // No menu while a drag holds something, wherever the pointer is then.
  window.addEventListener("contextmenu", (e) => {
    if (!grabbing) return;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);

  page.onRepaint(drawHandles);
  page.onLayout(() => page.benches.forEach((b) => {
    forgetBoxes();
    placeLayer(b);
    drawHandles(b);
  }));

  // The last press undone: its drag let go, the bars and the predicted tip put back.
  function undo() {
    const last = before;
    before = null;
    held = null;
    grabbing = false;
    if (!last) return;
    const { bench, bars, tip } = last;
    const now = core.state().benches[bench.lens].controls.slice(0, 3);
    if (now.some((v, i) => v !== bars[i]))
      page.moveBars(bench, /** @type {[number, number, number]} */ (bars));
    const tipNow = prediction().tip(bench);
    if (tip && tipNow && (tip[0] !== tipNow[0] || tip[1] !== tipNow[1]))
      prediction().moveTip(bench, { x: tip[0], y: tip[1] });
    showCursor(bench, "");
  }

  return {
    // Whether a drag holds something now.
    grabbing: () => grabbing,
    undo,
    /**
     * Which presses start another part's gesture rather than a drag.
     * @param {(e: PointerEvent) => boolean} taken
     */
    leaveTo: (taken) => { gesture = taken; },
    // The handles placed again over the picture, which another part has moved.
    place: () => {
      forgetBoxes();
      page.benches.forEach((b) => {
        placeLayer(b);
        drawHandles(b);
      });
    },
  };
}
