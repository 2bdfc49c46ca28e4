#!/usr/bin/env bash
# Registers a program that is not installed (the run command's build) with
# the user's desktop: a menu entry with the program's icon and the crossword
# file types, so that a double click on a ".mcr", ".crw" or ".ipuz" file
# starts the program with that file. Usage: install.sh PROGRAM
# Installs into the user's own data folder only, under the same names as the
# package (the entry org.example.zcrossword.desktop), so that an installed
# package and this never show two entries; the desktop's database tools are
# run when they are there, and their absence is not an error.
set -uo pipefail

program="${1:?usage: install.sh PROGRAM}"
here="$(cd "$(dirname "$0")" && pwd)"
top="$(dirname "$here")"
data="${XDG_DATA_HOME:-${HOME:?}/.local/share}"

mkdir -p "$data/applications" "$data/mime/packages" || exit 0

# Exec quoting of the desktop entry format: the path in double quotes, with
# '"', '`', '$' and '\' escaped by a backslash, every backslash of the result
# doubled again for the string escaping of the file, and '%' written '%%'.
quoted="$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')"

id=org.example.zcrossword
icon=accessories-text-editor
if [ -f "$here/$id.svg" ]; then
    mkdir -p "$data/icons/hicolor/scalable/apps" &&
        cp "$here/$id.svg" "$data/icons/hicolor/scalable/apps/$id.svg" &&
        icon=$id
fi

exec_line="\"$quoted\""
sed -e "s|@EXEC@|$(printf '%s' "$exec_line" | sed -e 's/[|&\\]/\\&/g')|" -e "s|@ICON@|$icon|" \
    "$here/$id.desktop.in" > "$data/applications/$id.desktop"
# The entry of earlier versions of this script.
rm -f "$data/applications/zcrossword.desktop" "$data/icons/hicolor/32x32/apps/zcrossword.xpm"
cp "$here/zcrossword-mime.xml" "$data/mime/packages/zcrossword.xml"

if command -v update-mime-database > /dev/null 2>&1; then
    update-mime-database "$data/mime" > /dev/null 2>&1 || true
fi
if command -v update-desktop-database > /dev/null 2>&1; then
    update-desktop-database "$data/applications" > /dev/null 2>&1 || true
fi
if command -v xdg-mime > /dev/null 2>&1; then
    xdg-mime default "$id.desktop" application/x-zcrossword-working \
        application/x-zcrossword-finished application/x-ipuz > /dev/null 2>&1 || true
fi
exit 0
