#!/usr/bin/env bash
# The man page renders without a warning and describes every command and
# option slmtool has. Arguments: the page and slmtool.
set -euo pipefail
page=$1
slmtool=$2

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then
    echo "FAIL: groff warns:"
    echo "$warnings"
    exit 1
fi

failures=0
eval "$("$slmtool" --bash-completion-words)"
for command in $_slmtool_commands; do
    if ! grep -q "^\.SS \"$command[ \"]" "$page"; then
        echo "FAIL: no section for the command $command"
        failures=$((failures + 1))
    fi
    for option in ${_slmtool_options[$command]} $_slmtool_global_options; do
        if ! grep -qF -- "${option//-/\\-}" "$page"; then
            echo "FAIL: the option $option of $command is not described"
            failures=$((failures + 1))
        fi
    done
done
[[ $failures -eq 0 ]] || exit 1
echo "The man page renders and describes every command."
