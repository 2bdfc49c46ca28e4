#!/usr/bin/env bash
# Registers the program with the user's desktop: a menu entry and the two
# crossword file types, so that a double click on a ".mcr" or ".crw" file
# starts the program with that file. Usage: install.sh PROGRAM
# Installs into the user's own data folder only; the desktop's database
# tools are run when they are there, and their absence is not an error.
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

icon=accessories-text-editor
if [ -f "$top/resources/pictures/program.xpm" ]; then
    mkdir -p "$data/icons/hicolor/32x32/apps" &&
        cp "$top/resources/pictures/program.xpm" "$data/icons/hicolor/32x32/apps/zcrossword.xpm" &&
        icon=zcrossword
fi

exec_line="\"$quoted\""
sed -e "s|@EXEC@|$(printf '%s' "$exec_line" | sed -e 's/[|&\\]/\\&/g')|" -e "s|@ICON@|$icon|" \
    "$here/zcrossword.desktop.in" > "$data/applications/zcrossword.desktop"
cp "$here/zcrossword-mime.xml" "$data/mime/packages/zcrossword.xml"

if command -v update-mime-database > /dev/null 2>&1; then
    update-mime-database "$data/mime" > /dev/null 2>&1 || true
fi
if command -v update-desktop-database > /dev/null 2>&1; then
    update-desktop-database "$data/applications" > /dev/null 2>&1 || true
fi
if command -v xdg-mime > /dev/null 2>&1; then
    xdg-mime default zcrossword.desktop application/x-zcrossword-working \
        application/x-zcrossword-finished > /dev/null 2>&1 || true
fi
exit 0
