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
 * What a command changed, the core's one answer to each: whether the pictures, the controls,
 * the bench open, the aids, the language, the predictions, the series, what can be used changed,
 * and on which benches.
 * @typedef {object} Notice
 * @property {boolean} picture
 * @property {boolean} controls
 * @property {boolean} open
 * @property {boolean} aids
 * @property {boolean} language
 * @property {boolean} prediction
 * @property {boolean} series
 * @property {boolean} enabled
 * @property {number[]} benches
 */

/**
 * What the page's widgets show of the lesson: the bench open, the language, whether a series is
 * under way, whether the scroll bars can be used, and each bench's controls (in the order of
 * their numbers), whether its boxes can be used and whether it has been drawn.
 * @typedef {{ open: number, language: string, series: boolean, bars: boolean,
 *             benches: { controls: number[], boxes: boolean, drawn: boolean }[] }} LessonState
 */

/**
 * What opening a link did: its lesson taken up (`notice`, with the link's zoom in percent),
 * nothing (`{}`), or a line saying why not (`status`), nothing changed.
 * @typedef {{ notice?: Notice, zoom?: number, status?: string }} LinkOpened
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
 * What a bench's prediction panel shows. The words are numbered in the order of `PredictWords`,
 * from 1; 0 none. The lines and the series' buttons are a series' whose task the bench shows.
 * @typedef {object} PredictionView
 * @property {boolean} on
 * @property {boolean} picking the arrow, the words and "Ukázat" can be used
 * @property {[number, number] | null} tip
 * @property {number} size
 * @property {number} orientation
 * @property {number} reality
 * @property {boolean} none
 * @property {string} taskLine
 * @property {string} seriesLine
 * @property {string} feedback once shown
 * @property {string} result at the series' end
 * @property {boolean} next
 * @property {boolean} again
 * @property {boolean} stop
 */

/**
 * The keys of the words' texts, in the order of their numbers.
 * @typedef {{ size: string[], orientation: string[], reality: string[] }} PredictWords
 */

/**
 * An item of a bench's menu as the lesson has it; null in a list of them is a separator.
 * @typedef {object} LessonItem
 * @property {string} action its name, which the page does, or the lesson (`lesson`) when chosen
 * @property {number} arg
 * @property {string} text
 * @property {boolean} enabled
 * @property {boolean} checkable
 * @property {boolean} checked
 * @property {boolean} lesson
 * @property {boolean} radio one of a choice (a language)
 * @property {string} lang its text's language, where that is not the page's
 * @property {(LessonItem | null)[]} items a submenu's
 */

/** @typedef {[grab: number, x: number, y: number]} Handle */

/** @typedef {Awaited<ReturnType<typeof loadCore>>} Core */

