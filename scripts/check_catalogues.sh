#!/usr/bin/env bash
# The catalogue check: every text of the game (the Tr and Marked calls in src/) has a translated
# entry in each catalogue under po/, no catalogue keeps an entry the game no longer has, msgfmt
# accepts each one, po/tessaloon.pot is up to date, and no Japanese text in src/ is left unmarked.
# scripts/update_catalogues.sh brings the template and the catalogues up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=update_catalogues.sh
source scripts/update_catalogues.sh

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "check_catalogues: $*" >&2; failed=1; }

make_template "$tmp/sources.pot"
if ! msgcmp --use-untranslated po/tessaloon.pot "$tmp/sources.pot" >"$tmp/out" 2>&1 ||
   ! msgcmp --use-untranslated "$tmp/sources.pot" po/tessaloon.pot >"$tmp/out" 2>&1; then
  cat "$tmp/out" >&2
  fail "po/tessaloon.pot differs from the texts in src/: run scripts/update_catalogues.sh"
fi

for po in po/*.po; do
  msgfmt --check -o /dev/null "$po" || fail "$po: msgfmt --check refuses it"
  # Without --use-untranslated an untranslated entry counts as missing.
  msgcmp "$po" "$tmp/sources.pot" || fail "$po: texts of the game without a translation (above)"
  msgcmp --use-untranslated "$tmp/sources.pot" "$po" || fail "$po: entries the game no longer has (above)"
  [ -z "$(msgattrib --only-fuzzy --no-obsolete "$po")" ] || fail "$po: fuzzy entries wait for a translator"
  [ -z "$(msgattrib --only-obsolete "$po")" ] || fail "$po: obsolete (#~) entries: run scripts/update_catalogues.sh"
done

# A Japanese text outside Tr and Marked would never be translated. The platform layer names
# fonts; u8 literals are the developer's own console output.
unmarked=$(git ls-files 'src/*.cpp' 'src/*.h' | grep -v '^src/platform/' |
  xargs env LC_ALL=C.UTF-8 grep -nP '(?<!u8)"[^"]*[\x{3040}-\x{30ff}\x{4e00}-\x{9fff}]' |
  grep -vP '^[^:]+:[0-9]+:\s*//' | grep -v 'Marked(\|Tr(\|"ＭＳ ' || true)
if [ -n "$unmarked" ]; then
  echo "$unmarked" >&2
  fail "Japanese texts above are not marked with Tr or Marked"
fi
exit $failed
