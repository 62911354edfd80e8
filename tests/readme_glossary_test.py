#!/usr/bin/env python3
"""The README's glossary against the sources: every upper-case routine and
program-wide value that a header of the program declares has a line that
names it with that header, and every line's files exist and hold the
upper-case names the line gives.

    readme_glossary_test.py SOURCE_DIR
"""
import os
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
readme = (root / "README.md").read_text(encoding="utf-8")
section = re.search(r"^## Glossary\n(.*?)(?=^## |\Z)", readme, re.M | re.S)
lines = [l for l in section.group(1).splitlines() if l.startswith("- ")] if section else []
if not lines:
    sys.exit("FAIL: README.md has no glossary")

ROUTINE = re.compile(r"^[A-Za-z_][^(/=\n]* [*&]?([A-Z][A-Z0-9_]{2,})\(", re.M)
VALUE = re.compile(r"^extern ([^;]*);", re.M)
NAME = re.compile(r"^[A-Z][A-Z0-9_]+$")

def headers():
    """The program's headers: those outside the tests, benchmarks and builds."""
    for folder, subfolders, files in os.walk(root):
        if pathlib.Path(folder) == root:
            subfolders[:] = [d for d in subfolders
                             if d not in ("tests", "bench") and not d.startswith((".", "build"))]
        for f in files:
            if f.endswith(".h"):
                yield (pathlib.Path(folder) / f).relative_to(root).as_posix()


declared = set()
for relative in sorted(headers()):
    text = (root / relative).read_text(encoding="utf-8")
    declared.update((relative, n) for n in ROUTINE.findall(text))
    for names in VALUE.findall(text):
        declared.update((relative, w) for w in re.split(r"[ ,]+", names) if NAME.match(w))

failures = []
for header, name in sorted(declared):
    if not any(f"`{name}`" in l and f"({header})" in l for l in lines):
        failures.append(f"the glossary has no line for {name} ({header})")
if len(declared) < 50:
    failures.append(f"only {len(declared)} upper-case names found in the headers")

for line in lines:
    files = sorted(set(re.findall(r"\(([a-z_/]+\.(?:h|cpp))\)", line)))
    if not files:
        failures.append(f"a glossary line names no file: {line}")
        continue
    texts = []
    for f in files:
        if (root / f).is_file():
            texts.append((root / f).read_text(encoding="utf-8"))
        else:
            failures.append(f"the glossary names {f}, which is not there")
    for name in re.findall(r"`([A-Z][A-Z0-9_]+)`", line):
        if not any(re.search(rf"\b{name}\b", t) for t in texts):
            failures.append(f"{name} is not in {' '.join(files)}")

for f in failures:
    print("FAIL:", f)
if failures:
    sys.exit(1)
print(f"PASS: {len(declared)} names")
