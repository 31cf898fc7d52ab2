// "Pracovní list…": a worksheet for paper, as the desktop's dialog sets it up (its title, a line
// for the pupil's name, how many tasks and where they come from, the seed of random ones). The
// core lays out its A4 pages; the page prints them, one SVG to a sheet.
import {
  choice, dialogFrame, dialogKeys, element, focusBack, labelled, texted, textField,
} from "./dom.js";
/** @import { Bench, Page } from "./page.js" */

/**
 * @param {Page} page
 * @returns {{ open: (bench: Bench) => void }}
 */
export function setUpWorksheet(page) {
  const { core } = page;
  const { word } = core;

  const { dialog, grid, line, buttons: [print, cancel] } = dialogFrame({
    className: "typed worksheet", name: "worksheet", title: "worksheet.dialog",
    buttons: ["worksheet.print", "typed.cancel"] });
  const title = textField(grid, "worksheet-title-text", "worksheet.titleLabel", 120);
  const nameLine = choice(grid, "checkbox", "worksheet.nameLine",
                          { className: "worksheet-check" });
  const count = document.createElement("select");
  const [minTasks, maxTasks] = core.sheetTasks();
  for (let n = minTasks; n <= maxTasks; ++n)
    count.append(new Option(String(n), String(n)));
  labelled(grid, "worksheet-count", "worksheet.count", count);

  const sourceCaption = element("span", "", "worksheet.source");
  sourceCaption.id = "worksheet-source";
  const sourceGroup = element("div", "worksheet-sources");
  sourceGroup.setAttribute("role", "radiogroup");
  sourceGroup.setAttribute("aria-labelledby", sourceCaption.id);
  // In the core's order: the ready-made cases, the scene shown and random ones, random ones.
  const sources = ["worksheet.cases", "worksheet.current", "worksheet.random"].map((key, i) => {
    const radio = choice(sourceGroup, "radio", key,
                         { name: "worksheet-source", value: String(i) });
    radio.addEventListener("change", update);
    return radio;
  });
  grid.append(sourceCaption, sourceGroup);
  const seed = textField(grid, "worksheet-seed", "worksheet.seed", 10);
  seed.inputMode = "numeric";
  seed.setAttribute("aria-describedby", "worksheet-line");
  seed.addEventListener("input", update);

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
  // The title put in when the field was empty.
  let defaultTitle = "";

  const sourceNow = () =>
    Number(/** @type {HTMLInputElement} */ (sources.find((r) => r.checked)).value);
  // The seed, or -1 where the field holds none; the ready-made cases need none.
  const seedNow = () => core.parseSeed(seed.value.trim());

  function update() {
    const needsSeed = sourceNow() !== 0;
    seed.disabled = !needsSeed;
    const bad = needsSeed && seedNow() < 0;
    texted(line, bad ? "worksheet.badSeed" : "");
    line.classList.toggle("error", bad);
    seed.setAttribute("aria-invalid", String(bad));
    print.disabled = bad;
  }

  /** @param {Bench} on */
  function open(on) {
    bench = on;
    returnTo = document.activeElement;
    // The default title in the language now, unless the teacher has typed another.
    if (!title.value || title.value === defaultTitle) title.value = defaultTitle = word(
      "worksheet.defaultTitle");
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
