// The teaching aids, one setting of both benches, as the menu's "Pomůcky" sets them; and a scene
// typed as a textbook gives it (a, f, y), set through the scroll bars as a user sets them.
pageParts.push((page) => {
  const { core, benches, word } = page;

  const aidsNow = () => page.call("vw_aids");
  // Where that changes anything, both benches' pictures are redrawn by the core and shown the
  // page's one way.
  const setAids = (mask) => {
    if (!page.call("vw_setAids", mask)) return;
    for (const b of benches) if (b.started) page.repaint(b);
  };

  // The menu's items, one per aid, in the core's order.
  const names = page.json("vw_aidNames");
  page.aids = {
    items: () => names.map((name, i) => ({
      text: word("menu.aid." + name),
      checked: () => (aidsNow() & (1 << i)) !== 0,
      act: () => setAids(aidsNow() ^ (1 << i)),
    })),
  };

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
  let bench = null, returnTo = null, typed = null;

  // The fields' texts go on the heap: the module's stack is small and a field is the user's.
  const typedScene = () => {
    const texts = fields.map((f) => {
      const size = core.lengthBytesUTF8(f.value) + 1;
      const p = core._malloc(size);
      core.stringToUTF8(f.value, p, size);
      return p;
    });
    try {
      return page.json("vw_typedScene", bench.lens, ...texts, cmRadio.checked ? 1 : 0);
    } finally {
      texts.forEach((p) => core._free(p));
    }
  };

  const update = () => {
    typed = typedScene();
    line.textContent = typed.error || typed.nearest;
    line.classList.toggle("error", !!typed.error);
    ok.disabled = !!typed.error;
    fields.forEach((f, i) => f.setAttribute("aria-invalid", String(i === typed.field)));
  };

  // Another unit shows the same scene in it, when the fields hold one.
  const unitChanged = () => {
    const unit = cmRadio.checked ? "cm" : "px";
    if (typed && typed[unit]) fields.forEach((f, i) => { f.value = typed[unit][i]; });
    update();
  };

  function open(on) {
    bench = on;
    returnTo = document.activeElement;
    cmRadio.checked = true;
    page.json("vw_typedValues", bench.lens, 1).forEach((v, i) => { fields[i].value = v; });
    update();
    dialog.showModal();
    fields[0].focus();
    fields[0].select();
  }

  function close() {
    if (!dialog.open) return;
    dialog.close();
    bench = null;
    if (returnTo && returnTo !== document.body && returnTo.isConnected)
      returnTo.focus({ preventScroll: true });
  }

  // As a drag sets a scene: poloha, then velikost, then ohnisko, each bar running its handler.
  function apply() {
    update();
    if (typed.error) return;
    const b = bench;
    close();
    for (const i of [1, 0, 2]) b.controls["ScrollBar" + (i + 1)].setTo(typed.bars[i]);
  }

  for (const f of fields) f.addEventListener("input", update);
  for (const r of [cmRadio, pxRadio]) r.addEventListener("change", unitChanged);
  ok.addEventListener("click", apply);
  cancel.addEventListener("click", close);
  // Esc is the browser's cancel too: the dialog closes one way, the focus going back.
  page.dialogKeys(dialog, close, apply, (el) => el.tagName === "INPUT");

  page.typeScene = open;
});
