// The page's language. The menu's "Jazyk" lists the languages, each in its own words; choosing
// one opens the page again in it, from the link of the open bench with that language, and with
// the other bench's scene kept over the reload: both scenes, the aids and the zoom stay.
pageParts.push((page) => {
  const { current, chosen, languages } = page.json("vw_languages");

  function choose(code) {
    if (chosen && code === current) return;
    const open = page.open, other = page.benches[1 - open];
    const link = page.core.ccall("vw_languageLink", "string", ["number", "number", "string"],
                                 [open, page.linkZoom, code]);
    page.reopen(link, other.started ? { otherScene: page.text("vw_link", other.lens, 0) } : null);
  }

  page.languages = {
    items: () => languages.map(({ code, name }) => ({
      text: name,
      lang: code,
      radio: true,
      checked: () => code === current,
      act: () => choose(code),
    })),
  };
});
