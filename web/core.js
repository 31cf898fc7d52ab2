// The page's one way into the core (WebAssembly, web/glue*.cpp): the only module that names the
// core's exports, its memory and how its replies travel (numbers, C strings, JSON). Everything
// else calls the typed functions of `Core`, which take and give plain values.
/* global VireskaCore, vireskaWasm -- the core's own script, before the page's (page.html) */

/**
 * One control of a bench's window, as the core's table has it.
 * @typedef {object} Control
 * @property {string} name
 * @property {"bevel" | "label" | "scrollbar" | "checkbox" | "image" | "button"} kind
 * @property {[number, number, number, number]} rect left, top, width, height at 100 %
 * @property {string} caption
 * @property {number} font its captions' px, 0 for the window's own
 * @property {boolean} bold
 * @property {string} color CSS
 * @property {"" | "cancel" | "abort"} button the glyph on a button
 * @property {number} min a scroll bar's range
 * @property {number} max
 * @property {number} position
 * @property {number} control its number among the controls that hold a value (from 1), or 0
 * @property {"" | "quit" | "otherLens"} action what a button does
 * @property {string} name_a11y
 * @property {string} description
 */

/**
 * A bench's window.
 * @typedef {object} Form
 * @property {string} caption
 * @property {number} width its client area's px at 100 %
 * @property {number} height
 * @property {Control[]} controls
 * @property {string[]} tabOrder the names of the focusable controls
 */

/**
 * The three scroll bars' positions: velikost, poloha, ohnisko.
 * @typedef {[number, number, number]} Bars
 */

/**
 * What opening a link did: a scene on its bench (`lens`, with the link's zoom in percent and
 * the seed of a practice series where it asks for them), nothing (`{}`), or a line saying why
 * not (`status`), nothing changed.
 * @typedef {{ lens?: number, zoom?: number, challenge?: number, status?: string }} LinkOpened
 */

/**
 * The languages: the page's now, whether a link chose it, and each one named in its own words.
 * @typedef {{ current: string, chosen: boolean, languages: { code: string, name: string }[] }}
 *   Languages
 */

/**
 * A scene typed as a textbook gives it. With no `error`: the bars holding the nearest scene and
 * its a, f, y in each unit.
 * @typedef {object} TypedScene
 * @property {string} error
 * @property {number} field the field in error: -1, or 0 a, 1 f, 2 y
 * @property {string} nearest
 * @property {boolean} exact
 * @property {Bars} [bars]
 * @property {string[]} [cm]
 * @property {string[]} [px]
 */

/**
 * A bench's prediction. The words are numbered in the order of `PredictWords`, from 1; 0 none.
 * @typedef {object} Prediction
 * @property {boolean} on
 * @property {boolean} shown
 * @property {[number, number] | null} tip
 * @property {number} size
 * @property {number} orientation
 * @property {number} reality
 * @property {boolean} none
 */

/** @typedef {{ size: string[], orientation: string[], reality: string[] }} PredictWords */

/**
 * A practice series as it stands; the task's fields only while one is on.
 * @typedef {object} Series
 * @property {number} seed
 * @property {number} index
 * @property {number} count
 * @property {boolean} over
 * @property {number} score
 * @property {string} seriesLine
 * @property {string} result
 * @property {string} [taskLine]
 * @property {number} [lens]
 * @property {boolean} [answered]
 * @property {Bars} [bars]
 */

/** @typedef {[grab: number, x: number, y: number]} Handle */

/** @typedef {Awaited<ReturnType<typeof loadCore>>} Core */

// The module's WebAssembly travels in the page as base64 (vireskaWasm), decoded here.
const wasmBytes = (/** @type {string} */ b64) => {
  // Newer browsers decode it themselves.
  const decoder = /** @type {{ fromBase64?: (s: string) => Uint8Array }} */ (
    /** @type {unknown} */ (Uint8Array));
  if (decoder.fromBase64) return decoder.fromBase64(b64);
  const s = atob(b64), bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
  return bytes;
};

