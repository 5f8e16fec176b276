#!/bin/sh
# Every text of the windows has its English: lupdate run over the sources into a copy of the
# committed translation file must find nothing new, nothing gone and nothing untranslated.
# Usage: translations.sh SOURCE-ROOT LUPDATE
set -eu
root=$1
lupdate=$2
committed=$root/src/ui/translations/vzi_en.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$committed" "$work/vzi_en.ts"
"$lupdate" -silent -no-obsolete -locations none "$root/src/ui" -ts "$work/vzi_en.ts" 2>/dev/null
if ! cmp -s "$committed" "$work/vzi_en.ts"; then
    echo "src/ui/translations/vzi_en.ts is not up to date with the sources; run tools/update_translations.sh:"
    diff -u "$committed" "$work/vzi_en.ts" || true
    exit 1
fi
if grep -n -B2 -e 'type="unfinished"' -e '<translation></translation>' "$committed"; then
    echo "texts above have no English translation in src/ui/translations/vzi_en.ts"
    exit 1
fi
# English marks its mnemonic inside a word ("&Build"), never with the Japanese "(&C)" after it.
if grep -n -E '<(translation|numerusform)>.*\(&amp;.\)' "$committed"; then
    echo "texts above carry a Japanese-style mnemonic hint in src/ui/translations/vzi_en.ts"
    exit 1
fi
