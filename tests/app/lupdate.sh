#!/usr/bin/env bash
# lupdate reads every marked text of the sources without a warning. A class
# that inherits tr() from its base without a context of its own draws one:
# the program would ask for the base's context, the template hold its own,
# and the translation would never be found. Arguments: lupdate and the list
# of the translated sources.
set -euo pipefail
lupdate=$1
sources=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
output=$("$lupdate" -locations none "@$sources" -ts "$scratch/skyloom.ts" 2>&1)
warnings=$(grep -v -e "^Updating '" -e "^    Found [0-9]* source text" <<<"$output" || true)
if [[ -n $warnings ]]; then
    echo "FAIL: lupdate warns:"
    echo "$warnings"
    exit 1
fi
count=$(grep -c "<message>" "$scratch/skyloom.ts")
if ((count < 100)); then
    echo "FAIL: lupdate found only $count texts"
    exit 1
fi
echo "lupdate found $count texts without a warning"
