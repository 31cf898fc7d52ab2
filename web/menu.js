// The picture's menu, as on the desktop: from a button in each window's title strip, a right
// click or a long press on the picture, or the Menu key or Shift+F10 in the window. Its items
// are the lesson's, as it offers them now for the bench: those it does itself (ready-made cases,
// the start-up scene, the aids, a language, prediction, a series) go to it; the page does the
// others (the picture saved, copied and printed, scene files, a typed scene, the links to the
// lesson and to its series, full screen, a worksheet).
import { named, texted } from "./dom.js";
/** @import { Bench, Page } from "./page.js" */
/** @import { LessonItem, Notice } from "./core.js" */
/** @import { Predict } from "./predict.js" */

/**
 * An item of the menu; null in a list of them is a separator. One with a state to show is a
 * check box of the menu (`checked`), or one of a choice (`radio`).
 * @typedef {object} MenuItem
 * @property {string} text
 * @property {() => void} [act]
 * @property {boolean} [disabled]
 * @property {(MenuItem | null)[]} [sub]
 * @property {() => boolean} [checked]
 * @property {boolean} [radio]
 * @property {string} [lang] the language of its text
 */

/** @typedef {HTMLDivElement & { menuItem: MenuItem }} MenuRow */

const barsGlyph = '<svg width="16" height="14" viewBox="0 0 16 14" aria-hidden="true">' +
  '<path d="M1 2H15M1 7H15M1 12H15" stroke="currentColor" stroke-width="2"/></svg>';

/**
 * @param {Page} page
 * @param {object} parts the other parts the menu offers, the later ones as they will be
 * @param {{ typeScene: (bench: Bench) => void }} parts.aids
 * @param {() => Predict} parts.predict
 * @param {() => { open: (bench: Bench) => void }} parts.worksheet
 * @param {() => boolean} parts.grabbing whether a drag holds something
 */
