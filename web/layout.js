// The window fitted to the screen, as one function of the viewport: where it fits at 100 %,
// shown at the largest of the desktop's zoom steps that fits; where not, shrunk as a whole while
// its captions stay readable; below that the compact layout: the picture on top (portrait) or
// beside a column of the controls (landscape), captions and touch targets large enough for a
// finger. A link's zoom is taken as it is, with no fitting. The page applies the result in one
// place (page.js, fit()).
/** @import { Control, Form } from "./core.js" */

/**
 * @typedef {object} Viewport
 * @property {number} width CSS px
 * @property {number} height
 * @property {number} dpr device pixels per CSS px
 * @property {number} linkZoom the zoom of the link the page was opened with, percent; 0 none
 * @property {boolean} coarse the pointer is a finger: every target at least 44 px high
 */

/**
 * A part's panel shown beside the window, which fitting keeps room for.
 * @typedef {object} Side
 * @property {number} width px beside the window
 * @property {(width: number) => number} height px below it at that width
 */

/**
 * What the page measures of itself for a layout: the status line's height with its gap, at a
 * zoom and a width; the panel beside the window, if any.
 * @typedef {object} Measures
 * @property {(zoom: number, width: number) => number} statusHeight
 * @property {Side | null} side
 */

/** @typedef {[number, number, number, number]} Rect left, top, width, height in CSS px */

/**
 * @typedef {object} Layout
 * @property {"zoom" | "compact"} mode
 * @property {number} zoom the window's, 1 in the compact layout's captions
 * @property {number} title the title strip's height, px
 * @property {number} border the window's border, px (one device pixel or more)
 * @property {number} width the client area's
 * @property {number} height
 * @property {Record<string, Rect>} rects each control's place in the client area
 * @property {Rect} box the picture's
 * @property {[number, number]} device the picture's device pixels
 * @property {boolean} reduced whether the core reduces its frame to them
 * @property {number} scale device pixels per picture pixel the core renders at
 * @property {number} left the windows' top left corner in the page
 * @property {number} top
 * @property {{ zoom: number, width: number, left: number, top: number }} status the line under
 *   the window
 * @property {{ left: number, top: number, width: number, maxHeight: number } | null} side the
 *   panel's place, in px from the window's top left corner
 */

const zoomSteps = [100, 125, 150, 200, 250, 300];
const minCaption = 11, rowGap = 4, sideGap = 8;
// A target's height in the compact layout, for a mouse and for a finger (WCAG 2.5.5); the title
// strip holds the menu button.
const mouseRow = 32, fingerRow = 44;
// The narrowest column of controls beside the picture: a finger's arrows and thumb take more of
// each bar.
const mouseColumn = 300, fingerColumn = 380;
// The narrowest panel beside a picture in the compact layout.
const panelMin = 250;

/** @param {number} dpr */
export const borderFor = (dpr) => Math.max(1, Math.round(dpr)) / dpr;

/** @param {number} dpr */
export const snapper = (dpr) => (/** @type {number} */ v) => Math.round(v * dpr) / dpr;

/**
 * The controls of the compact layout, in a band from (x0, y0), w wide: the bars with their
 * captions, the info box, the rays' boxes in two columns, the buttons.
 * @param {number} x0
 * @param {number} y0
 * @param {number} w
 * @param {number} row a target's height
 */
