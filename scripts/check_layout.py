#!/usr/bin/env python3
"""Checks the direction of the three libraries' includes.

model/ may include only its own headers; publish/ and authoring/ may include
their own and model/'s, never each other's. A header is known by its file
name (the libraries include one another's headers without a folder), so a
name that stands in two libraries is an error too. Prints each offending
include and exits 1; exits 0 when the layout holds.
"""
import os
import re
import sys

LIBRARIES = ("model", "publish", "authoring")
ALLOWED = {
    "model": {"model"},
    "publish": {"publish", "model"},
    "authoring": {"authoring", "model"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    owner = {}
    errors = []
    for library in LIBRARIES:
        for root, _, files in os.walk(os.path.join(top, library)):
            for name in files:
                if name.endswith(".h"):
                    if name in owner and owner[name] != library:
                        errors.append(f"{name} stands in both {owner[name]}/ and {library}/")
                    owner[name] = library
    for library in LIBRARIES:
        for root, _, files in os.walk(os.path.join(top, library)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        target = owner.get(os.path.basename(header))
                        if header.split("/")[0] in LIBRARIES:
                            target = header.split("/")[0]
                        if target and target not in ALLOWED[library]:
                            relative = os.path.relpath(path, top)
                            errors.append(f"{relative}:{number}: {library}/ includes {header} of {target}/")
    for error in errors:
        print(error)
    if errors:
        return 1
    print("layout: model/ uses neither publish/ nor authoring/; they do not use each other")
    return 0


if __name__ == "__main__":
    sys.exit(main())
