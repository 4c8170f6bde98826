#!/usr/bin/env bash
# Every message of the program is translated, and no translation is kept for a text the program no
# longer has: lupdate is run over copies of the committed files, which stay untouched.
#   check_translations.sh <source root> <lupdate>
set -euo pipefail
root=$1
lupdate=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/translations/kalintor_*.ts "$work"/
KALINTOR_TS_DIR="$work" LUPDATE="$lupdate" "$root/scripts/update-translations" -silent
python3 - "$work" <<'PY'
import glob, sys
import xml.etree.ElementTree as ET
work = sys.argv[1]
faults = []
for path in sorted(glob.glob(work + '/kalintor_*.ts')):
    name = path.rsplit('/', 1)[1]
    for context in ET.parse(path).getroot().iter('context'):
        context_name = context.findtext('name')
        for message in context.iter('message'):
            kind = message.find('translation').get('type')
            source = message.findtext('source')
            if kind == 'unfinished':
                faults.append(f'{name}: {context_name}: unfinished: {source!r}')
            elif kind in ('vanished', 'obsolete'):
                faults.append(f'{name}: {context_name}: no longer in the code: {source!r}')
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
PY
