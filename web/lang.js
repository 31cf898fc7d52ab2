// The page's language: the one a link asks for, chosen before the page shows any text; then each
// one chosen from the menu's "Jazyk", which the lesson takes. Every text the page has put in by
// its key, the windows' captions and what a screen reader says of them, the panels, the menu and
// the pictures are then in it, in place: the lesson (the scenes, aids, prediction, series) and
// the zoom stay as they are.
import { retext, useWords } from "./dom.js";
/** @import { Core } from "./core.js" */
/** @import { Page } from "./page.js" */

/**
 * The link's language, chosen before any text is shown, and the page's own texts in it. Without
 * one (or with a link the page refuses) the page speaks Czech, with the decimal separator of the
 * browser's locale ("." when it cannot be read); a chosen language has its own.
 * @param {Core} core
 */
export function startLanguage(core) {
  useWords(core.word);
  const chosen = core.chooseLinkLanguage(location.hash.slice(1));
  document.documentElement.lang = core.state().language;
  retext();
  if (chosen) return;
  let separator = ".";
  try {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === "decimal");
    if (part && part.value) separator = part.value;
  } catch { /* the point, then */ }
  core.setSeparator(separator);
}

/** @param {Page} page */
export function setUpLanguages(page) {
  page.onNotice((n) => {
    if (!n.language) return;
    document.documentElement.lang = page.core.state().language;
    retext();
    page.showTexts();
    // A line the core made was said in the language before: gone.
    if (!page.status.dataset.text) page.status.textContent = "";
    // Other words, other sizes: the panel's height, the status line's.
    page.fit();
  });
}
