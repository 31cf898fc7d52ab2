// A window's scroll bar, as the desktop's: arrows and a track that repeat while held, a thumb
// dragged by mouse or finger, the keys of a focused bar.
import { devicePixels } from "./dom.js";
/** @import { Control } from "./core.js" */

/**
 * The bar's element, with what the page does with it.
 * @typedef {HTMLDivElement & {
 *   layout(width: number, height: number): void,
 *   setTo(value: number, quiet?: boolean): void,
 *   value(): number,
 *   step(by: number): void,
 * }} ScrollBar
 */

/**
 * The scroll bar of a control of the core's table; `onChange` runs once for each new position a
 * user sets.
 * @param {Control} c
 * @param {(value: number) => void} onChange
 * @returns {ScrollBar}
 */
export function makeScrollBar(c, onChange) {
  const el = /** @type {ScrollBar} */ (document.createElement("div"));
  el.className = "scrollbar";
  el.tabIndex = 0;
  el.setAttribute("role", "scrollbar");
  el.setAttribute("aria-orientation", "horizontal");
  el.setAttribute("aria-valuemin", String(c.min));
  el.setAttribute("aria-valuemax", String(c.max));
  el.innerHTML = '<div class="arrow left"></div><div class="thumb"></div>' +
                 '<div class="arrow right"></div>';
  const [left, thumb, right] = /** @type {HTMLElement[]} */ ([...el.children]);
  // The arrows and the thumb are as wide as the bar is high, at any size it is laid out.
  let width = c.rect[2], height = c.rect[3];
  let value = c.position;
  const span = c.max - c.min;
  const show = () => {
    const track = width - 3 * height;
    const x = span ? (value - c.min) * track / span : 0;
    thumb.style.left = height + Math.round(x * devicePixels()) / devicePixels() + "px";
    el.setAttribute("aria-valuenow", String(value));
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
  /** @type {ReturnType<typeof setTimeout> | undefined} */
  let repeat;
  const stopRepeat = () => {
    clearTimeout(repeat);
    repeat = undefined;
    left.classList.remove("pressed");
    right.classList.remove("pressed");
  };
  /** @param {() => boolean | void} action false: no more */
  const hold = (action) => {
    action();
    const again = (/** @type {number} */ delay) => {
      repeat = setTimeout(() => { if (action() !== false) again(50); }, delay);
    };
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
  /** @type {{ x: number, from: number } | { grab: number } | null} */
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
      const arrow = e.target === left ? left : right;
      arrow.classList.add("pressed");
      hold(() => el.step(arrow === left ? -1 : 1));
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
    /** @type {Record<string, number>} */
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