/** The core, started from the page's own copy of its WebAssembly. */
export async function loadCore() {
  const m = await VireskaCore({ wasmBinary: wasmBytes(vireskaWasm) });

  const text = (/** @type {number} */ p) => m.UTF8ToString(p);
  // A reply in JSON, of the type the caller names.
  const json = (/** @type {number} */ p) => /** @type {any} */ (JSON.parse(text(p)));
  const flag = (/** @type {boolean} */ b) => (b ? 1 : 0);

  /**
   * Strings handed to an export (as pointers): copied onto the heap, never onto the module's
   * small stack, as texts the user typed or a link's fragment may be long.
   * @template T
   * @param {string[]} texts
   * @param {(p: number[]) => T} use
   * @returns {T}
   */
  const withTexts = (texts, use) => {
    const ps = texts.map((s) => {
      const size = m.lengthBytesUTF8(s) + 1;
      const p = m._malloc(size);
      m.stringToUTF8(s, p, size);
      return p;
    });
    try {
      return use(ps);
    } finally {
      ps.forEach((p) => m._free(p));
    }
  };
  /**
   * @template T
   * @param {string} s
   * @param {(p: number) => T} use
   * @returns {T}
   */
  const withText = (s, use) => withTexts([s], ([p]) => use(p));
  // Bytes the core has just made (a PNG may hold NULs), copied out of its memory.
  const bytes = (/** @type {number} */ p) => m.HEAPU8.slice(p, p + m._vw_bytesLength());

  return {
    // The page's own words, from the core's table of texts; a key the table lacks stops the page.
    word: (/** @type {string} */ key) => withText(key, (p) => {
      const found = m._vw_text(p);
      if (!found) throw new Error("no text for " + key);
      return text(found);
    }),
    /** @returns {Languages} */
    languages: () => json(m._vw_languages()),
    // Chooses the language of a link's fragment (the page's texts and decimal separator from
    // then on); whether it did. A fragment too long for a link chooses none.
    chooseLinkLanguage: (/** @type {string} */ fragment) =>
      m.lengthBytesUTF8(fragment) <= m._vw_linkMaxBytes() &&
      withText(fragment, (p) => m._vw_linkLanguage(p)) === 1,
    /** The bench's link as `link` writes it, but in the language with that code. */
    languageLink: (/** @type {number} */ lens, /** @type {number} */ zoom,
                   /** @type {string} */ code) =>
      withText(code, (p) => text(m._vw_languageLink(lens, zoom, p))),
    // The number display's decimal separator.
    setSeparator: (/** @type {string} */ separator) =>
      m._vw_setSeparator(/** @type {number} */ (separator.codePointAt(0))),

    /** @returns {Form} */
    form: (/** @type {number} */ lens) => json(m._vw_form(lens)),
    // The window's activation: the converging one once at start-up, the diverging one at each
    // opening.
    activate: (/** @type {number} */ lens) => { m._vw_activate(lens); },
    // Sets a control (numbered as `Control.control`) and runs its handler, as a user's change.
    change: (/** @type {number} */ lens, /** @type {number} */ control,
             /** @type {number} */ value) => { m._vw_change(lens, control, value); },
    /** @returns {number[]} what the bench's controls hold, in the order of their numbers */
    controls: (/** @type {number} */ lens) => json(m._vw_controls(lens)),

    // Device pixels per picture pixel the core renders at (1-4).
    setScale: (/** @type {number} */ scale) => { m._vw_setScale(scale); },
    // The pictures shown at width x height device pixels, reduced; 0 x 0 the frame itself.
    setShown: (/** @type {number} */ width, /** @type {number} */ height) => {
      m._vw_setShown(width, height);
    },
    /** @returns {[number, number]} the picture's device pixels as shown */
    deviceSize: () => [m._vw_deviceWidth(), m._vw_deviceHeight()],
    // What changed in the bench's picture since the last call: x, y, width, height, ... in
    // device pixels. Asked before `rgba`: reducing it may grow the core's memory.
    changes: (/** @type {number} */ lens) => {
      const at = m._vw_changes(lens) >> 2;
      return m.HEAP32.slice(at + 1, at + 1 + 4 * m.HEAP32[at]);
    },
    // The bench's picture as shown, RGBA, seen in place in the core's memory: valid until the
    // memory grows or the picture is rendered anew at another size.
    rgba: (/** @type {number} */ lens) => {
      const p = m._vw_rgba(lens);
      return new Uint8ClampedArray(m.HEAPU8.buffer, p,
                                   m._vw_deviceWidth() * m._vw_deviceHeight() * 4);
    },
    // The picture in words, as a screen reader reads it.
    description: (/** @type {number} */ lens) => text(m._vw_popis(lens)),

    // The fragment of the bench's scene (the zoom in percent, 0 for none).
    link: (/** @type {number} */ lens, /** @type {number} */ zoom) =>
      text(m._vw_link(lens, zoom)),
    /**
     * The link's scene on its bench; one longer than the core reads is not copied in at all.
     * @returns {LinkOpened}
     */
    openLink: (/** @type {string} */ fragment) =>
      m.lengthBytesUTF8(fragment) > m._vw_linkMaxBytes() ? json(m._vw_linkTooLong())
        : withText(fragment, (p) => json(m._vw_openLink(p))),

    /** @returns {string[]} */
    aidNames: () => json(m._vw_aidNames()),
    // The aids that are on: bit i for the i-th name.
    aids: () => m._vw_aids(),
    // Both benches' aids; whether that changed anything (each bench drawn is drawn again).
    setAids: (/** @type {number} */ mask) => m._vw_setAids(mask) !== 0,
    /** @returns {string[]} the bench's a, f and y as a dialog starts with them */
    typedValues: (/** @type {number} */ lens, /** @type {boolean} */ cm) =>
      json(m._vw_typedValues(lens, flag(cm))),
    /**
     * @param {number} lens
     * @param {string[]} fields a, f, y as typed
     * @param {boolean} cm
     * @returns {TypedScene}
     */
    typedScene: (lens, fields, cm) => withTexts(
      fields, ([a, f, y]) => json(m._vw_typedScene(lens, a, f, y, flag(cm)))),

    /** @returns {string[]} the names of the bench's ready-made cases */
    cases: (/** @type {number} */ lens) => json(m._vw_cases(lens)),
    openCase: (/** @type {number} */ lens, /** @type {number} */ index) => {
      m._vw_openCase(lens, index);
    },
    openStartup: (/** @type {number} */ lens) => { m._vw_openStartup(lens); },
    // The longest scene file the core reads.
    sceneMaxBytes: () => m._vw_sceneMaxBytes(),
    /**
     * A scene file's bytes opened on the bench of its lens.
     * @param {Uint8Array} data
     * @param {string} name
     * @returns {{ lens: number, status?: undefined } | { status: string }}
     */
    openScene: (data, name) => {
      const p = m._malloc(data.length + 1);
      try {
        m.HEAPU8.set(data, p);
        return withText(name, (n) => json(m._vw_openScene(p, data.length, n)));
      } finally {
        m._free(p);
      }
    },
    // What the page says of a file it could not read at all.
    unreadable: (/** @type {string} */ name) => withText(name, (p) => text(m._vw_unreadable(p))),
    sceneFile: (/** @type {number} */ lens) => bytes(m._vw_sceneFile(lens)),
    png: (/** @type {number} */ lens) => bytes(m._vw_png(lens)),
    svg: (/** @type {number} */ lens) => bytes(m._vw_svg(lens)),
    // The file name a save suggests, as the desktop's dialog does.
    fileName: (/** @type {number} */ lens, /** @type {string} */ suffix) =>
      withText(suffix, (p) => text(m._vw_fileName(lens, p))),

    /** @returns {[number, number]} the picture's pixels */
    pictureSize: () => [m._vw_pictureWidth(), m._vw_pictureHeight()],
    // What a press at (x, y) takes: 0 nothing, 1 the tip, 2 the shaft, 3 the focal point, 4 the
    // other one. `reach` 0 is the mouse's.
    grabAt: (/** @type {number} */ lens, /** @type {number} */ x, /** @type {number} */ y,
             /** @type {number} */ reach) => m._vw_grabAt(lens, x, y, reach),
    /** @returns {Bars} that put what `grab` holds at (x, y) */
    dragTo: (/** @type {number} */ lens, /** @type {number} */ grab, /** @type {number} */ x,
             /** @type {number} */ y) => json(m._vw_dragTo(lens, grab, x, y)),
    /** @returns {Handle[]} */
    handles: (/** @type {number} */ lens) => json(m._vw_handles(lens)),

    /** @returns {[number, number]} the arrow keys' step on the predicted tip, and Ctrl's */
    predictSteps: () => [m._vw_predictStep(), m._vw_predictFineStep()],
    /** @returns {PredictWords} */
    predictWords: () => json(m._vw_predictWords()),
    predict: (/** @type {number} */ lens, /** @type {boolean} */ on) => {
      m._vw_predict(lens, flag(on));
    },
    /** @returns {Prediction} */
    prediction: (/** @type {number} */ lens) => json(m._vw_prediction(lens)),
    /**
     * @param {number} lens
     * @param {{ size: number, orientation: number, reality: number, none: boolean }} words
     */
    predictPick: (lens, { size, orientation, reality, none }) => {
      m._vw_predictPick(lens, size, orientation, reality, flag(none));
    },
    predictNudge: (/** @type {number} */ lens, /** @type {number} */ dx,
                   /** @type {number} */ dy) => { m._vw_predictNudge(lens, dx, dy); },
    predictMoveTip: (/** @type {number} */ lens, /** @type {number} */ x,
                     /** @type {number} */ y) => { m._vw_predictMoveTip(lens, x, y); },
    // Whether a press at (x, y) takes the predicted arrow.
    predictGrab: (/** @type {number} */ lens, /** @type {number} */ x, /** @type {number} */ y,
                  /** @type {number} */ reach) => m._vw_predictGrab(lens, x, y, reach) === 1,
    /** @returns {{ right?: boolean, line?: string }} "Ukázat": nothing with no prediction */
    predictShow: (/** @type {number} */ lens) => json(m._vw_predictShow(lens)),

    /** @returns {Series} */
    challengeStart: (/** @type {number} */ seed) => json(m._vw_challengeStart(seed)),
    /** @returns {Series} */
    challenge: () => json(m._vw_challenge()),
    challengeRecord: (/** @type {boolean} */ right) => { m._vw_challengeRecord(flag(right)); },
    /** @returns {Series} */
    challengeAdvance: () => json(m._vw_challengeAdvance()),
    // The seed of "Znovu" after this series, unsigned.
    challengeNextSeed: () => m._vw_challengeNextSeed() >>> 0,
    challengeStop: () => { m._vw_challengeStop(); },

    /** @returns {[number, number]} how many tasks a worksheet may have */
    sheetTasks: () => [m._vw_sheetMinTasks(), m._vw_sheetMaxTasks()],
    // A seed as a field holds it, or -1 where it holds none.
    parseSeed: (/** @type {string} */ s) => withText(s, (p) => m._vw_parseSeed(p)),
    /**
     * Lays out a worksheet; its pages as SVG.
     * @param {{ title: string, nameLine: boolean, count: number, source: number, seed: number,
     *           lens: number }} sheet
     * @returns {string[]}
     */
    worksheet: ({ title, nameLine, count, source, seed, lens }) => {
      const pages = withText(title, (p) =>
        m._vw_worksheet(p, flag(nameLine), count, source, seed, lens));
      const svgs = [];
      for (let i = 0; i < pages; ++i) svgs.push(text(m._vw_worksheetPage(i)));
      return svgs;
    },
  };
}
