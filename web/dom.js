// Small helpers for the page's elements and its own dialogs.

// The screen's device pixels per CSS px now.
export const devicePixels = () => window.devicePixelRatio || 1;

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
 * A new element with its class and text, where given.
 * @template {keyof HTMLElementTagNameMap} K
 * @param {K} tag
 * @param {string} [className]
 * @param {string} [text]
 * @returns {HTMLElementTagNameMap[K]}
 */
export function element(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text !== undefined) el.textContent = text;
  return el;
}

/**
 * A field with its label, put at the end of a dialog's grid.
 * @template {HTMLInputElement | HTMLSelectElement} E
 * @param {HTMLElement} grid
 * @param {string} id
 * @param {string} caption
 * @param {E} input
 */
export function labelled(grid, id, caption, input) {
  const label = document.createElement("label");
  label.htmlFor = input.id = id;
  label.textContent = caption;
  grid.append(label, input);
  return input;
}

/**
 * A text field of a dialog, for the user's words and numbers, with its label.
 * @param {HTMLElement} grid
 * @param {string} id
 * @param {string} caption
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
 * @param {string} text
 * @param {{ name?: string, value?: string, className?: string }} [attributes]
 */
export function choice(parent, type, text, { name, value, className } = {}) {
  const label = element("label", className);
  const input = document.createElement("input");
  input.type = type;
  if (name !== undefined) input.name = name;
  if (value !== undefined) input.value = value;
  label.append(input, text);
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
 * @param {string} o.title
 * @param {string[]} o.buttons their texts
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
  const made = buttons.map((text) => {
    const button = element("button", "", text);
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
