// Small helpers for the page's elements and its own dialogs, and the texts they show: each by
// its key in the core's table, kept on its element so that another language puts its own there.

// The screen's device pixels per CSS px now.
export const devicePixels = () => window.devicePixelRatio || 1;

// The core's texts by key (the page sets it once, before any element is made).
let words = (/** @type {string} */ key) => key;
export const useWords = (/** @type {(key: string) => string} */ word) => { words = word; };

/**
 * An element's text, the key's in the page's language; an empty key for no text.
 * @template {HTMLElement} E
 * @param {E} el
 * @param {string} key
 * @returns {E}
 */
export function texted(el, key) {
  if (key) el.dataset.text = key;
  else delete el.dataset.text;
  el.textContent = key ? words(key) : "";
  return el;
}

/**
 * An element's name for a screen reader (aria-label), the key's in the page's language.
 * @param {HTMLElement} el
 * @param {string} key
 */
export function named(el, key) {
  el.dataset.textLabel = key;
  el.setAttribute("aria-label", words(key));
}

// Every text put in by its key, put in again in the page's language now.
export function retext() {
  for (const el of document.querySelectorAll("[data-text]"))
    texted(/** @type {HTMLElement} */ (el), /** @type {string} */ (
      /** @type {HTMLElement} */ (el).dataset.text));
  for (const el of document.querySelectorAll("[data-text-label]"))
    named(/** @type {HTMLElement} */ (el), /** @type {string} */ (
      /** @type {HTMLElement} */ (el).dataset.textLabel));
}

/**
 * An element of page.html, which is always there.
 * @param {string} id
 */
export function byId(id) {
  const el = document.getElementById(id);
  if (!el) throw new Error("no element #" + id);
  return el;
}

/**
 * A new element with its class and its text's key, where given.
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag
 * @param {string} [className]
 * @param {string} [key]
 * @returns {HTMLElementTagNameMap[K]}
 */
export function element(tag, className, key) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (key) texted(el, key);
  return el;
}

/**
 * A field with its label, put at the end of a dialog's grid.
 * @template {HTMLInputElement | HTMLSelectElement} E
 * @param {HTMLElement} grid
 * @param {string} id
 * @param {string} caption its key
 * @param {E} input
 */
export function labelled(grid, id, caption, input) {
  const label = texted(document.createElement("label"), caption);
  label.htmlFor = input.id = id;
  grid.append(label, input);
  return input;
}

/**
 * A text field of a dialog, for the user's words and numbers, with its label.
 * @param {HTMLElement} grid
 * @param {string} id
 * @param {string} caption its key
 * @param {number} maxLength
 */
export function textField(grid, id, caption, maxLength) {
  const input = document.createElement("input");
  input.type = "text";
  input.autocomplete = "off";
  input.spellcheck = false;
  input.maxLength = maxLength;
  return labelled(grid, id, caption, input);
}

/**
 * A radio button or check box with its caption, in a label put at the end of `parent`.
 * @param {HTMLElement} parent
 * @param {"radio" | "checkbox"} type
 * @param {string} caption its key
 * @param {{ name?: string, value?: string, className?: string }} [attributes]
 */
export function choice(parent, type, caption, { name, value, className } = {}) {
  const label = element("label", className);
  const input = document.createElement("input");
  input.type = type;
  if (name !== undefined) input.name = name;
  if (value !== undefined) input.value = value;
  label.append(input, element("span", "", caption));
  parent.append(label);
  return input;
}

/**
 * The frame of a dialog of the page's own (the typed scene's, the worksheet's), put at the end
 * of the page: its title, and in its body a grid for its fields, what `below` adds under it, the
 * line saying what is wrong, and its buttons.
 * @param {object} o
 * @param {string} o.className
 * @param {string} o.name the start of its ids: NAME-title, NAME-line
 * @param {string} o.title its key
 * @param {string[]} o.buttons their texts' keys
 * @param {HTMLElement[]} [o.below]
 */
export function dialogFrame({ className, name, title, buttons, below = [] }) {
  const dialog = element("dialog", className);
  dialog.setAttribute("aria-modal", "true");
  dialog.setAttribute("aria-labelledby", name + "-title");
  const heading = element("div", "typed-title", title);
  heading.id = name + "-title";
  const grid = element("div", "typed-fields");
  const line = element("p", "typed-line");
  line.id = name + "-line";
  line.setAttribute("aria-live", "polite");
  const row = element("div", "typed-buttons");
  const made = buttons.map((key) => {
    const button = element("button", "", key);
    button.type = "button";
    row.append(button);
    return button;
  });
  const body = element("div", "typed-body");
  body.append(grid, ...below, line, row);
  dialog.append(heading, body);
  document.body.append(dialog);
  return { dialog, grid, line, buttons: made };
}

/**
 * Whatever the focus was on before a dialog, given it back where it still can take it.
 * @param {Element | null} el
 */
export function focusBack(el) {
  if (el && el !== document.body && el.isConnected)
    /** @type {HTMLElement} */ (el).focus({ preventScroll: true });
}

/**
 * A dialog of the page's own parts: Esc and the browser's cancel close it, Enter in one of its
 * fields (`isField`) does what it is for, and Tab keeps the focus inside, round from its last
 * control to its first.
 * @param {HTMLDialogElement} dialog
 * @param {() => void} close
 * @param {() => void} submit
 * @param {(el: HTMLElement) => boolean} isField
 */
export function dialogKeys(dialog, close, submit, isField) {
  dialog.addEventListener("cancel", (e) => {
    e.preventDefault();
    close();
  });
  dialog.addEventListener("keydown", (e) => {
    e.stopPropagation();
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.key === "Escape") {
      e.preventDefault();
      close();
    } else if (e.key === "Enter" && isField(/** @type {HTMLElement} */ (e.target))) {
      e.preventDefault();
      submit();
    } else if (e.key === "Tab") {
      // Inputs, selects and buttons alike have `disabled` and `type`.
      const all = [.../** @type {NodeListOf<HTMLInputElement>} */ (
        dialog.querySelectorAll("input, select, button"))]
        .filter((el) => !el.disabled && (el.type !== "radio" || el.checked));
      const i = all.indexOf(/** @type {HTMLInputElement} */ (document.activeElement));
      const next = e.shiftKey ? (i <= 0 ? all.length - 1 : i - 1) : (i + 1) % all.length;
      e.preventDefault();
      all[next].focus();
      if (all[next].type === "text") all[next].select();
    }
  });
}
