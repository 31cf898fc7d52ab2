// The teaching aids, one setting of both benches, as the menu's "Pomůcky" sets them; and a scene
// typed as a textbook gives it (a, f, y), set through the scroll bars as a user sets them.
import { dialogKeys, focusBack } from "./dom.js";
/** @import { TypedScene } from "./core.js" */
/** @import { Bench, Page } from "./page.js" */
/** @import { MenuItem } from "./menu.js" */

/** @param {Page} page */
export function setUpAids(page) {
  const { core, benches } = page;
  const { word } = core;

  // Where that changes anything, both benches' pictures are redrawn by the core and shown the
  // page's one way.
  const setAids = (/** @type {number} */ mask) => {
    if (!core.setAids(mask)) return;
    for (const b of benches) if (b.started) page.repaint(b);
  };

  // The menu's items, one per aid, in the core's order.
  const names = core.aidNames();
  /** @returns {MenuItem[]} */
  const items = () => names.map((name, i) => ({
    text: word("menu.aid." + name),
    checked: () => (core.aids() & (1 << i)) !== 0,
    act: () => setAids(core.aids() ^ (1 << i)),
  }));

  // The dialog: a, f and y, their unit, the line saying what will be set (or what is wrong),
  // and its buttons.
  const dialog = document.createElement("dialog");
  dialog.className = "typed";
  dialog.setAttribute("role", "dialog");
  dialog.setAttribute("aria-modal", "true");
  dialog.setAttribute("aria-labelledby", "typed-title");
  const title = document.createElement("div");
  title.className = "typed-title";
  title.id = "typed-title";
  title.textContent = word("typed.title");
  const body = document.createElement("div");
  body.className = "typed-body";
  const grid = document.createElement("div");
  grid.className = "typed-fields";
  const fields = ["a", "f", "y"].map((key) => {
    const label = document.createElement("label");
    const input = document.createElement("input");
    input.id = label.htmlFor = "typed-" + key;
    label.textContent = word("typed." + key);
    input.type = "text";
    input.inputMode = "decimal";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.maxLength = 32;
    input.setAttribute("aria-describedby", "typed-line");
    grid.append(label, input);
    return input;
  });
  const units = document.createElement("div");
  units.className = "typed-units";
  units.setAttribute("role", "radiogroup");
  units.setAttribute("aria-label", word("typed.unit"));
  const [cmRadio, pxRadio] = ["cm", "px"].map((unit) => {
    const label = document.createElement("label");
    const radio = document.createElement("input");
    radio.type = "radio";
    radio.name = "typed-unit";
    radio.value = unit;
    label.append(radio, word("typed." + unit));
    units.append(label);
    return radio;
  });
  const line = document.createElement("p");
  line.className = "typed-line";
  line.id = "typed-line";
  line.setAttribute("aria-live", "polite");
  const buttons = document.createElement("div");
  buttons.className = "typed-buttons";
  const [ok, cancel] = ["typed.ok", "typed.cancel"].map((key) => {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = word(key);
    buttons.append(button);
    return button;
  });
  body.append(grid, units, line, buttons);
  dialog.append(title, body);
  document.body.append(dialog);

  // The bench the dialog sets, the element the focus goes back to, and what the core made of
  // the fields last.
  /** @type {Bench | null} */
  let bench = null;
  /** @type {Element | null} */
  let returnTo = null;
  /** @type {TypedScene | null} */
  let typed = null;

  const update = () => {
    const now = core.typedScene(/** @type {Bench} */ (bench).lens, fields.map((f) => f.value),
                                cmRadio.checked);
    typed = now;
    line.textContent = now.error || now.nearest;
    line.classList.toggle("error", !!now.error);
    ok.disabled = !!now.error;
    fields.forEach((f, i) => f.setAttribute("aria-invalid", String(i === now.field)));
    return now;
  };

  // Another unit shows the same scene in it, when the fields hold one.
  const unitChanged = () => {
    const values = typed && typed[cmRadio.checked ? "cm" : "px"];
    if (values) fields.forEach((f, i) => { f.value = values[i]; });
    update();
  };

  /** @param {Bench} on */
  function open(on) {
    bench = on;
    returnTo = document.activeElement;
    cmRadio.checked = true;
    core.typedValues(on.lens, true).forEach((v, i) => { fields[i].value = v; });
    update();
    dialog.showModal();
    fields[0].focus();
    fields[0].select();
  }

  function close() {
    if (!dialog.open) return;
    dialog.close();
    bench = null;
    focusBack(returnTo);
  }

  // As a drag sets a scene, each bar running its handler.
  function apply() {
    const now = update();
    if (now.error || !now.bars) return;
    const b = /** @type {Bench} */ (bench);
    close();
    page.setBars(b, now.bars);
  }

  for (const f of fields) f.addEventListener("input", update);
  for (const r of [cmRadio, pxRadio]) r.addEventListener("change", unitChanged);
  ok.addEventListener("click", apply);
  cancel.addEventListener("click", close);
  // Esc is the browser's cancel too: the dialog closes one way, the focus going back.
  dialogKeys(dialog, close, apply, (el) => el.tagName === "INPUT");

  return { items, typeScene: open };
}
