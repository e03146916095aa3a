#!/usr/bin/env python3
"""Turns theme lookups written with key text into lookups by typed key.

    themeColour("PanelButton.Selected.FontColor")  ->  themeColour(kPanelButtonSelectedFontColor)

Every string literal inside the argument of a themeColour(, themePixels( or themePicture( call is
replaced by the constant of theme/ThemeKeyIds_p.h holding that text, when the constant's kind is
the lookup's; the file then includes "theme/ThemeKeyIds_p.h". A literal outside the table, or of
another kind, is left as it is and reported (the lookup by text stays; with a typed key it would not
compile); in the library's controls (controls/) that is an error. Lookups whose key is not a literal
are left alone.

    tools/convert-theme-keys.py [--check] [path...]

Paths default to the folders holding controls and their tests (controls, tests, bench, sample,
examples, designer, fuzz). Running it again changes nothing. --check changes no file and exits 1
when a file would change. Exits 2 when a literal in controls/ was reported.
"""

import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEY_HEADER = os.path.join(ROOT, "theme", "ThemeKeyIds_p.h")
INCLUDE = '#include "theme/ThemeKeyIds_p.h"'
DEFAULT_PATHS = ["controls", "tests", "bench", "sample", "examples", "designer", "fuzz"]
LOOKUPS = {"themeColour": "Colour", "themePixels": "Pixels", "themePicture": "Picture"}

CONSTANT = re.compile(r'inline constexpr (Colour|Pixels|Picture)Key (k\w+)\{"([^"]+)"\};')
CALL = re.compile(r"\b(themeColour|themePixels|themePicture)\s*\(")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
QUOTED_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def read_constants():
    with open(KEY_HEADER, encoding="utf-8") as f:
        text = f.read()
    constants = {}
    for kind, name, key in CONSTANT.findall(text):
        constants[key] = (kind, name)
    if not constants:
        sys.exit("no typed key constants found in " + KEY_HEADER)
    return constants


def argument_end(text, start):
    """Index of the parenthesis closing the call whose argument starts at start, or -1."""
    depth = 1
    i = start
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            quote = c
            i += 1
            while i < len(text) and text[i] != quote:
                i += 2 if text[i] == "\\" else 1
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return -1


def line_of(text, index):
    return text.count("\n", 0, index) + 1


def convert_text(text, constants, path, problems):
    out = []
    pos = 0
    changed = False
    for m in CALL.finditer(text):
        if m.start() < pos:
            continue
        # Declarations and definitions of the lookups themselves are not calls.
        before = text[max(0, m.start() - 40):m.start()]
        if re.search(r"(\bint|QString|::)\s*$", before):
            continue
        start = m.end()
        end = argument_end(text, start)
        if end < 0:
            continue
        kind = LOOKUPS[m.group(1)]
        argument = text[start:end]

        def replace(lit):
            key = lit.group(1)
            found = constants.get(key)
            if found is None or found[0] != kind:
                what = "not a key of the table" if found is None else "a %s key" % found[0].lower()
                problems.append('%s:%d: %s("%s"): %s' % (path, line_of(text, start + lit.start()),
                                                         m.group(1), key, what))
                return lit.group(0)
            return found[1]

        converted = LITERAL.sub(replace, argument)
        if converted != argument:
            out.append(text[pos:start])
            out.append(converted)
            pos = end
            changed = True
    out.append(text[pos:])
    result = "".join(out)
    if changed and INCLUDE not in result:
        result = add_include(result)
    return result


def add_include(text):
    """Puts the include among the file's quoted includes of the tree, in name order."""
    includes = list(QUOTED_INCLUDE.finditer(text))
    ours = "theme/ThemeKeyIds_p.h"
    tree = [m for m in includes if "/" in m.group(1)]
    if tree:
        after = [m for m in tree if m.group(1).lower() < ours.lower()]
        if after:
            at = text.index("\n", after[-1].start()) + 1
            return text[:at] + INCLUDE + "\n" + text[at:]
        at = tree[0].start()
        return text[:at] + INCLUDE + "\n" + text[at:]
    if includes:
        at = text.index("\n", includes[-1].start()) + 1
        return text[:at] + INCLUDE + "\n" + text[at:]
    return INCLUDE + "\n" + text


def sources(paths):
    for p in paths:
        full = os.path.join(ROOT, p) if not os.path.isabs(p) else p
        if os.path.isfile(full):
            yield full
            continue
        for folder, dirs, files in os.walk(full):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def main():
    parser = argparse.ArgumentParser(description="Theme lookups by key text to lookups by typed key.")
    parser.add_argument("--check", action="store_true", help="change nothing; exit 1 if a file would change")
    parser.add_argument("paths", nargs="*", default=DEFAULT_PATHS)
    args = parser.parse_args()
    constants = read_constants()
    problems = []
    changed = []
    for path in sources(args.paths):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        shown = os.path.relpath(path, ROOT)
        result = convert_text(text, constants, shown, problems)
        if result != text:
            changed.append(shown)
            if not args.check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(result)
    for c in changed:
        print(("would change " if args.check else "converted ") + c)
    for p in problems:
        print(p, file=sys.stderr)
    if any(p.startswith("controls" + os.sep) for p in problems):
        return 2
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
