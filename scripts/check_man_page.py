#!/usr/bin/env python3
"""Checks the manual page against the program it describes.

Usage: check_man_page.py PROGRAM MANPAGE

The manual page is kept by hand, and options are added to the program by
several people: every option that "PROGRAM --help" lists (and every
subcommand of --library) must appear in the page as rendered by man. The page
must also render without a warning under LC_ALL=C.UTF-8. Prints what is
missing and exits 1; exits 0 when the page is complete.
"""
import os
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])(--?[^\W\d_][\w-]*)")
LIBRARY = re.compile(r"--library\s+([a-z]+(?:\s*\|\s*[a-z]+)*)")


def run(command, env):
    return subprocess.run(command, env=env, capture_output=True, timeout=120)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    program, page = sys.argv[1], sys.argv[2]
    env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen",
               MANWIDTH="1000", MAN_KEEP_FORMATTING="", MANPAGER="cat", PAGER="cat")
    errors = []

    helped = run([program, "--help"], env)
    if helped.returncode != 0:
        errors.append(f"{program} --help exited {helped.returncode}")
    help_text = helped.stdout.decode("utf-8")

    rendered = run(["man", "--warnings", "-l", page], env)
    warnings = rendered.stderr.decode("utf-8", "replace").strip()
    if rendered.returncode != 0 or warnings:
        errors.append(f"man -l {page}: exit {rendered.returncode} {warnings}")
    # Backspace overstriking, and the hyphens groff may print as dashes.
    text = re.sub(r".\x08", "", rendered.stdout.decode("utf-8", "replace"))
    text = text.replace("\u2010", "-").replace("\u2212", "-")
    # Words cut at the end of a line are not expected at a width of 1000.
    in_page = set(OPTION.findall(text))

    options = sorted(set(OPTION.findall(help_text)))
    if not options:
        errors.append(f"{program} --help lists no option")
    for option in options:
        if option not in in_page:
            errors.append(f"the manual page lacks {option}")
    for group in LIBRARY.findall(help_text):
        for sub in re.split(r"\s*\|\s*", group):
            if not re.search(r"--library\s+(?:\S*\|)?" + re.escape(sub) + r"\b", text):
                errors.append(f"the manual page lacks --library {sub}")

    for error in errors:
        print(error)
    if not errors:
        print(f"{len(options)} options of --help found in {os.path.basename(page)}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
