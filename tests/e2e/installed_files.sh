#!/usr/bin/env bash
# Installs the build into a prefix whose path holds blanks and checks what a
# desktop needs of it: the programs, the sound files and Help pages where
# the program looks for them, a valid desktop entry, AppStream metainfo and
# the icons the entry names.
# Usage: installed_files.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/skaki install XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/my programs/skaki"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

DESTDIR= cmake --install "$build" --prefix "$prefix" >/dev/null

for program in skaki skaki-engine; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

# The program looks for its files in ../share/skaki beside bin (the build
# tree's Help folder beside the executable would win, so none may be there).
data="$prefix/share/skaki"
[ ! -e "$prefix/bin/Help" ] || fail "bin/Help would hide share/skaki"
for sound in E 2 4 - Oo Ooo check Mate Stale; do
    [ -s "$data/$sound.wav" ] || fail "sound $sound.wav missing in share/skaki"
done
for page in King Queen Bishop Knight Rook Pawn Index Chessboard Endgames; do
    [ -s "$data/Help/$page.html" ] || fail "Help/$page.html missing in share/skaki"
done

desktop="$prefix/share/applications/org.skaki.Skaki.desktop"
metainfo="$prefix/share/metainfo/org.skaki.Skaki.metainfo.xml"
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
    grep -qx 'Exec=skaki %f' "$desktop" || fail "the desktop entry does not start skaki with the file"
    grep -q '^MimeType=.*application/x-chess-pgn;' "$desktop" ||
        fail "the desktop entry does not declare the PGN type"
    # The entry's name differs from the window class, so the desktop needs
    # the class to put the running window under the entry's icon.
    grep -qx 'StartupWMClass=skaki' "$desktop" || fail "the desktop entry names no window class"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    compgen -G "$prefix/share/icons/hicolor/*/apps/$icon.*" >/dev/null ||
        fail "no hicolor icon named $icon"
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
        fail "no scalable icon $icon.svg"
else
    fail "no desktop entry in share/applications"
fi
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
    grep -q '<launchable type="desktop-id">org.skaki.Skaki.desktop</launchable>' "$metainfo" ||
        fail "the metainfo does not launch the desktop entry"
else
    fail "no AppStream metainfo in share/metainfo"
fi

# The engine program answers on its own, from its installed place.
if [ -x "$prefix/bin/skaki-engine" ]; then
    answer=$(printf 'uci\nisready\nquit\n' | timeout 20 "$prefix/bin/skaki-engine") ||
        fail "skaki-engine failed"
    grep -q '^uciok' <<<"$answer" && grep -q '^readyok' <<<"$answer" ||
        fail "skaki-engine did not answer uci and isready: $answer"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed files are in place"
