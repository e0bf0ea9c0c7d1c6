#!/usr/bin/env python3
"""Writes INDEX.md in each layer's folder (src/engine, src/framework, src/game, src/app): every
header of the layer, folder by folder, with the first sentence of its doc comment: the one above
the class or function named after the file, else the first one in the file.

    tools/make-index.py          write the indexes
    tools/make-index.py --check  exit 1 (naming the stale ones) when a written index differs
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYERS = ["engine", "framework", "game", "app"]


def doc_lines_above(lines, index):
    found = []
    i = index - 1
    while i >= 0 and lines[i].lstrip().startswith("///"):
        found.insert(0, lines[i].lstrip()[3:].strip())
        i -= 1
    return found


def summary(header):
    lines = header.read_text(encoding="utf-8").splitlines()
    stem = re.escape(header.stem)
    named = re.compile(rf"^\s*(class|struct|namespace|enum class|enum)\s+{stem}\b|\b{stem}\s*\(")
    block = []
    for i, line in enumerate(lines):
        if named.search(line) and not line.lstrip().startswith(("//", "#")):
            block = doc_lines_above(lines, i)
            if block:
                break
    if not block:
        for i, line in enumerate(lines):
            if line.lstrip().startswith("///"):
                block = doc_lines_above(lines, i + 1)
                while i + 1 < len(lines) and lines[i + 1].lstrip().startswith("///"):
                    i += 1
                    block = doc_lines_above(lines, i + 1)
                break
    text = " ".join(block)
    sentence = re.match(r"(.+?[.:;])(\s|$)", text)
    text = sentence.group(1) if sentence else text
    return text.rstrip(".:;") if text else "(no doc comment yet)"


def index_text(layer):
    base = ROOT / "src" / layer
    out = [
        f"# src/{layer}: what each header is for",
        "",
        "Written by `tools/make-index.py` from the doc comment of each header (the one above the",
        "class or function named after the file): improve a line there, then run the script again.",
    ]
    folders = {}
    for header in sorted(base.rglob("*.h")):
        folders.setdefault(header.parent.relative_to(base).as_posix(), []).append(header)
    for folder in sorted(folders, key=lambda f: (f != ".", f)):
        out += ["", f"## {'(top)' if folder == '.' else folder + '/'}", ""]
        out += [f"- `{h.name}`: {summary(h)}" for h in folders[folder]]
    return "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for layer in LAYERS:
        target = ROOT / "src" / layer / "INDEX.md"
        text = index_text(layer)
        if check:
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                stale.append(str(target.relative_to(ROOT)))
        else:
            target.write_text(text, encoding="utf-8")
    if stale:
        print("Out of date (run tools/make-index.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
