#!/usr/bin/env bash
# The files a Debian desktop reads about the program, as its own checkers
# read them: the desktop entry (desktop-file-validate), the AppStream
# metadata (appstreamcli), both manual pages (man --warnings), and the
# package's changelog in Debian's format (dpkg-parsechangelog when present).
#   check_desktop_files.sh <source dir> <configured package dir>
set -uo pipefail
src=$1
out=$2
status=0
fail() { echo "ÉCHEC : $*" >&2; status=1; }
need() { command -v "$1" >/dev/null || { echo "$1 manque (paquet $2) : test sauté" >&2; exit 77; }; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db

report=$(desktop-file-validate "$src/assets/veruruzi.desktop" 2>&1)
[ -z "$report" ] || fail "entrée de bureau : $report"

metainfo=$(ls "$out"/*.metainfo.xml)
report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
  fail "métadonnées AppStream : $report"
grep -q '^[IWEP]:' <<<"$report" && fail "métadonnées AppStream : $report"
# The desktop entry it names is the one installed.
grep -q '<launchable type="desktop-id">veruruzi.desktop</launchable>' "$metainfo" ||
  fail "les métadonnées ne nomment pas veruruzi.desktop"
for lang in "" fr; do
  grep -q "<summary${lang:+ xml:lang=\"$lang\"}>" "$metainfo" || fail "résumé ${lang:-en} absent"
done
# Each screenshot it shows is a picture of the docs folder.
for shot in $(grep -o '/docs/[^<]*\.png' "$metainfo"); do
  [ -f "$src$shot" ] || fail "capture $shot absente de docs/"
done

for page in "$out/man/veruruzi.1" "$out/man/fr/veruruzi.1"; do
  report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$report" ] || fail "page de manuel $page : $report"
  grep -q '@' "$page" && fail "page de manuel $page : variable non remplacée"
done
# The options the manual lists are those the program's --help lists.
for option in -h --help -v --version; do
  grep -qF -- "${option//-/\\-}" "$out/man/veruruzi.1" || fail "option $option absente du manuel"
done

if command -v dpkg-parsechangelog >/dev/null; then
  dpkg-parsechangelog -l "$out/changelog" >/dev/null 2>&1 ||
    fail "journal des modifications illisible pour Debian"
fi
[ $status = 0 ] && echo "Fichiers du bureau : valides."
exit $status
