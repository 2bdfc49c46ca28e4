#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it without
# installing anything into the system. Usage: package_check.sh BUILD-DIR
#
# cpack -G DEB gives zcrossword_<version>_<arch>.deb; lintian must report no
# error (the warnings left are listed in the README). The package is unpacked
# with dpkg-deb -x into a temporary root, and the program is run from there,
# with no data folder named and the build folder out of reach: --version
# (the version of project()), --help, conversions to .html, .ipuz and .pdf.
# The unpacked desktop entry, AppStream data, file types, icons, manual page
# and bash completion are checked too.
set -euo pipefail
build="$(cd "${1:?usage: package_check.sh BUILD-DIR}" && pwd)"
top="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "package check: $*" >&2
    failures=$((failures + 1))
}

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
deb="$work/out/zcrossword_${version}_${arch}.deb"
if ! (cd "$build" && cpack -G DEB -B "$work/out") > "$work/cpack.log" 2>&1 || [ ! -f "$deb" ]; then
    cat "$work/cpack.log" >&2
    echo "package check: cpack gave no zcrossword_${version}_${arch}.deb" >&2
    exit 1
fi
echo "package: $(basename "$deb"), $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

# lintian: errors fail the check; the rest is shown.
if ! lintian --fail-on error "$deb" 2> "$work/lintian.err"; then
    grep -v "root privileges" "$work/lintian.err" >&2 || true
    fail "lintian reports an error"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/games/zcrossword"
[ -x "$program" ] || fail "no usr/games/zcrossword in the package"
file -b "$program" | grep -q ", stripped" || fail "the program is not stripped"
if grep -rlF -- "$build" "$root" > "$work/build-paths"; then
    fail "files name the build folder: $(tr '\n' ' ' < "$work/build-paths")"
fi
[ -f "$root/usr/share/zcrossword/zcrossword-help.html" ] || fail "no help page in usr/share/zcrossword"
for doc in copyright changelog.Debian.gz README.md; do
    [ -f "$root/usr/share/doc/zcrossword/$doc" ] || fail "no usr/share/doc/zcrossword/$doc"
done

# The unpacked program, as a user would run it: from another folder, with
# its own home, no data folder named and no library path set.
home="$work/home"
mkdir -p "$home" "$work/run"
run() {
    (cd "$work/run" && env -u ZCROSSWORD_DATA_DIR -u LD_LIBRARY_PATH HOME="$home" \
        XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" LC_ALL=C.UTF-8 "$program" "$@")
}
shown="$(run --version)" || fail "--version exited $?"
[ "$shown" = "Зентарный Кроссворд (zcrossword) $version" ] || fail "--version says: $shown"
run --help > "$work/help.txt" || fail "--help exited $?"
grep -q -- "--convert" "$work/help.txt" || fail "--help does not list --convert"
puzzle="$top/fuzz/corpus/numbered.mcr"
for kind in html ipuz pdf; do
    run --convert "$puzzle" "$work/run/puzzle.$kind" || fail "--convert to .$kind exited $?"
done
grep -q "<html" "$work/run/puzzle.html" 2> /dev/null || fail "the .html output is not a page"
grep -q "ipuz.org" "$work/run/puzzle.ipuz" 2> /dev/null || fail "the .ipuz output is not ipuz"
[ "$(head -c 4 "$work/run/puzzle.pdf" 2> /dev/null)" = "%PDF" ] || fail "the .pdf output is not a PDF"
# The scored word list, where the package carries one, is read from
# share/zcrossword beside the program.
if [ -f "$root/usr/share/zcrossword/ru-words.txt" ]; then
    [ -n "$(run --match "к?т" | head -n 1)" ] || fail "--match finds no word in the installed list"
fi

# What the desktop reads.
id=org.example.zcrossword
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Exec=/usr/games/zcrossword %f" "$root/usr/share/applications/$id.desktop" ||
    fail "the desktop entry does not start /usr/games/zcrossword"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root" > /dev/null || fail "appstreamcli validate-tree"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream release is not $version"
# One database with the system's own types, as once installed.
cp -r "$root/usr/share/mime" "$work/mime"
cp /usr/share/mime/packages/freedesktop.org.xml "$work/mime/packages/"
if ! update-mime-database "$work/mime" > "$work/mime.log" 2>&1 || grep -qi "error\|warning" "$work/mime.log"; then
    fail "the file types: $(cat "$work/mime.log")"
fi
# Files known by their type as a desktop sees them (GIO, where it is there):
# a finished crossword is not a Canon raw photo, though both are "*.crw".
if command -v gio > /dev/null; then
    cp "$puzzle" "$work/run/sample.mcr"
    cp "$top/fuzz/corpus/answers.crw" "$work/run/sample.crw"
    cp "$work/run/puzzle.ipuz" "$work/run/sample.ipuz"
    for pair in mcr:application/x-zcrossword-working crw:application/x-zcrossword-finished \
        ipuz:application/x-ipuz; do
        type="$(XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work/none" gio info \
            -a standard::content-type "$work/run/sample.${pair%%:*}" | sed -n 's/.*content-type: //p')"
        [ "$type" = "${pair#*:}" ] || fail "a .${pair%%:*} file is taken for $type"
    done
fi
for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file -b "$icon" 2> /dev/null | grep -q "PNG image data, $size x $size" || fail "no $size x $size icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# The manual page renders without a warning and names every option.
python3 "$top/scripts/check_man_page.py" "$program" "$root/usr/share/man/man1/zcrossword.1.gz" ||
    fail "the manual page"
# bash completion offers the options of the program it completes.
completed="$(bash -c 'shopt -s extglob; source "$1"; COMP_WORDS=("$2" --conv); COMP_CWORD=1; _zcrossword
    printf "%s" "${COMPREPLY[*]}"' sh "$root/usr/share/bash-completion/completions/zcrossword" "$program")"
[ "$completed" = "--convert" ] || fail "bash completion of --conv gives: $completed"

if [ "$failures" -gt 0 ]; then
    echo "package check: $failures failed" >&2
    exit 1
fi
echo "package check: passed"
