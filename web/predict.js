// Predicting the image: "Předpověď" hides what gives the image away on a bench, and a panel
// beside its window takes the pupil's prediction (the grey arrow, moved by keys here or dragged
// in the picture, and three words) until "Ukázat" shows the construction and says how close it
// was. "Procvičování" asks for five predictions in a row, from a seed a link can share. What is
// right, and every word about it, is the core's.
import { choice, element } from "./dom.js";
/** @import { Bars, Series } from "./core.js" */
/** @import { Bench, Page } from "./page.js" */
/** @import { MenuItem } from "./menu.js" */
/** @import { Point } from "./drag.js" */

/**
 * What the picture's drag and the menu ask of predictions.
 * @typedef {ReturnType<typeof setUpPredict>} Predict
 */

/** @typedef {"size" | "orientation" | "reality"} WordGroup */

const arrowGlyph = '<svg width="12" height="18" viewBox="0 0 12 18" aria-hidden="true">' +
  '<path d="M6 17V2M1 7L6 2L11 7" fill="none" stroke="#808080" stroke-width="2.5"/></svg>';

const randomSeed = () => crypto.getRandomValues(new Uint32Array(1))[0];

/**
 * @param {Page} page
 * @param {{ open: (bench: Bench) => void }} worksheet its dialog, which the menu's items open
 */