export function setUpMenu(page, { aids, predict, worksheet, grabbing }) {
  const { core, benches } = page;
  const { word } = core;
  const windows = page.windows;
  const longPress = 500, pressSlack = 8, margin = 4;

  // The line under the window: one of the page's own by its key ("" for none), or one the core
  // has made.
  const say = (/** @type {string} */ key) => { texted(page.status, key); };
  const sayLine = (/** @type {string} */ line) => { texted(page.status, "").textContent = line; };

  /**
   * A file the browser saves, named as the desktop's save dialog suggests.
   * @param {Bench} bench
   * @param {Uint8Array<ArrayBuffer>} bytes
   * @param {string} suffix
   * @param {string} type
   */
  function download(bench, bytes, suffix, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement("a");
    a.href = url;
    a.download = core.fileName(bench.lens, suffix);
    a.hidden = true;
    windows[bench.lens].append(a);
    a.click();
    a.remove();
    // Late enough for any browser to have started the download.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A scene opened on its bench, which the lesson opens, as on the desktop: the line about the
  // last file is gone.
  /** @param {Notice} notice */
  function opened(notice) {
    say("");
    page.apply(notice);
  }

  /** @param {File} file */
  async function openFile(file) {
    const max = core.sceneMaxBytes();
    let data;
    try {
      // One byte more than a scene may have, so that the core says it is too big.
      data = new Uint8Array(await file.slice(0, max + 1).arrayBuffer());
    } catch {
      return sayLine(core.unreadable(file.name));
    }
    const reply = core.openScene(data, file.name);
    if (reply.status !== undefined) sayLine(reply.status);
    else opened(reply.notice);
  }

  /** @param {Bench} bench */
  async function copyPicture(bench) {
    const blob = new Blob([core.png(bench.lens)], { type: "image/png" });
    try {
      await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
      say("page.pictureCopied");
    } catch {
      say("page.noPictureClipboard");
    }
  }

  /**
   * A link of the lesson copied, without the zoom of this screen: the whole lesson, or the
   * series under way for a class (its seed alone).
   * @param {Bench} bench
   * @param {boolean} series
   */
  async function copyLink(bench, series) {
    const link = location.href.split("#")[0] + "#" + (series ? core.seriesLink(0) : core.link(0));
    const copied = series ? "page.seriesLinkCopied" : "page.linkCopied";
    try {
      await navigator.clipboard.writeText(link);
      return say(copied);
    } catch { /* the older way, below */ }
    // Where the clipboard's interface is refused (no secure context), a selected text copied.
    const area = document.createElement("textarea");
    area.value = link;
    area.className = "file-input";
    const focused = document.activeElement;
    windows[bench.lens].append(area);
    area.select();
    let done = false;
    try {
      done = document.execCommand("copy");
    } catch { /* not copied */ }
    area.remove();
    if (focused) /** @type {HTMLElement} */ (focused).focus();
    say(done ? copied : "page.noLinkClipboard");
  }

  // The printed page holds the open bench's picture only, as SVG drawn into the page itself, so
  // that it is there at once, whether the menu or the browser's own Print asks.
  const printPicture = document.createElement("div");
  printPicture.id = "print-picture";
  document.body.append(printPicture);
  const preparePrint = () => {
    const svg = new TextDecoder().decode(core.svg(page.open));
    const doc = new DOMParser().parseFromString(svg, "image/svg+xml");
    printPicture.replaceChildren(document.importNode(doc.documentElement, true));
  };
  window.addEventListener("beforeprint", preparePrint);

  function print() {
    preparePrint();
    window.print();
  }

  // WebKit's own names, where it has no others.
  const webkitDocument = /** @type {Document & { webkitFullscreenElement?: Element | null,
                                                 webkitExitFullscreen?: () => void }} */ (document);
  const fullScreenElement = () =>
    document.fullscreenElement || webkitDocument.webkitFullscreenElement;
  function fullScreen() {
    const root = /** @type {HTMLElement & { webkitRequestFullscreen?: () => void }} */ (
      document.documentElement);
    /** @type {(() => Promise<void> | void) | undefined} */
    const request = fullScreenElement()
      ? document.exitFullscreen || webkitDocument.webkitExitFullscreen
      : root.requestFullscreen || root.webkitRequestFullscreen;
    const refused = () => say("page.noFullScreen");
    if (!request) return refused();
    try {
      const done = request.call(fullScreenElement() ? document : root);
      if (done && done.catch) done.catch(refused);
    } catch {
      refused();
    }
  }

  const randomSeed = () => crypto.getRandomValues(new Uint32Array(1))[0];

  // What the page does itself, by the lesson's names of the items: the picture and the scene
  // leaving the page, scene files coming in, the dialogs, the links, full screen.
  /** @type {Record<string, (bench: Bench) => void>} */
  const pageDoes = {
    copyPicture,
    savePng: (bench) => download(bench, core.png(bench.lens), "png", "image/png"),
    saveSvg: (bench) => download(bench, core.svg(bench.lens), "svg", "image/svg+xml"),
    print,
    openScene: (bench) => fileInputs[bench.lens].click(),
    saveScene: (bench) => download(bench, core.sceneFile(bench.lens), "vireska",
                                   "application/octet-stream"),
    typeScene: (bench) => aids.typeScene(bench),
    copyLink: (bench) => copyLink(bench, false),
    copySeriesLink: (bench) => copyLink(bench, true),
    fullScreen,
    worksheet: (bench) => worksheet().open(bench),
  };

  /**
   * An item the lesson does itself; a new scene's leaves no line about the last file, and the
   * focus goes where the prediction's panel says.
   * @param {Bench} bench
   * @param {LessonItem} item
   */
  function lessonDoes(bench, item) {
    const series = core.state().series;
    const n = core.choose(bench.lens, item.action, item.arg, randomSeed());
    if (item.action === "readyCase" || item.action === "startupScene") opened(n);
    else page.apply(n);
    predict().chosen(bench, item.action, series);
  }

  /**
   * The bench's menu as the lesson has it now; a check box's state read afresh each time.
   * @param {Bench} bench
   * @returns {(MenuItem | null)[]}
   */
  function items(bench) {
    const list = () => core.menu(bench.lens, !!fullScreenElement());
    /**
     * @param {LessonItem | null} item
     * @param {number[]} at its place in the list and its submenu
     * @returns {MenuItem | null}
     */
    const made = (item, at) => item && {
      text: item.text, disabled: !item.enabled, radio: item.radio,
      lang: item.lang || undefined,
      checked: item.checkable ? () => {
        /** @type {LessonItem | null} */
        let now = null;
        for (const i of at) now = /** @type {LessonItem} */ ((now ? now.items : list())[i]);
        return /** @type {LessonItem} */ (now).checked;
      } : undefined,
      sub: item.items.length ? item.items.map((s, i) => made(s, [...at, i])) : undefined,
      act: () => (item.lesson ? lessonDoes(bench, item) : pageDoes[item.action](bench)),
    };
    return list().map((item, i) => made(item, [i]));
  }

  // The open menu: its bench, the element to give the focus back to, and the submenu.
  /**
   * @type {{ bench: Bench, menus: { root: HTMLElement, sub: HTMLElement },
   *          invoker: Element | null, button: HTMLElement, since: number } | null}
   */
  let shown = null;
  const supportsPopover = typeof HTMLElement.prototype.showPopover === "function";

  const menus = windows.map((win, lens) => {
    const root = makeMenu(win, `menu-${lens}`);
    const sub = makeMenu(win, `menu-${lens}-cases`);
    sub.classList.add("cases");
    return { root, sub };
  });

  /**
   * @param {HTMLElement} win
   * @param {string} id
   */
  function makeMenu(win, id) {
    const el = document.createElement("div");
    el.className = "menu";
    el.id = id;
    el.setAttribute("role", "menu");
    // In the top layer where the browser has one, above the modal bench and whatever a window's
    // own layout does to its children.
    if (supportsPopover) el.popover = "manual";
    el.hidden = true;
    el.addEventListener("keydown", menuKeys);
    el.addEventListener("contextmenu", (e) => e.preventDefault());
    win.append(el);
    return el;
  }

  const fileInputs = windows.map((win) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".vireska";
    input.className = "file-input";
    input.tabIndex = -1;
    input.setAttribute("aria-hidden", "true");
    input.addEventListener("change", () => {
      const file = input.files && input.files[0];
      input.value = "";
      if (file) openFile(file);
    });
    win.append(input);
    return input;
  });

  /**
   * @param {HTMLElement} el
   * @param {boolean} visible
   */
  function show(el, visible) {
    if (supportsPopover) {
      if (visible && !el.matches(":popover-open")) el.showPopover();
      if (!visible && el.matches(":popover-open")) el.hidePopover();
    }
    el.hidden = !visible;
  }

  /**
   * Places a menu at (x, y), or with its right edge at x, inside the visible part of the page.
   * @param {HTMLElement} el
   * @param {number} x
   * @param {number} y
   * @param {boolean} [fromRight]
   * @param {DOMRect} [beside] the item of a submenu
   */
  function place(el, x, y, fromRight, beside) {
    const vv = window.visualViewport;
    const left = vv ? vv.offsetLeft : 0, top = vv ? vv.offsetTop : 0;
    const width = vv ? vv.width : window.innerWidth, height = vv ? vv.height : window.innerHeight;
    Object.assign(el.style, { left: "0px", top: "0px", maxWidth: width - 2 * margin + "px",
                              maxHeight: height - 2 * margin + "px" });
    const r = el.getBoundingClientRect();
    if (fromRight) x -= r.width;
    // A submenu goes to the left of its item when there is no room on the right.
    if (beside && x + r.width > left + width - margin) x = beside.left - r.width;
    x = Math.max(left + margin, Math.min(x, left + width - margin - r.width));
    y = Math.max(top + margin, Math.min(y, top + height - margin - r.height));
    Object.assign(el.style, { left: x + "px", top: y + "px" });
  }

  /**
   * @param {HTMLElement} el
   * @param {(MenuItem | null)[]} list
   */
  function fill(el, list) {
    el.replaceChildren();
    for (const item of list) {
      const row = /** @type {MenuRow} */ (document.createElement("div"));
      if (!item) {
        row.setAttribute("role", "separator");
      } else {
        // An item with a state to show is a check box of the menu (an aid), or one of a choice
        // (a language).
        row.setAttribute("role", item.radio ? "menuitemradio"
                                 : item.checked ? "menuitemcheckbox" : "menuitem");
        if (item.checked) row.setAttribute("aria-checked", String(item.checked()));
        if (item.disabled) row.setAttribute("aria-disabled", "true");
        row.tabIndex = -1;
        row.textContent = item.text;
        // A language's name is read in that language.
        if (item.lang) row.lang = item.lang;
        row.menuItem = item;
        if (item.sub) {
          row.setAttribute("aria-haspopup", "menu");
          row.setAttribute("aria-expanded", "false");
        }
        row.addEventListener("click", () => activate(row));
        row.addEventListener("pointermove", (e) => {
          if (!shown || e.pointerType !== "mouse" || document.activeElement === row) return;
          row.focus();
          if (el !== shown.menus.sub) {
            if (item.sub && !item.disabled) openSub(row, false);
            else closeSub();
          }
        });
      }
      el.append(row);
    }
  }

  const rows = (/** @type {HTMLElement} */ el) =>
    [.../** @type {NodeListOf<MenuRow>} */ (el.querySelectorAll('[role^="menuitem"]'))];

  /**
   * Opens the bench's menu at a point of the page, or under its button.
   * @param {Bench} bench
   * @param {{ button: HTMLElement } | { x: number, y: number }} at
   * @param {boolean} [focusLast]
   */
  function openMenu(bench, at, focusLast) {
    closeMenu(false);
    const m = menus[bench.lens];
    const invoker = "button" in at ? at.button : document.activeElement;
    const button = buttons[bench.lens];
    shown = { bench, menus: m, invoker, button, since: performance.now() };
    fill(m.root, items(bench));
    m.root.setAttribute("aria-label", word("page.menu"));
    show(m.root, true);
    if ("button" in at) {
      const r = at.button.getBoundingClientRect();
      place(m.root, r.right, r.bottom, true);
    } else {
      place(m.root, at.x, at.y);
    }
    button.setAttribute("aria-expanded", "true");
    const all = rows(m.root);
    all[focusLast ? all.length - 1 : 0].focus({ preventScroll: true });
  }

  /**
   * @param {MenuRow} row
   * @param {boolean} focusFirst
   */
  function openSub(row, focusFirst) {
    if (!shown) return;
    const sub = shown.menus.sub;
    if (row.getAttribute("aria-expanded") === "true") {
      if (focusFirst) rows(sub)[0].focus();
      return;
    }
    fill(sub, row.menuItem.sub || []);
    sub.setAttribute("aria-label", row.menuItem.text);
    show(sub, true);
    const r = row.getBoundingClientRect();
    place(sub, r.right, r.top - 3, false, r);
    row.setAttribute("aria-expanded", "true");
    if (focusFirst) rows(sub)[0].focus();
  }

  /** @returns {HTMLElement | null} the item whose submenu it was */
  function closeSub() {
    if (!shown) return null;
    const parent = /** @type {HTMLElement | null} */ (
      shown.menus.root.querySelector('[aria-expanded="true"]'));
    if (parent) parent.setAttribute("aria-expanded", "false");
    show(shown.menus.sub, false);
    return parent;
  }

  /**
   * Closes the menu; the focus goes back where it was unless the user has put it elsewhere.
   * @param {boolean} giveBack
   */
  function closeMenu(giveBack) {
    if (!shown) return;
    closeSub();
    show(shown.menus.root, false);
    shown.button.setAttribute("aria-expanded", "false");
    const { invoker } = shown;
    shown = null;
    if (giveBack && invoker && invoker !== document.body && invoker.isConnected)
      /** @type {HTMLElement} */ (invoker).focus();
  }

  /** @param {MenuRow} row */
  function activate(row) {
    const item = row.menuItem;
    if (item.disabled) return;
    if (item.sub) return openSub(row, true);
    // A check box stays in the open menu, its new state shown, so that several can be set.
    if (item.checked && !item.radio) {
      if (item.act) item.act();
      return row.setAttribute("aria-checked", String(item.checked()));
    }
    closeMenu(true);
    if (item.act) item.act();
  }

  /** @param {KeyboardEvent} e */
  function menuKeys(e) {
    e.stopPropagation();
    if (!shown) return;
    const el = /** @type {HTMLElement} */ (e.currentTarget);
    const all = rows(el);
    const i = all.indexOf(/** @type {MenuRow} */ (document.activeElement));
    const row = all[i];
    const inSub = el === shown.menus.sub;
    const go = (/** @type {number} */ n) => all[(n + all.length) % all.length].focus();
    switch (e.key) {
    case "ArrowDown": go(i + 1); break;
    case "ArrowUp": go(i < 0 ? -1 : i - 1); break;
    case "Home": go(0); break;
    case "End": go(-1); break;
    case "ArrowRight":
      if (row && row.menuItem.sub && !row.menuItem.disabled) openSub(row, true);
      break;
    case "ArrowLeft":
      if (inSub) /** @type {HTMLElement} */ (closeSub()).focus();
      break;
    case "Escape":
      if (inSub) /** @type {HTMLElement} */ (closeSub()).focus();
      else closeMenu(true);
      break;
    case "Enter":
    case " ":
      if (row) activate(row);
      break;
    case "Tab":
      closeMenu(true);
      break;
    default:
      // Other keys do nothing while the menu is open, as in the desktop's menu; Alt alone too.
      if (e.key.length === 1 || e.key === "ContextMenu" || e.key === "F10") break;
      return;
    }
    e.preventDefault();
  }

  // A click or touch outside the menu closes it (the button's own click toggles it).
  document.addEventListener("pointerdown", (e) => {
    if (!shown) return;
    const { root, sub } = shown.menus;
    const target = /** @type {Node} */ (e.target);
    if (!root.contains(target) && !sub.contains(target) && !shown.button.contains(target))
      closeMenu(false);
  }, true);
  const closeQuietly = () => closeMenu(false);
  window.addEventListener("resize", closeQuietly);
  page.onLayout(closeQuietly);
  // The focus leaving the menu for another window part (a click, another program) closes it.
  for (const { root, sub } of menus)
    for (const el of [root, sub])
      el.addEventListener("focusout", (e) => {
        const to = /** @type {Node | null} */ (e.relatedTarget);
        if (!shown || (to && (root.contains(to) || sub.contains(to)))) return;
        setTimeout(() => {
          if (shown && !root.contains(document.activeElement) &&
              !sub.contains(document.activeElement)) closeMenu(false);
        });
      });

  // The button at the right end of each window's title strip.
  const buttons = windows.map((win, lens) => {
    const title = /** @type {HTMLElement} */ (win.querySelector(".title"));
    // The strip's text stays hidden from a screen reader (the window is named already); the
    // button in it must not be.
    if (title.getAttribute("aria-hidden") === "true") {
      title.removeAttribute("aria-hidden");
      const caption = texted(document.createElement("span"), title.dataset.text || "");
      caption.setAttribute("aria-hidden", "true");
      texted(title, "").append(caption);
    }
    const button = document.createElement("button");
    button.type = "button";
    button.className = "menu-button";
    named(button, "page.menu");
    button.setAttribute("aria-haspopup", "menu");
    button.setAttribute("aria-expanded", "false");
    button.setAttribute("aria-controls", menus[lens].root.id);
    button.innerHTML = barsGlyph;
    const bench = benches[lens];
    button.addEventListener("click", () => {
      if (shown && shown.bench === bench) closeMenu(true);
      else openMenu(bench, { button });
    });
    button.addEventListener("keydown", (e) => {
      if (e.key !== "ArrowDown" && e.key !== "ArrowUp") return;
      e.preventDefault();
      e.stopPropagation();
      openMenu(bench, { button }, e.key === "ArrowUp");
    });
    const close = title.querySelector(".close");
    title.insertBefore(button, close);
    return button;
  });

  // The picture's own menu: right click, a long press, the Menu key or Shift+F10.
  for (const bench of benches) {
    const pic = bench.picture;
    const win = windows[bench.lens];
    let keyed = -Infinity;
    pic.addEventListener("contextmenu", (e) => {
      e.preventDefault();
      // A long press has opened it already, or a drag holds the picture.
      if (grabbing() || (shown && performance.now() - shown.since < 1000)) return;
      openMenu(bench, { x: e.clientX, y: e.clientY });
    });
    win.addEventListener("keydown", (e) => {
      const menuKey = e.key === "ContextMenu" && !e.shiftKey;
      const shiftF10 = e.key === "F10" && e.shiftKey;
      if ((!menuKey && !shiftF10) || e.ctrlKey || e.altKey || e.metaKey) return;
      e.preventDefault();
      keyed = performance.now();
      const r = pic.getBoundingClientRect();
      openMenu(bench, { x: r.left + 16, y: r.top + 16 });
    });
    // The browser's own menu, which the same key may bring after its keydown.
    win.addEventListener("contextmenu", (e) => {
      if (e.target !== pic && performance.now() - keyed < 1000) e.preventDefault();
    });

    // A long press by touch or pen, for browsers that send no contextmenu for it.
    /** @type {{ id: number, x: number, y: number, timer: ReturnType<typeof setTimeout> } | null} */
    let press = null;
    const pointers = new Set();
    const cancel = () => {
      if (press) clearTimeout(press.timer);
      press = null;
    };
    pic.addEventListener("pointerdown", (e) => {
      if (e.pointerType === "mouse") return;
      // No mouse events made up from the touch: their press would move the focus out of a
      // menu the long press opened, and close it, when the finger is lifted.
      e.preventDefault();
      pointers.add(e.pointerId);
      cancel();
      if (pointers.size > 1) return; // a pinch
      const { clientX: x, clientY: y, pointerId: id } = e;
      press = { id, x, y, timer: setTimeout(() => {
        press = null;
        if (!grabbing() && !shown) openMenu(bench, { x, y });
      }, longPress) };
    });
    document.addEventListener("pointermove", (e) => {
      if (press && e.pointerId === press.id &&
          Math.hypot(e.clientX - press.x, e.clientY - press.y) >= pressSlack) cancel();
    });
    for (const type of /** @type {const} */ (["pointerup", "pointercancel"]))
      document.addEventListener(type, (e) => {
        pointers.delete(e.pointerId);
        if (press && e.pointerId === press.id) cancel();
      });
  }
}
