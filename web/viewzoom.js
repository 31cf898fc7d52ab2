// The picture's view zoom: two fingers pinch and pan it, the buttons in its corner zoom in, out
// and back to the whole picture, a double tap fits it again, and a press on nothing pans it
// while it is zoomed in. Only the view changes: the lesson's picture, and every file, link and
// copy made of it, stay as they are. Zoomed, the picture is drawn again at the device pixels it
// is shown at, so that lines and texts stay sharp; during a pinch the picture drawn before is
// stretched, and drawn again when the fingers let go.
import { devicePixels, element, named } from "./dom.js";
import { frameFor, snapper } from "./layout.js";
/** @import { Bench, Page, PictureView } from "./page.js" */
/** @import { Rect } from "./layout.js" */

/** @typedef {{ k: number, x: number, y: number }} View */

// Times the fitted size at most; the buttons' step.
const most = 4, step = 2;
// The core's Renderer::maxScale.
const maxScale = 8;
// The most pixels a canvas may hold in every browser (Safari's limit): beyond it the zoomed
// picture has fewer device pixels than it covers.
const canvasArea = 4096 * 4096;
// A double tap: a finger down again this soon (ms, as the events were made, however long the
// page took to answer them) and this near (CSS px) after one that did not move.
const tapTime = 350, tapSlack = 12;

const fitGlyph = '<svg width="16" height="16" viewBox="0 0 16 16" aria-hidden="true">' +
  '<path d="M1 6V1H6M10 1H15V6M15 10V15H10M6 15H1V10" fill="none" stroke="#000" ' +
  'stroke-width="2"/></svg>';

/**
 * The zoomed picture in the fitted box `box`: the canvas's box, its clip and its pixels.
 * @param {Rect} box
 * @param {View} view
 * @param {number} dpr
 * @param {[number, number]} frame the picture's pixels
 * @returns {PictureView}
 */
export function zoomedView(box, { k, x, y }, dpr, frame) {
  const snap = snapper(dpr);
  const [left, top, bw, bh] = box;
  const w = snap(bw * k), h = snap(bh * k);
  const dx = snap(Math.min(0, Math.max(bw - w, x))), dy = snap(Math.min(0, Math.max(bh - h, y)));
  /** @type {[number, number]} */
  let device = [Math.round(w * dpr), Math.round(h * dpr)];
  const area = device[0] * device[1];
  if (area > canvasArea) {
    const f = Math.sqrt(canvasArea / area);
    device = [Math.floor(device[0] * f), Math.floor(device[1] * f)];
  }
  const { reduced, scale } = frameFor(device, frame, maxScale);
  const px = (/** @type {number} */ v) => Math.max(0, v) + "px";
  return { rect: [left + dx, top + dy, w, h],
           clip: `inset(${px(-dy)} ${px(w - bw + dx)} ${px(h - bh + dy)} ${px(-dx)})`,
           device, reduced, scale };
}

/**
 * @param {Page} page
 * @param {{ undo: () => void, grabbing: () => boolean, place: () => void,
 *           leaveTo: (taken: (e: PointerEvent) => boolean) => void }} drag
 */