function compactRects(x0, y0, w, row) {
  /** @type {Record<string, Rect>} */
  const r = {};
  const labelWidth = 112, pad = 8;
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

/**
 * The picture at `device` pixels: the core's frame itself where that is a whole number of device
 * pixels per picture pixel, else the next larger frame reduced to them.
 * @param {[number, number]} device
 * @param {[number, number]} frame the picture's pixels
 * @param {number} most device pixels per picture pixel the core renders at, at most
 */
export function frameFor(device, [frameW, frameH], most) {
  const whole = Math.round(device[0] / frameW);
  const reduced = !(whole >= 1 && whole <= most && device[0] === frameW * whole &&
                    device[1] === frameH * whole);
  const scale = reduced ? Math.min(most, Math.max(1, Math.ceil(device[0] / frameW - 1e-6))) : whole;
  return { reduced, scale };
}

/**
 * The window of `form` laid out in the viewport.
 * @param {Viewport} view
 * @param {Form} form
 * @param {Measures} measures
 * @returns {Layout}
 */
export function layOut(view, form, { statusHeight, side }) {
  const { width: vw, height: vh, dpr, linkZoom, coarse } = view;
  const row = coarse ? fingerRow : mouseRow, compactTitle = row;
  const columnMin = coarse ? fingerColumn : mouseColumn;
  // The smallest target of the window at 100 %: a finger needs the window zoomed until it is
  // 44 px high, or the compact layout.
  const smallestTarget = Math.min(...form.controls
    .filter((c) => c.kind === "scrollbar" || c.kind === "checkbox" || c.kind === "button")
    .map((c) => c.rect[3]));
  const tooSmall = (/** @type {number} */ z) => coarse && smallestTarget * z < fingerRow;
  const snap = snapper(dpr);
  const border = borderFor(dpr);
  const smallestCaption = Math.min(...form.controls.filter((c) => c.font).map((c) => c.font));
  const image = /** @type {Rect} */ (
    /** @type {Control} */ (form.controls.find((c) => c.kind === "image"))
      .rect);

  const scaledSize = (/** @type {number} */ z) => {
    const w = snap(form.width * z) + 2 * border, h = snap(22 * z) + snap(form.height * z) + 2 * border;
    return { w, h: h + statusHeight(z, w) };
  };
  let margin = 8, aw = vw, ah = vh;
  const fits = (/** @type {number} */ z, /** @type {number} */ m) => {
    const size = scaledSize(z);
    return size.w + 2 * m <= aw && size.h + 2 * m <= ah;
  };
  /** @typedef {{ z: number, mode: "zoom" | "compact" }} Zoomed */
  /** @returns {Zoomed} */
  const zoomIn = (/** @type {number} */ w, /** @type {number} */ h) => {
    [aw, ah] = [w, h];
    if (linkZoom) return { z: linkZoom / 100, mode: "zoom" };
    if (fits(1, margin)) {
      let best = 1;
      for (const step of zoomSteps) if (fits(step / 100, margin)) best = step / 100;
      return { z: best, mode: tooSmall(best) ? "compact" : "zoom" };
    }
    const one = scaledSize(1);
    let shrunk = Math.min((w - 2 * margin) / one.w, (h - 2 * margin) / one.h);
    while (shrunk * smallestCaption >= minCaption && !fits(shrunk, margin)) shrunk -= 0.005;
    return { z: shrunk, mode: shrunk * smallestCaption < minCaption || tooSmall(shrunk) ? "compact"
      : "zoom" };
  };
  // The panel goes to the right or below, whichever leaves the window larger.
  /** @type {"right" | "below" | null} */
  let sideAt = null;
  let z;
  /** @type {"zoom" | "compact"} */
  let mode;
  if (!side) {
    ({ z, mode } = zoomIn(vw, vh));
  } else {
    const right = zoomIn(vw - side.width - sideGap, vh);
    const belowHeight = side.height(Math.min(vw - 2 * margin, form.width));
    const below = zoomIn(vw, vh - belowHeight - sideGap);
    const better = (/** @type {Zoomed} */ a, /** @type {Zoomed} */ b) =>
      (a.mode === b.mode ? a.z >= b.z : a.mode === "zoom");
    ({ z, mode } = better(right, below) ? right : below);
    sideAt = better(right, below) ? "right" : "below";
    // Taken below at a narrower window than measured: smaller until it all fits.
    if (sideAt === "below" && mode === "zoom" && !linkZoom) {
      const roomFor = (/** @type {number} */ zz) => vh - side.height(scaledSize(zz).w) - sideGap;
      while (z * smallestCaption >= minCaption && scaledSize(z).h + 2 * margin > roomFor(z))
        z -= 0.005;
      if (z * smallestCaption < minCaption || tooSmall(z)) mode = "compact";
    }
    if (mode === "compact") sideAt = vh >= vw ? "below" : "right";
  }
  const compact = mode === "compact";
  const title = compact ? compactTitle : snap(22 * z);

  /** @type {Record<string, Rect>} */
  let rects = {};
  let clientWidth, clientHeight, box;
  // The panel's place in the compact layout, in the client area.
  /** @type {Rect | null} */
  let inside = null;
  if (!compact) {
    clientWidth = snap(form.width * z);
    clientHeight = snap(form.height * z);
    for (const c of form.controls) {
      const [l, t, w, h] = c.rect;
      rects[c.name] = /** @type {Rect} */ ([l * z, t * z, w * z, h * z].map(snap));
    }
    box = rects.Image1;
  } else {
    margin = 4;
    const width = vw - 2 * margin - 2 * border;
    const statusH = statusHeight(1, vw - 2 * margin);
    const height = vh - 2 * margin - 2 * border - title - statusH;
    const ratio = image[2] / image[3];
    if (side) {
      // A prediction: the picture as large as the screen allows, the panel right after it
      // (below it upright, beside it on its side), the controls below both, where the page
      // scrolls to them.
      let pw = width, ph = snap(pw / ratio);
      if (vh < vw) {
        ph = Math.min(height, (width - panelMin) / ratio);
        pw = snap(ph * ratio);
        ph = snap(pw / ratio);
      }
      inside = vh >= vw ? [0, ph, snap(width), side.height(snap(width))]
        : [pw, 0, snap(width - pw), Math.max(ph, side.height(snap(width - pw)))];
      box = /** @type {Rect} */ ([0, 0, pw, ph]);
      const top = vh >= vw ? ph + inside[3] : inside[3];
      const band = compactRects(0, top, width, row);
      rects = band.rects;
      clientWidth = snap(width);
      clientHeight = snap(top + band.height);
    } else if (vh >= vw) {
      const band = compactRects(0, 0, width, row).height;
      let ph = Math.min(width / ratio, height - band);
      const pw = snap(ph * ratio);
      ph = snap(pw / ratio);
      box = /** @type {Rect} */ ([snap((width - pw) / 2), 0, pw, ph]);
      rects = compactRects(0, ph, width, row).rects;
      clientWidth = snap(width);
      clientHeight = snap(ph + band);
    } else {
      let pw = Math.min(height * ratio, width - columnMin);
      const ph = snap(pw / ratio);
      pw = snap(pw);
      const column = Math.min(420, width - pw);
      rects = compactRects(pw, 0, column, row).rects;
      box = /** @type {Rect} */ ([0, 0, pw, ph]);
      clientWidth = snap(pw + column);
      clientHeight = snap(Math.max(ph, compactRects(0, 0, column, row).height));
    }
    rects.Image1 = box;
  }

  /** @type {[number, number]} */
  const device = [Math.round(box[2] * dpr), Math.round(box[3] * dpr)];
  const { reduced, scale } = frameFor(device, [image[2], image[3]], 4);

  // Centred, on whole device pixels; a window larger than the screen (a link's zoom) starts
  // at the top left and the page scrolls.
  const winW = clientWidth + 2 * border, winH = title + clientHeight + 2 * border;
  const statusZoom = compact ? 1 : z;
  const withStatus = winH + statusHeight(statusZoom, winW);
  /** @type {Layout["side"]} */
  let sideBox = null;
  let total = withStatus, across = winW;
  if (inside) {
    const [l, t, w, h] = inside;
    sideBox = { left: border + l, top: border + title + t, width: w, maxHeight: h };
  } else if (side && sideAt === "right") {
    sideBox = { left: winW + sideGap, top: 0, width: side.width, maxHeight: 0 };
    across = winW + sideGap + side.width;
  } else if (side && sideAt === "below") {
    const w = compact ? vw - 2 * margin : Math.max(winW, Math.min(vw - 2 * margin, form.width));
    sideBox = { left: snap((winW - w) / 2), top: withStatus + sideGap, width: w, maxHeight: 0 };
    total = withStatus + sideGap + side.height(sideBox.width);
  }
  const left = snap(Math.max(margin, (vw - across) / 2));
  const top = snap(Math.max(margin, (vh - Math.min(total, vh - 2 * margin)) / 2));
  // On the screen, however long the panel's content.
  if (sideBox && !inside) sideBox.maxHeight = Math.max(0, vh - margin - top - sideBox.top);

  return { mode, zoom: z, title, border, width: clientWidth, height: clientHeight, rects, box,
           device, reduced, scale, left, top,
           status: { zoom: statusZoom, width: winW, left, top: top + winH }, side: sideBox };
}