/** The core, started from the page's own copy of its WebAssembly, compiled as the page loads. */
export async function loadCore() {
  const compiled = await vireskaWasm;
  /** @type {(error: unknown) => void} */
  let failed = () => {};
  const failure = new Promise((_, reject) => { failed = reject; });
  const m = await Promise.race([VireskaCore({
    instantiateWasm: (imports, ready) => {
      WebAssembly.instantiate(compiled, imports).then((i) => ready(i, compiled), failed);
      return {};
    },
  }), /** @type {Promise<never>} */ (failure)]);

  const text = (/** @type {number} */ p) => m.UTF8ToString(p);
  // A reply in JSON, of the type the caller names.
  const json = (/** @type {number} */ p) => /** @type {any} */ (JSON.parse(text(p)));
  const flag = (/** @type {boolean} */ b) => (b ? 1 : 0);

  /**
   * Strings handed to an export (as pointers): copied onto the heap, never onto the module's
   * small stack, as texts the user typed or a link's fragment may be long. Each is also given
   * with its length in bytes, for an export that must see a NUL inside it.
   * @template T
   * @param {string[]} texts
   * @param {(p: number[], lengths: number[]) => T} use
   * @returns {T}
   */
  const withTexts = (texts, use) => {
    const lengths = texts.map((s) => m.lengthBytesUTF8(s));
    const ps = texts.map((s, i) => {
      const p = m._malloc(lengths[i] + 1);
      m.stringToUTF8(s, p, lengths[i] + 1);
      return p;
    });
    try {
      return use(ps, lengths);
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

  // A command's answer.
  const notice = (/** @type {number} */ p) => /** @type {Notice} */ (json(p));

  return {
    // The page's own words, from the core's table of texts; a key the table lacks stops the page.
    word: (/** @type {string} */ key) => withText(key, (p) => {
      const found = m._vw_text(p);
      if (!found) throw new Error("no text for " + key);
      return text(found);
    }),
    // Chooses the language of a link's fragment (the page's texts and decimal separator from
    // then on); whether it did. A fragment too long for a link chooses none.
    chooseLinkLanguage: (/** @type {string} */ fragment) =>
      m.lengthBytesUTF8(fragment) <= m._vw_linkMaxBytes() &&
      withText(fragment, (p) => m._vw_linkLanguage(p)) === 1,
    // The number display's decimal separator.
    setSeparator: (/** @type {string} */ separator) =>
      m._vw_setSeparator(/** @type {number} */ (separator.codePointAt(0))),

    /** @returns {Form} */
    form: (/** @type {number} */ lens) => json(m._vw_form(lens)),
    /** @returns {LessonState} */
    state: () => json(m._vw_state()),
    // The window's activation: the converging one once at start-up, the diverging one at each
    // opening.
    activate: (/** @type {number} */ lens) => notice(m._vw_activate(lens)),
    // Sets a control (numbered as `Control.control`) as a user's change does.
    change: (/** @type {number} */ lens, /** @type {number} */ control,
             /** @type {number} */ value) => notice(m._vw_change(lens, control, value)),
    // The scroll bars set as a drag or a typed scene sets them.
    moveBars: (/** @type {number} */ lens, /** @type {Bars} */ [bar1, bar2, bar3]) =>
      notice(m._vw_moveBars(lens, bar1, bar2, bar3)),
    // The bench the page shows, as its buttons open and close it.
    openBench: (/** @type {number} */ lens) => notice(m._vw_openBench(lens)),

    // Device pixels per picture pixel the core renders at (1-8), and those of the picture as
    // fitted, which the files made of it keep.
    setScale: (/** @type {number} */ scale, /** @type {number} */ fitted) => {
      m._vw_setScale(scale, fitted);
    },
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
    // The picture in words as shown, as a screen reader reads it.
    description: (/** @type {number} */ lens) => text(m._vw_popis(lens)),

    // The lesson's fragment: the open bench's scene, the aids, a prediction, a series (the zoom
    // in percent, 0 for none).
    link: (/** @type {number} */ zoom) => text(m._vw_link(zoom)),
    // The class's link to the series under way, its seed alone; "" with none.
    seriesLink: (/** @type {number} */ zoom) => text(m._vw_seriesLink(zoom)),
    /**
     * The link's lesson taken up; one longer than the core reads is not copied in at all.
     * @returns {LinkOpened}
     */
    openLink: (/** @type {string} */ fragment) =>
      m.lengthBytesUTF8(fragment) > m._vw_linkMaxBytes() ? json(m._vw_linkTooLong())
        : withText(fragment, (p) => json(m._vw_openLink(p))),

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
      fields, ([a, f, y], [na, nf, ny]) =>
        json(m._vw_typedScene(lens, a, na, f, nf, y, ny, flag(cm)))),

    /**
     * A menu item the lesson does itself, by its action's name and argument: a ready-made case,
     * the start-up scene, an aid, a language, prediction, a series from `seed`.
     * @param {number} lens
     * @param {string} action
     * @param {number} arg
     * @param {number} seed
     */
    choose: (lens, action, arg, seed) =>
      withText(action, (p) => notice(m._vw_choose(lens, p, arg, seed))),
    /** @returns {(LessonItem | null)[]} the bench's menu, full screen on or not */
    menu: (/** @type {number} */ lens, /** @type {boolean} */ fullScreen) =>
      json(m._vw_menu(lens, flag(fullScreen))),
    // The longest scene file the core reads.
    sceneMaxBytes: () => m._vw_sceneMaxBytes(),
    /**
     * A scene file's bytes opened on the bench of its lens.
     * @param {Uint8Array} data
     * @param {string} name
     * @returns {{ notice: Notice, status?: undefined } | { status: string }}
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
    // What leaves the page: the scene, the picture as shown.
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
    /** @returns {PredictionView} */
    prediction: (/** @type {number} */ lens) => json(m._vw_prediction(lens)),
    /**
     * @param {number} lens
     * @param {{ size: number, orientation: number, reality: number, none: boolean }} words
     */
    predictPick: (lens, { size, orientation, reality, none }) =>
      notice(m._vw_predictPick(lens, size, orientation, reality, flag(none))),
    predictNudge: (/** @type {number} */ lens, /** @type {number} */ dx,
                   /** @type {number} */ dy) => notice(m._vw_predictNudge(lens, dx, dy)),
    predictMoveTip: (/** @type {number} */ lens, /** @type {number} */ x,
                     /** @type {number} */ y) => notice(m._vw_predictMoveTip(lens, x, y)),
    // Whether a press at (x, y) takes the predicted arrow.
    predictGrab: (/** @type {number} */ lens, /** @type {number} */ x, /** @type {number} */ y,
                  /** @type {number} */ reach) => m._vw_predictGrab(lens, x, y, reach) === 1,
    // "Ukázat".
    predictShow: (/** @type {number} */ lens) => notice(m._vw_predictShow(lens)),
    // The series' buttons.
    nextTask: () => notice(m._vw_nextTask()),
    againSeries: () => notice(m._vw_againSeries()),
    stopSeries: () => notice(m._vw_stopSeries()),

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
