#!/usr/bin/env python3
"""Writes the translation template po/vireska.pot from the table of texts in core/ui/texts.h.

Each text is one entry: its key as the context, the Czech text as the msgid. Run it after
adding or changing a text, then bring the languages up to date with gettext's msgmerge:

    scripts/texts-pot.py && for po in po/*.po; do msgmerge -q -U --backup=none $po po/vireska.pot; done
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
source = (ROOT / "core/ui/texts.h").read_text(encoding="utf-8")
table = source[source.index("inline constexpr TextRow textTable[] = {"):]
table = table[: table.index("\n};")]

STRING = r'"(?:[^"\\]|\\.)*"'
ROW = re.compile(r'\{\s*(' + STRING + r')\s*,\s*((?:' + STRING + r'\s*)+)\}', re.S)
COMMENT = re.compile(r'^\s*//\s?(.*)$')


def unquote(literals):
    out = ""
    for lit in re.findall(STRING, literals):
        body = lit[1:-1]
        out += re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)
    return out


def po_string(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = s.split("\n")
    if len(lines) == 1:
        return '"' + s + '"'
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join('"' + p + '"' for p in parts)


out = ['# Vireska: the texts a user reads, in Czech (the program\'s own language).',
       '# The context of each entry is its key in core/ui/texts.h.',
       'msgid ""', 'msgstr ""',
       '"Content-Type: text/plain; charset=UTF-8\\n"', '']
for m in ROW.finditer(table):
    key, text = unquote(m.group(1)), unquote(m.group(2))
    out += ["msgctxt " + po_string(key), "msgid " + po_string(text), 'msgstr ""', ""]
target = ROOT / "po/vireska.pot"
target.write_text("\n".join(out), encoding="utf-8")
print(f"{target}: {sum(1 for _ in ROW.finditer(table))} texts", file=sys.stderr)
