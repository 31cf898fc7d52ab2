// The page's language. The menu's "Jazyk" lists the languages, each in its own words; choosing
// one opens the page again in it, from the link of the open bench with that language, and with
// the other bench's scene kept over the reload: both scenes, the aids and the zoom stay.
/** @import { Page } from "./page.js" */

/** @param {Page} page */
export function setUpLanguages(page) {
  const { core } = page;
  const { current, chosen } = core.languages();

  /** @param {string} code */
  function choose(code) {
    if (chosen && code === current) return;
    const state = core.state(), other = 1 - state.open;
    const link = core.languageLink(page.linkZoom, code);
    page.reopen(link, state.benches[other].drawn ? { otherScene: core.benchLink(other) } : null);
  }
  return { choose };
}
