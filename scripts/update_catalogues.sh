#!/usr/bin/env bash
# Collects every text of the game (the Tr and Marked calls in src/) into po/tessaloon.pot and
# merges it into each language's catalogue, so translators see what is new and what went away.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

make_template() {
  git ls-files 'src/*.cpp' 'src/*.h' | LC_ALL=C sort |
    xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr --keyword=Marked \
      --add-comments=Translators: --add-location=file --sort-by-file --package-name=tessaloon --package-version=0.8 \
      --no-wrap -o "$1"
}

# Sourced by check_catalogues.sh for make_template only.
[ "${BASH_SOURCE[0]}" != "$0" ] && return 0

make_template po/tessaloon.pot
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$po" po/tessaloon.pot
  # A text the game no longer has goes; its translation is in the history.
  msgattrib --no-obsolete --no-wrap -o "$po" "$po"
done
