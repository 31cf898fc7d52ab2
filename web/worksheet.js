// "Pracovní list…": a worksheet for paper, as the desktop's dialog sets it up (its title, a line
// for the pupil's name, how many tasks and where they come from, the seed of random ones). The
// core lays out its A4 pages; the page prints them, one SVG to a sheet.
import { dialogKeys, focusBack } from "./dom.js";
/** @import { Bench, Page } from "./page.js" */

/**
 * @param {Page} page
 * @returns {{ open: (bench: Bench) => void }}
 */
export function setUpWorksheet(page) {
  const { core } = page;
  const { word } = core;

  const dialog = document.createElement("dialog");
  dialog.className = "typed worksheet";
  dialog.setAttribute("aria-modal", "true");
  dialog.setAttribute("aria-labelledby", "worksheet-title");
  const heading = document.createElement("div");
  heading.className = "typed-title";
  heading.id = "worksheet-title";
  heading.textContent = word("worksheet.dialog");
  const body = document.createElement("div");
  body.className = "typed-body";
  const grid = document.createElement("div");
  grid.className = "typed-fields";

  /**
   * @template {HTMLElement & { id: string }} E
   * @param {string} id
   * @param {string} key
   * @param {E} input
   */
  const labelled = (id, key, input) => {
    const label = document.createElement("label");
    label.htmlFor = input.id = id;
    label.textContent = word(key);
    grid.append(label, input);
    return input;
  };
  /**
   * @param {string} id
   * @param {string} key
   * @param {number} size
   */
  const textField = (id, key, size) => {
    const input = document.createElement("input");
    input.type = "text";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.maxLength = size;
    return labelled(id, key, input);
  };

  const title = textField("worksheet-title-text", "worksheet.titleLabel", 120);
  const nameLabel = document.createElement("label");
  nameLabel.className = "worksheet-check";
  const nameLine = document.createElement("input");
  nameLine.type = "checkbox";
  nameLabel.append(nameLine, word("worksheet.nameLine"));
  grid.append(nameLabel);
  const count = document.createElement("select");
  const [minTasks, maxTasks] = core.sheetTasks();
  for (let n = minTasks; n <= maxTasks; ++n)
    count.append(new Option(String(n), String(n)));
  labelled("worksheet-count", "worksheet.count", count);

  const sourceCaption = document.createElement("span");
  sourceCaption.id = "worksheet-source";
  sourceCaption.textContent = word("worksheet.source");
  const sourceGroup = document.createElement("div");
  sourceGroup.className = "worksheet-sources";
  sourceGroup.setAttribute("role", "radiogroup");
  sourceGroup.setAttribute("aria-labelledby", sourceCaption.id);
  // In the core's order: the ready-made cases, the scene shown and random ones, random ones.
  const sources = ["worksheet.cases", "worksheet.current", "worksheet.random"].map((key, i) => {
    const label = document.createElement("label");
    const radio = document.createElement("input");
    radio.type = "radio";
    radio.name = "worksheet-source";
    radio.value = String(i);
    radio.addEventListener("change", update);
    label.append(radio, word(key));
    sourceGroup.append(label);
    return radio;
  });
  grid.append(sourceCaption, sourceGroup);
  const seed = textField("worksheet-seed", "worksheet.seed", 10);
  seed.inputMode = "numeric";
  seed.setAttribute("aria-describedby", "worksheet-line");
  seed.addEventListener("input", update);

  const line = document.createElement("p");
  line.className = "typed-line";
  line.id = "worksheet-line";
  line.setAttribute("aria-live", "polite");
  const buttons = document.createElement("div");
  buttons.className = "typed-buttons";
  const [print, cancel] = ["worksheet.print", "typed.cancel"].map((key) => {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = word(key);
    buttons.append(b);
    return b;
  });
  body.append(grid, line, buttons);
  dialog.append(heading, body);
  document.body.append(dialog);

  // The printed pages: filled for a worksheet's print only, emptied after it.
  const sheets = document.createElement("div");
  sheets.id = "worksheet-print";
  document.body.append(sheets);
  // A4 portrait without margins while a worksheet prints; the picture's print keeps its own.
  const pageStyle = document.createElement("style");
  pageStyle.textContent = "@page { size: A4 portrait; margin: 0 }";

  /** @type {Bench | null} */
  let bench = null;
  /** @type {Element | null} */
  let returnTo = null;

  const sourceNow = () =>
    Number(/** @type {HTMLInputElement} */ (sources.find((r) => r.checked)).value);
  // The seed, or -1 where the field holds none; the ready-made cases need none.
  const seedNow = () => core.parseSeed(seed.value.trim());

  function update() {
    const needsSeed = sourceNow() !== 0;
    seed.disabled = !needsSeed;
    const bad = needsSeed && seedNow() < 0;
    line.textContent = bad ? word("worksheet.badSeed") : "";
    line.classList.toggle("error", bad);
    seed.setAttribute("aria-invalid", String(bad));
    print.disabled = bad;
  }

  /** @param {Bench} on */
  function open(on) {
    bench = on;
    returnTo = document.activeElement;
    if (!title.value) title.value = word("worksheet.defaultTitle");
    if (!sources.some((r) => r.checked)) {
      sources[0].checked = true;
      nameLine.checked = true;
      count.value = "4";
    }
    // A new seed for each worksheet, kept where the teacher typed one.
    if (!seed.value) seed.value = String(crypto.getRandomValues(new Uint32Array(1))[0]);
    update();
    dialog.showModal();
    title.focus();
    title.select();
  }

  function close() {
    if (!dialog.open) return;
    dialog.close();
    focusBack(returnTo);
  }

  // The pages laid out by the core, as SVG, each its own sheet.
  function fill() {
    const pages = core.worksheet({
      title: title.value, nameLine: nameLine.checked, count: Number(count.value),
      source: sourceNow(), seed: Math.max(0, seedNow()),
      lens: /** @type {Bench} */ (bench).lens });
    sheets.replaceChildren(...pages.map((svg) => document.importNode(
      new DOMParser().parseFromString(svg, "image/svg+xml").documentElement, true)));
  }

  function printSheet() {
    update();
    if (print.disabled) return;
    fill();
    close();
    document.head.append(pageStyle);
    window.print();
  }

  // Once printed (or the print given up), the picture's print is the page's again.
  window.addEventListener("afterprint", () => {
    if (!pageStyle.isConnected) return;
    pageStyle.remove();
    sheets.replaceChildren();
  });

  print.addEventListener("click", printSheet);
  cancel.addEventListener("click", close);
  dialogKeys(dialog, close, printSheet,
             (el) => el instanceof HTMLInputElement && el.type === "text");

  return { open };
}
