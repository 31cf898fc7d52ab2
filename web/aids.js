// A scene typed as a textbook gives it (a, f, y), set through the scroll bars as a user sets
// them: the menu's "Zadat scénu…". The teaching aids themselves are the lesson's, which its menu
// sets.
import { choice, dialogFrame, dialogKeys, element, focusBack, named, textField } from "./dom.js";
/** @import { TypedScene } from "./core.js" */
/** @import { Bench, Page } from "./page.js" */

/** @param {Page} page */
export function setUpAids(page) {
  const { core } = page;

  // The dialog: a, f and y, their unit, the line saying what will be set (or what is wrong),
  // and its buttons.
  const units = element("div", "typed-units");
  units.setAttribute("role", "radiogroup");
  named(units, "typed.unit");
  const { dialog, grid, line, buttons: [ok, cancel] } = dialogFrame({
    className: "typed", name: "typed", title: "typed.title",
    buttons: ["typed.ok", "typed.cancel"], below: [units] });
  dialog.setAttribute("role", "dialog");
  const fields = ["a", "f", "y"].map((key) => {
    const input = textField(grid, "typed-" + key, "typed." + key, 32);
    input.inputMode = "decimal";
    input.setAttribute("aria-describedby", "typed-line");
    return input;
  });
  const [cmRadio, pxRadio] = ["cm", "px"].map((unit) =>
    choice(units, "radio", "typed." + unit, { name: "typed-unit", value: unit }));

  // The bench the dialog sets, the element the focus goes back to, and what the core made of
  // the fields last.
  /** @type {Bench | null} */
  let bench = null;
  /** @type {Element | null} */
  let returnTo = null;
  /** @type {TypedScene | null} */
  let typed = null;
  // Values typed and not yet set, which leaving the page would lose.
  let edited = false;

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
    edited = false;
    dialog.showModal();
    fields[0].focus();
    fields[0].select();
  }

  function close() {
    if (!dialog.open) return;
    dialog.close();
    bench = null;
    edited = false;
    focusBack(returnTo);
  }

  // As a drag sets a scene, each bar running its handler.
  function apply() {
    const now = update();
    if (now.error || !now.bars) return;
    const b = /** @type {Bench} */ (bench);
    close();
    page.moveBars(b, now.bars);
  }

  for (const f of fields)
    f.addEventListener("input", () => {
      edited = true;
      update();
    });
  // Everything else is in the address: only typed values ask before the page is left.
  window.addEventListener("beforeunload", (e) => {
    if (!dialog.open || !edited) return;
    e.preventDefault();
    e.returnValue = "";
  });
  for (const r of [cmRadio, pxRadio]) r.addEventListener("change", unitChanged);
  ok.addEventListener("click", apply);
  cancel.addEventListener("click", close);
  // Esc is the browser's cancel too: the dialog closes one way, the focus going back.
  dialogKeys(dialog, close, apply, (el) => el.tagName === "INPUT");

  return { typeScene: open };
}
