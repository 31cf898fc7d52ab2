#!/usr/bin/python3
"""Puts the page together as one file: the template with its style, its script (the page's
modules as esbuild bundled them), the core's script and WebAssembly module, and the bundled
faces embedded.

The module's WebAssembly (CORE_JS with .wasm for .js) goes in as base64 in an element of its
own (a script the browser does not run), which the page decodes and compiles while it reads the
scripts after it: quicker than the module fetching a data: URL, or a script holding it as a
string. The core's script comes next, in a script of its own; the page's script follows.

usage: inline-web.py TEMPLATE CORE_JS FONTS_DIR OUT FILE.css|FILE.js...
The styles and scripts go in in the order given.
"""
import base64
import logging
import io
import os
import sys


def face(path):
    """The face as a data: URL; cut down to the characters the controls use when fontTools is
    there (the picture's texts are drawn by the core, not by the browser)."""
    data = open(path, "rb").read()
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        return "data:font/ttf;base64," + base64.b64encode(data).decode()
    font = TTFont(io.BytesIO(data))
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    options = subset.Options()
    options.flavor = "woff"
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]  # the licence and the names stay with the face
    subsetter = subset.Subsetter(options)
    # Latin with Czech and Slovak, Cyrillic with Ukrainian's letters, the typographic marks.
    subsetter.populate(unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) +
                       list(range(0x400, 0x460)) + [0x490, 0x491] +
                       list(range(0x2010, 0x2027)))
    subsetter.subset(font)
    out = io.BytesIO()
    font.flavor = "woff"
    font.save(out)
    return "data:font/woff;base64," + base64.b64encode(out.getvalue()).decode()


def read(path):
    return open(path, encoding="utf-8").read()


def script(text):
    # Nothing in a script may end the element that holds it.
    return text.replace("</script", "<\\/script").replace("<!--", "<\\!--")


def main(template, core_js, fonts, out, *files):
    faces = ""
    for weight, name in (("normal", "LiberationSans-Regular.ttf"),
                         ("bold", "LiberationSans-Bold.ttf")):
        faces += ('@font-face { font-family: "Liberation Sans"; font-weight: %s; '
                  'src: url(%s); }\n' % (weight, face(os.path.join(fonts, name))))
    page = open(template, encoding="utf-8").read()
    parts = {
        "/*FONTS*/": faces,
        "/*STYLE*/": "".join(read(f) for f in files if f.endswith(".css")),
        "/*WASM*/": base64.b64encode(
            open(os.path.splitext(core_js)[0] + ".wasm", "rb").read()).decode(),
        "/*CORE*/": script(read(core_js)),
        "/*SCRIPT*/": script("".join(read(f) for f in files if f.endswith(".js"))),
    }
    for mark, text in parts.items():
        if page.count(mark) != 1:
            sys.exit("inline-web.py: %s must be in %s once" % (mark, template))
        page = page.replace(mark, text, 1)
    # Whole or not at all.
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(tmp, out)


if __name__ == "__main__":
    if len(sys.argv) < 6 or any(not f.endswith((".css", ".js")) for f in sys.argv[5:]):
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])
