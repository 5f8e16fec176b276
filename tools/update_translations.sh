#!/usr/bin/env bash
# Refreshes the windows' translation file src/ui/translations/vzi_en.ts from the sources with
# Qt Linguist's lupdate (Debian package qt6-l10n-tools): new texts come in unfinished, texts no
# longer in the sources go. Translate the new ones (Qt Linguist, or by hand in the file); the
# test translations_are_complete fails while any is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
"$lupdate" -silent -no-obsolete -locations none -source-language ja_JP -target-language en_US \
    "$root/src/ui" -ts "$root/src/ui/translations/vzi_en.ts"
