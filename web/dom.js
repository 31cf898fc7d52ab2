// Small helpers for the page's elements and its own dialogs.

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