export function setUpPredict(page, worksheet) {
  const { core, benches } = page;
  const { word } = core;
  const windows = page.windows;
  const [step, fineStep] = core.predictSteps();
  const choices = core.predictWords();
  /** @type {[WordGroup, string][]} */
  const groups = [["size", "predict.size"], ["orientation", "predict.orientation"],
                  ["reality", "predict.reality"]];
  const boxes = ["CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"];
  const bars = ["ScrollBar1", "ScrollBar2", "ScrollBar3"];
  // The panel's width beside the window; below it, it is as wide as the window.
  const sideWidth = 250;

  const stateOf = (/** @type {Bench} */ bench) => core.prediction(bench.lens);
  const isOn = (/** @type {Bench} */ bench) => stateOf(bench).on;
  // The practice series under way (the core's), or null.
  /** @type {Series | null} */
  let series = null;

  /**
   * @param {string} text
   * @param {() => void} act
   */
  function button(text, act) {
    const b = element("button", "predict-button", text);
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
    const title = element("h2", "predict-title", word("predict.title"));
    title.id = `predict-title-${lens}`;
    const task = element("p", "predict-task");
    task.hidden = true;
    const hint = element("p", "predict-hint", word("predict.hint"));

    // The predicted arrow: focused, the arrow keys move its tip.
    const arrow = element("button", "predict-arrow");
    arrow.type = "button";
    arrow.innerHTML = arrowGlyph;
    arrow.append(word("predict.arrow"));
    const arrowHelp = element("span", "hidden-text", word("predict.arrow.description"));
    arrowHelp.id = `predict-arrow-help-${lens}`;
    arrow.setAttribute("aria-describedby", arrowHelp.id);
    arrow.addEventListener("keydown", (e) => {
      /** @type {Record<string, [number, number]>} */
      const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      if (!(e.key in moves) || e.altKey || e.metaKey || e.shiftKey) return;
      e.preventDefault();
      e.stopPropagation();
      const d = e.ctrlKey ? fineStep : step;
      core.predictNudge(lens, moves[e.key][0] * d, moves[e.key][1] * d);
      page.repaint(bench);
    });

    const words = element("div", "predict-words");
    const radios = /** @type {Record<WordGroup, HTMLInputElement[]>} */ ({});
    for (const [key, label] of groups) {
      const group = element("div", "predict-group");
      group.setAttribute("role", "radiogroup");
      const caption = element("span", "predict-caption", word(label));
      caption.id = `predict-${lens}-${key}`;
      group.setAttribute("aria-labelledby", caption.id);
      group.append(caption);
      radios[key] = choices[key].map((text, i) => {
        const radio = choice(group, "radio", text, { name: `predict-${lens}-${key}`,
                                                     value: String(i + 1),
                                                     className: "predict-choice" });
        radio.addEventListener("change", () => picked(bench));
        return radio;
      });
      words.append(group);
    }
    const actions = element("div", "predict-actions");
    // "obraz neexistuje" on the row of "Ukázat": a row less, more room for the picture below.
    const none = choice(actions, "checkbox", word("panel.noImage"),
                        { className: "predict-choice predict-none" });
    none.addEventListener("change", () => picked(bench));

    const show = button(word("predict.show"), () => showPrediction(bench));
    const showHelp = element("span", "hidden-text", word("predict.show.description"));
    showHelp.id = `predict-show-help-${lens}`;
    show.setAttribute("aria-describedby", showHelp.id);
    const next = button(word("challenge.next"), nextTask);
    const again = button(word("challenge.again"), () => startSeries(core.challengeNextSeed()));
    const stop = button(word("challenge.stop"), stopSeries);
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
   * The words picked, as the core keeps them.
   * @param {Bench} bench
   */
  function picked(bench) {
    const p = panels[bench.lens];
    const value = (/** @type {WordGroup} */ key) => {
      const r = p.radios[key].find((radio) => radio.checked);
      return r ? Number(r.value) : 0;
    };
    core.predictPick(bench.lens, { size: value("size"), orientation: value("orientation"),
                                   reality: value("reality"), none: p.none.checked });
    update(bench);
  }

  /**
   * The panel as the core's prediction and the series stand.
   * @param {Bench} bench
   */
  function update(bench) {
    const p = panels[bench.lens];
    const s = stateOf(bench);
    const wasShown = !p.panel.hidden;
    p.panel.hidden = !s.on;
    if (wasShown !== s.on) page.fit();
    if (!s.on) return;
    for (const [key] of groups) p.radios[key].forEach((r, i) => { r.checked = s[key] === i + 1; });
    p.none.checked = s.none;
    for (const [key] of groups) p.radios[key].forEach((r) => { r.disabled = s.none || s.shown; });
    p.none.disabled = s.shown;
    p.show.disabled = s.shown;
    // A new scene is a new prediction: nothing said about the last one.
    if (!s.shown) p.line.textContent = "";
    // The series, where this panel shows it.
    const shown = series && (series.over || series.lens === bench.lens) ? series : null;
    p.task.hidden = !shown;
    if (shown) p.task.textContent = (shown.over ? "" : shown.taskLine + " · ") + shown.seriesLine;
    p.next.hidden = !shown || shown.over || !shown.answered;
    p.stop.hidden = !shown;
    p.again.hidden = !shown || !shown.over;
    p.show.hidden = !!shown && shown.over;
  }

  /** @param {Bench} bench */
  function showPrediction(bench) {
    const p = panels[bench.lens];
    const verdict = core.predictShow(bench.lens);
    if (verdict.line === undefined) return;
    let line = verdict.line;
    if (series && !series.over && series.lens === bench.lens) {
      core.challengeRecord(Boolean(verdict.right));
      line += " " + word(verdict.right ? "challenge.taskRight" : "challenge.taskWrong");
      series = core.challenge();
      // After the last task the series is over: its score instead of another task.
      if (series.index === series.count - 1) {
        series = core.challengeAdvance();
        line += " " + series.result;
      }
    }
    page.repaint(bench);
    p.line.textContent = line;
    update(bench);
    // "Ukázat" is disabled now: the focus goes on, to the series' next step or the arrow.
    ([p.next, p.again].find((b) => !b.hidden) || p.arrow).focus({ preventScroll: true });
  }

  // Prediction mode on a bench, on or off; its boxes are disabled while it is on (their ticks
  // kept), and its bars too during a series.
  /**
   * @param {Bench} bench
   * @param {boolean} on
   */
  function setMode(bench, on) {
    core.predict(bench.lens, on);
    for (const name of boxes) bench.boxes[name].disabled = on;
    if (bench.started || bench.lens === page.open) page.repaint(bench);
    else update(bench);
    const order = bench.order, arrow = panels[bench.lens].arrow;
    if (on && !order.includes(arrow)) order.push(arrow);
    if (!on && order.includes(arrow)) order.splice(order.indexOf(arrow), 1);
  }

  /** @param {boolean} locked */
  function lockBars(locked) {
    for (const b of benches)
      for (const name of bars) {
        const bar = b.controls[name];
        bar.classList.toggle("locked", locked);
        if (locked) bar.setAttribute("aria-disabled", "true");
        else bar.removeAttribute("aria-disabled");
      }
  }

  /** @param {number} seed */
  function startSeries(seed) {
    series = core.challengeStart(seed);
    lockBars(true);
    goToTask();
  }

  // The series' task on its bench: the diverging one opened as "Rozptylka" opens it, closed as
  // "Spojka" closes it; the scene set through the bars, as a drag sets it.
  function goToTask() {
    const task = /** @type {Series & { lens: number, bars: Bars }} */ (series);
    const b = benches[task.lens];
    if (task.lens === 1 && page.open !== 1) page.openDiverging();
    if (task.lens === 0 && page.open === 1) page.closeDiverging();
    setMode(b, true);
    page.setBars(b, task.bars);
    for (const other of benches) update(other);
    page.fit();
    panels[b.lens].arrow.focus({ preventScroll: true });
  }

  function nextTask() {
    series = core.challengeAdvance();
    if (series.over) return benches.forEach(update);
    goToTask();
  }

  function stopSeries() {
    core.challengeStop();
    series = null;
    lockBars(false);
    for (const b of benches) if (isOn(b)) setMode(b, false);
    page.fit();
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

  page.onRepaint(update);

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

  // A lesson's link may start a series (`challenge=SEED`).
  page.onStarted((opened) => {
    if (opened && opened.challenge !== undefined) startSeries(opened.challenge);
  });

  // The picture's drag asks here first: the predicted arrow's tip within reach is taken before
  // anything else; while the image is hidden, a press on nothing puts the tip there.
  return {
    reaches: (/** @type {Bench} */ bench, /** @type {Point} */ p, /** @type {number} */ reach) =>
      core.predictGrab(bench.lens, p.x, p.y, reach),
    tip: (/** @type {Bench} */ bench) => stateOf(bench).tip,
    placesTip: (/** @type {Bench} */ bench) => {
      const s = stateOf(bench);
      return s.on && !s.shown;
    },
    moveTip: (/** @type {Bench} */ bench, /** @type {Point} */ p) => {
      core.predictMoveTip(bench.lens, p.x, p.y);
      page.repaint(bench);
    },
    // During a series the task's scene stays as it is.
    locked: () => series !== null,
    /**
     * The menu's items, after "Jazyk".
     * @param {Bench} bench
     * @returns {MenuItem[]}
     */
    items: (bench) => [
      { text: word("menu.predict"), checked: () => isOn(bench),
        act: () => {
          if (series && isOn(bench)) return stopSeries();
          const on = !isOn(bench);
          setMode(bench, on);
          // The fitting for the panel closes the menu: the focus goes to the arrow, or back
          // to the window's menu button.
          /** @type {HTMLElement} */ (on ? panels[bench.lens].arrow
            : windows[bench.lens].querySelector(".menu-button")).focus({ preventScroll: true });
        } },
      { text: word("menu.challenge"), act: () => startSeries(randomSeed()) },
      { text: word("menu.worksheet"), act: () => worksheet.open(bench) },
    ],
  };
}
