// Predicting the image: "Předpověď" hides what gives the image away on a bench, and a panel
// beside its window takes the pupil's prediction (the grey arrow, moved by keys here or dragged
// in the picture, and three words) until "Ukázat" shows the construction and says how close it
// was. "Procvičování" asks for five predictions in a row, from a seed a link can share. The
// prediction and the series are the lesson's: the panel shows what it says and sends it the
// pupil's commands. What is right, and every word about it, is the core's.
import { choice, element } from "./dom.js";
/** @import { Notice } from "./core.js" */
/** @import { Bench, Page } from "./page.js" */
/** @import { Point } from "./drag.js" */

/**
 * What the picture's drag and the menu ask of predictions.
 * @typedef {ReturnType<typeof setUpPredict>} Predict
 */

/** @typedef {"size" | "orientation" | "reality"} WordGroup */

const arrowGlyph = '<svg width="12" height="18" viewBox="0 0 12 18" aria-hidden="true">' +
  '<path d="M6 17V2M1 7L6 2L11 7" fill="none" stroke="#808080" stroke-width="2.5"/></svg>';

/** @param {Page} page */
export function setUpPredict(page) {
  const { core, benches } = page;
  const windows = page.windows;
  const [step, fineStep] = core.predictSteps();
  const choices = core.predictWords();
  /** @type {[WordGroup, string][]} */
  const groups = [["size", "predict.size"], ["orientation", "predict.orientation"],
                  ["reality", "predict.reality"]];
  // The panel's width beside the window; below it, it is as wide as the window.
  const sideWidth = 250;

  const viewOf = (/** @type {Bench} */ bench) => core.prediction(bench.lens);
  const isOn = (/** @type {Bench} */ bench) => viewOf(bench).on;

  /**
   * @param {string} key its text's
   * @param {() => void} act
   */
  function button(key, act) {
    const b = element("button", "predict-button", key);
    b.type = "button";
    b.addEventListener("click", act);
    return b;
  }

  /** @param {Bench} bench */
  function makePanel(bench) {
    const lens = bench.lens;
    const panel = element("section", "predict-panel");
    panel.hidden = true;
    panel.id = `predict-${lens}`;
    panel.setAttribute("aria-labelledby", `predict-title-${lens}`);
    const title = element("h2", "predict-title", "predict.title");
    title.id = `predict-title-${lens}`;
    const task = element("p", "predict-task");
    task.hidden = true;
    const hint = element("p", "predict-hint", "predict.hint");

    // The predicted arrow: focused, the arrow keys move its tip.
    const arrow = element("button", "predict-arrow");
    arrow.type = "button";
    arrow.innerHTML = arrowGlyph;
    arrow.append(element("span", "", "predict.arrow"));
    const arrowHelp = element("span", "hidden-text", "predict.arrow.description");
    arrowHelp.id = `predict-arrow-help-${lens}`;
    arrow.setAttribute("aria-describedby", arrowHelp.id);
    arrow.addEventListener("keydown", (e) => {
      /** @type {Record<string, [number, number]>} */
      const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      if (!(e.key in moves) || e.altKey || e.metaKey || e.shiftKey) return;
      e.preventDefault();
      e.stopPropagation();
      const d = e.ctrlKey ? fineStep : step;
      page.apply(core.predictNudge(lens, moves[e.key][0] * d, moves[e.key][1] * d));
    });

    const words = element("div", "predict-words");
    const radios = /** @type {Record<WordGroup, HTMLInputElement[]>} */ ({});
    for (const [key, label] of groups) {
      const group = element("div", "predict-group");
      group.setAttribute("role", "radiogroup");
      const caption = element("span", "predict-caption", label);
      caption.id = `predict-${lens}-${key}`;
      group.setAttribute("aria-labelledby", caption.id);
      group.append(caption);
      radios[key] = choices[key].map((caption, i) => {
        const radio = choice(group, "radio", caption, { name: `predict-${lens}-${key}`,
                                                     value: String(i + 1),
                                                     className: "predict-choice" });
        radio.addEventListener("change", () => picked(bench));
        return radio;
      });
      words.append(group);
    }
    const actions = element("div", "predict-actions");
    // "obraz neexistuje" on the row of "Ukázat": a row less, more room for the picture below.
    const none = choice(actions, "checkbox", "panel.noImage",
                        { className: "predict-choice predict-none" });
    none.addEventListener("change", () => picked(bench));

    const show = button("predict.show", () => showPrediction(bench));
    const showHelp = element("span", "hidden-text", "predict.show.description");
    showHelp.id = `predict-show-help-${lens}`;
    show.setAttribute("aria-describedby", showHelp.id);
    const next = button("challenge.next", () => toTask(core.nextTask()));
    const again = button("challenge.again", () => toTask(core.againSeries()));
    const stop = button("challenge.stop", stopSeries);
    actions.append(show, next, again, stop);
    const line = element("p", "predict-feedback");
    line.setAttribute("aria-live", "polite");
    panel.append(title, task, hint, arrow, arrowHelp, words, actions, showHelp, line);
    panel.addEventListener("keydown", (e) => tabKeys(bench, e));
    windows[lens].append(panel);
    return { panel, task, arrow, radios, none, show, next, again, stop, line };
  }

  const panels = benches.map(makePanel);

  /**
   * The words picked, sent to the lesson.
   * @param {Bench} bench
   */
  function picked(bench) {
    const p = panels[bench.lens];
    const value = (/** @type {WordGroup} */ key) => {
      const r = p.radios[key].find((radio) => radio.checked);
      return r ? Number(r.value) : 0;
    };
    page.apply(core.predictPick(bench.lens, {
      size: value("size"), orientation: value("orientation"), reality: value("reality"),
      none: p.none.checked }));
  }

  /**
   * The panel as the lesson has the bench's prediction and the series; whether it was shown or
   * hidden by that.
   * @param {Bench} bench
   */
  function update(bench) {
    const p = panels[bench.lens];
    const v = viewOf(bench);
    const toggled = p.panel.hidden === v.on;
    p.panel.hidden = !v.on;
    // The arrow is in the window's tab order while there is a panel.
    const order = bench.order;
    if (v.on && !order.includes(p.arrow)) order.push(p.arrow);
    if (!v.on && order.includes(p.arrow)) order.splice(order.indexOf(p.arrow), 1);
    if (!v.on) return toggled;
    for (const [key] of groups)
      p.radios[key].forEach((r, i) => {
        r.checked = v[key] === i + 1;
        r.disabled = v.none || !v.picking;
      });
    p.none.checked = v.none;
    p.none.disabled = !v.picking;
    p.show.disabled = !v.picking;
    // Written only when it changes: the line is read out each time.
    const line = [v.feedback, v.result].filter(Boolean).join(" ");
    if (p.line.textContent !== line) p.line.textContent = line;
    // The series, where this panel shows its task; at its end, the series alone.
    p.task.hidden = !v.seriesLine;
    p.task.textContent = v.result ? v.seriesLine : v.taskLine + " · " + v.seriesLine;
    p.next.hidden = !v.next;
    p.again.hidden = !v.again;
    p.stop.hidden = !v.stop;
    p.show.hidden = v.again;
    return toggled;
  }

  /** @param {Bench} bench */
  function showPrediction(bench) {
    const p = panels[bench.lens];
    page.apply(core.predictShow(bench.lens));
    // "Ukázat" is disabled now: the focus goes on, to the series' next step or the arrow.
    ([p.next, p.again].find((b) => !b.hidden) || p.arrow).focus({ preventScroll: true });
  }

  // The arrow of the series' task, focused once the lesson has gone to it.
  function focusTask() {
    const b = benches.find((bench) => viewOf(bench).taskLine);
    if (b) panels[b.lens].arrow.focus({ preventScroll: true });
  }

  /** @param {Notice} n a series' new task */
  function toTask(n) {
    page.apply(n);
    focusTask();
  }

  function stopSeries() {
    page.apply(core.stopSeries());
    page.benches[page.open].controls.BitBtn1.focus({ preventScroll: true });
  }

  /**
   * Tab walks the panel and then the window's controls, round, as the window's own Tab does.
   * @param {Bench} bench
   * @param {KeyboardEvent} e
   */
  function tabKeys(bench, e) {
    if (e.key !== "Tab" || e.ctrlKey || e.altKey || e.metaKey) return;
    const p = panels[bench.lens];
    const visible = (/** @type {HTMLInputElement | HTMLButtonElement} */ el) =>
      !el.disabled && !el.hidden && el.getClientRects().length > 0;
    /** @type {(HTMLInputElement | HTMLButtonElement)[]} */
    const mine = [p.arrow];
    for (const [key] of groups) {
      const live = p.radios[key].filter(visible);
      const one = live.find((r) => r.checked) || live[0];
      if (one) mine.push(one);
    }
    mine.push(p.none, p.show, p.next, p.again, p.stop);
    const list = mine.filter(visible);
    const others = bench.order.filter((el) => el !== p.arrow && !el.disabled);
    const i = list.indexOf(/** @type {HTMLButtonElement} */ (document.activeElement));
    if (i < 0) return;
    e.preventDefault();
    e.stopPropagation();
    if (e.shiftKey) (i === 0 ? others[others.length - 1] : list[i - 1]).focus();
    else (i === list.length - 1 ? others[0] : list[i + 1]).focus();
  }

  // Keys on a bar that is locked during a series move nothing.
  const moves = (/** @type {KeyboardEvent} */ e, /** @type {string[]} */ keys) =>
    keys.includes(e.key) && !e.ctrlKey && !e.altKey && !e.metaKey;
  for (const b of benches)
    b.client.addEventListener("keydown", (e) => {
      const moving = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp", "PageDown",
                      "Home", "End"];
      if (/** @type {Element} */ (e.target).classList.contains("locked") && moves(e, moving)) {
        e.preventDefault();
        e.stopPropagation();
      }
    }, true);

  // The panels follow the lesson; fitted again when one shows or hides, or the series goes to
  // another bench. A picture or controls alone change nothing in them (a scene that changes
  // under a prediction restarts it).
  page.onNotice((n) => {
    if (!(n.prediction || n.series || n.aids || n.language || n.open || n.enabled)) return;
    const toggled = benches.map(update).some(Boolean);
    if (toggled || n.open) page.fit();
  });

  // Where fitting put the panels: beside each window, or below it.
  page.setSide(() => {
    if (!benches.some(isOn)) return null;
    return { width: sideWidth, height: (w) => heightAt(w) };
  });
  /**
   * Below the window the panel takes fewer rows ("narrow"): its heading is left out (it still
   * names the panel) and "obraz neexistuje" stands beside "Ukázat", for more picture.
   * @param {number} width
   */
  function heightAt(width) {
    const p = panels[page.open].panel;
    const wasNarrow = p.classList.contains("narrow");
    p.classList.add("narrow");
    const keep = { hidden: p.hidden, width: p.style.width, maxHeight: p.style.maxHeight,
                   visibility: p.style.visibility };
    p.hidden = false;
    Object.assign(p.style, { width: width + "px", maxHeight: "none", visibility: "hidden" });
    const h = Math.ceil(p.getBoundingClientRect().height);
    p.classList.toggle("narrow", wasNarrow);
    p.hidden = keep.hidden;
    Object.assign(p.style, { width: keep.width, maxHeight: keep.maxHeight,
                             visibility: keep.visibility });
    return h;
  }
  page.onLayout(() => {
    const box = page.layout && page.layout.side;
    for (const { panel } of panels) {
      if (!box) continue;
      panel.classList.toggle("narrow", box.top > 0);
      Object.assign(panel.style, {
        left: `calc(${box.left}px - var(--border))`, top: `calc(${box.top}px - var(--border))`,
        width: box.width + "px", maxHeight: box.maxHeight + "px" });
    }
  });

  // A lesson's link may go on with a series.
  page.onStarted(focusTask);

  // The picture's drag asks here first: the predicted arrow's tip within reach is taken before
  // anything else; while the image is hidden, a press on nothing puts the tip there.
  return {
    reaches: (/** @type {Bench} */ bench, /** @type {Point} */ p, /** @type {number} */ reach) =>
      core.predictGrab(bench.lens, p.x, p.y, reach),
    tip: (/** @type {Bench} */ bench) => viewOf(bench).tip,
    placesTip: (/** @type {Bench} */ bench) => viewOf(bench).picking,
    moveTip: (/** @type {Bench} */ bench, /** @type {Point} */ p) =>
      page.apply(core.predictMoveTip(bench.lens, p.x, p.y)),
    // During a series the task's scene stays as it is.
    locked: () => !core.state().bars,
    /**
     * After the menu's item the lesson did: the focus to the arrow of a prediction begun or a
     * series' task, or back to the window's menu button or "Konec" (a series ended) when the
     * prediction ends. The fitting for a panel closes the menu.
     * @param {Bench} bench
     * @param {string} action
     * @param {boolean} series whether one was under way before
     */
    chosen: (bench, action, series) => {
      if (action === "challenge") return focusTask();
      if (action !== "predict") return;
      /** @type {HTMLElement} */ (isOn(bench) ? panels[bench.lens].arrow
        : series ? benches[page.open].controls.BitBtn1
          : windows[bench.lens].querySelector(".menu-button")).focus({ preventScroll: true });
    },
  };
}