export function setUpViewZoom(page, drag) {
  const { core, benches } = page;
  const frame = /** @type {[number, number]} */ (core.pictureSize());
  /** @type {View} */
  let view = { k: 1, x: 0, y: 0 };
  // The fitted box the view was made in; a new one (a resize, a panel) fits the picture again.
  let fitted = "";

  const fittedBox = () => /** @type {Rect} */ (
    /** @type {import("./layout.js").Layout} */ (page.layout).rects.Image1);

  page.setPictureView((at) => {
    const box = at.rects.Image1;
    if (box.join() !== fitted) view = { k: 1, x: 0, y: 0 };
    fitted = box.join();
    return view.k === 1 ? null : zoomedView(box, view, devicePixels(), frame);
  });

  // The view as it is now, drawn again at its resolution.
  const commit = () => {
    view = view.k <= 1.001 ? { k: 1, x: 0, y: 0 } : view;
    page.fit();
    showButtons();
  };

  // During a gesture: the canvases moved and stretched, nothing drawn again.
  const stretch = () => {
    const shown = zoomedView(fittedBox(), view, devicePixels(), frame);
    for (const b of benches) {
      const [l, t, w, h] = shown.rect;
      Object.assign(b.picture.style, { left: l + "px", top: t + "px", width: w + "px",
                                       height: h + "px", clipPath: shown.clip });
    }
    drag.place();
  };

  /**
   * Zoomed to k, the picture's point under (cx, cy) of the fitted box kept there, as of `from`.
   * @param {View} from
   * @param {number} k
   * @param {number} cx
   * @param {number} cy
   * @param {number} [ex] where that point goes, if elsewhere
   * @param {number} [ey]
   * @returns {View}
   */
  const zoomAt = (from, k, cx, cy, ex = cx, ey = cy) => {
    k = Math.min(most, Math.max(1, k));
    const [, , bw, bh] = fittedBox();
    const u = (cx - from.x) / from.k, v = (cy - from.y) / from.k;
    const x = Math.min(0, Math.max(bw - bw * k, ex - u * k));
    const y = Math.min(0, Math.max(bh - bh * k, ey - v * k));
    return { k, x, y };
  };

  // A point of the viewport in the fitted box's coordinates.
  const inBox = (/** @type {Bench} */ bench, /** @type {number} */ x, /** @type {number} */ y) => {
    const c = bench.client.getBoundingClientRect();
    const [left, top] = fittedBox();
    return [x - c.left - bench.client.clientLeft - left, y - c.top - bench.client.clientTop - top];
  };

  // The buttons over the picture's bottom left corner, where the bench leaves the picture empty;
  // in the window, not among its controls.
  const bars = benches.map((bench) => {
    const bar = element("div", "zoom-buttons");
    /** @type {[string, string, () => void][]} */
    const specs = [["+", "page.zoomIn", () => byButton(step)],
                   ["\u2212", "page.zoomOut", () => byButton(1 / step)],
                   ["", "page.zoomFit", fit]];
    const made = specs.map(([glyph, key, act]) => {
      const b = element("button", "zoom-button");
      b.type = "button";
      b.tabIndex = -1;
      if (glyph) b.textContent = glyph;
      else b.innerHTML = fitGlyph;
      named(b, key);
      b.addEventListener("click", act);
      bar.append(b);
      return b;
    });
    page.windows[bench.lens].append(bar);
    return { bar, zoomIn: made[0], zoomOut: made[1], fitButton: made[2] };
  });

  function showButtons() {
    const at = page.layout;
    if (!at) return;
    const [left, top, , h] = at.rects.Image1;
    for (const { bar, zoomIn, zoomOut, fitButton } of bars) {
      Object.assign(bar.style, { left: left + "px", top: `calc(var(--title) + ${top + h}px)` });
      zoomIn.disabled = view.k >= most;
      // Only "+" over the whole picture.
      zoomOut.hidden = fitButton.hidden = view.k === 1;
    }
  }

  /** @param {number} factor */
  function byButton(factor) {
    const [, , bw, bh] = fittedBox();
    view = zoomAt(view, view.k * factor, bw / 2, bh / 2);
    commit();
  }

  function fit() {
    if (view.k === 1) return;
    view = { k: 1, x: 0, y: 0 };
    commit();
  }

  // The pointers down on a picture, and the gesture they make.
  /** @type {Map<number, { x: number, y: number }>} */
  const pointers = new Map();
  /** @type {{ bench: Bench, from: View, cx: number, cy: number, d: number } | null} */
  let pinch = null;
  /** @type {{ bench: Bench, id: number, from: View, x: number, y: number } | null} */
  let pan = null;
  // The last tap: a finger down and up without moving.
  /** @type {{ id: number, x: number, y: number, moved: boolean } | null} */
  let press = null;
  let lastTap = { x: 0, y: 0, t: -Infinity };
  // Presses that start a gesture here, which no drag takes.
  const taken = new WeakSet();
  drag.leaveTo((e) => taken.has(e));

  const midpoint = () => {
    const [a, b] = [...pointers.values()];
    return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, d: Math.hypot(a.x - b.x, a.y - b.y) };
  };

  for (const bench of benches) {
    // Seen before the picture's own listeners (the drag's), so that a press can be taken.
    bench.client.addEventListener("pointerdown", (e) => {
      if (e.target !== bench.picture || e.pointerType === "mouse") return;
      pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
      if (pointers.size === 2) {
        // A second finger: whatever the first one moved goes back, and the two pinch.
        taken.add(e);
        drag.undo();
        pan = null;
        press = null;
        const m = midpoint();
        const [cx, cy] = inBox(bench, m.x, m.y);
        pinch = { bench, from: view, cx, cy, d: Math.max(1, m.d) };
      } else if (pointers.size === 1) {
        const now = e.timeStamp;
        if (now - lastTap.t < tapTime &&
            Math.hypot(e.clientX - lastTap.x, e.clientY - lastTap.y) < tapSlack) {
          // A double tap: the whole picture again, and nothing the first tap moved.
          taken.add(e);
          lastTap.t = -Infinity;
          drag.undo();
          fit();
          return;
        }
        press = { id: e.pointerId, x: e.clientX, y: e.clientY, moved: false };
      } else {
        taken.add(e);
      }
    }, true);

    // A press no drag took pans a zoomed picture: a mouse's left button or one finger.
    bench.picture.addEventListener("pointerdown", (e) => {
      if (view.k === 1 || pinch || drag.grabbing() || e.button !== 0 || taken.has(e) ||
          pointers.size > 1) return;
      pan = { bench, id: e.pointerId, from: view, x: e.clientX, y: e.clientY };
      bench.picture.setPointerCapture(e.pointerId);
    });
  }

  window.addEventListener("pointermove", (e) => {
    const p = pointers.get(e.pointerId);
    if (p) Object.assign(p, { x: e.clientX, y: e.clientY });
    if (press && e.pointerId === press.id &&
        Math.hypot(e.clientX - press.x, e.clientY - press.y) >= tapSlack) press.moved = true;
    if (pinch && p && pointers.size === 2) {
      const m = midpoint();
      const [ex, ey] = inBox(pinch.bench, m.x, m.y);
      view = zoomAt(pinch.from, pinch.from.k * m.d / pinch.d, pinch.cx, pinch.cy, ex, ey);
      stretch();
    } else if (pan && e.pointerId === pan.id) {
      const [, , bw, bh] = fittedBox();
      const { k, x, y } = pan.from;
      view = { k, x: Math.min(0, Math.max(bw - bw * k, x + e.clientX - pan.x)),
               y: Math.min(0, Math.max(bh - bh * k, y + e.clientY - pan.y)) };
      stretch();
    }
  }, true);

  const lifted = (/** @type {PointerEvent} */ e) => {
    if (!pointers.delete(e.pointerId) && !(pan && pan.id === e.pointerId)) return;
    if (press && press.id === e.pointerId) {
      if (!press.moved && e.type === "pointerup") lastTap = { x: press.x, y: press.y, t: e.timeStamp };
      press = null;
    }
    if (pinch && pointers.size < 2) {
      pinch = null;
      commit();
    }
    if (pan && pan.id === e.pointerId) {
      pan = null;
      // Only moved: the picture as drawn, placed on whole device pixels.
      stretch();
    }
  };
  window.addEventListener("pointerup", lifted, true);
  window.addEventListener("pointercancel", lifted, true);

  // Another bench opened: it starts at its whole picture.
  page.onNotice((n) => {
    if (n.open && view.k !== 1) fit();
  });
  page.onLayout(showButtons);
}
