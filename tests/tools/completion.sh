#!/usr/bin/env bash
# Sources the generated bash completion and checks what it offers where a
# user presses Tab. Arguments: the completion file and slmtool.
set -u
completion=$1
slmtool=$2
# shellcheck source=/dev/null
source "$completion" || exit 1

failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch plane.slm plain.json

# expect WORD... -- CANDIDATE...: the words as bash splits the line (it splits
# at '=' too), the last one being completed.
expect() {
    local words=()
    while [[ $1 != -- ]]; do
        words+=("$1")
        shift
    done
    shift
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMPREPLY=()
    _slmtool slmtool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got want
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    if [[ $got != "$want" ]]; then
        echo "FAIL: slmtool ${words[*]:1}<TAB> offers [$got], expected [$want]"
        failures=$((failures + 1))
    fi
}

expect slmtool d -- derive diff dump
expect slmtool g -- get
expect slmtool --v -- --version
expect slmtool dump --j -- --json
expect slmtool dump --t -- --textconv
expect slmtool set f.slm wing -- wingArea= wingEfficiency= wingMeanChord= wingSpan=
expect slmtool set f.slm --json wing -- wingArea= wingEfficiency= wingMeanChord= wingSpan=
expect slmtool get f.slm wingS -- wingSpan
expect slmtool get - numberOfE -- numberOfEnginePistons numberOfEngines
expect slmtool set f.slm wingSpan = '' --
expect slmtool set f.slm wingSpan = 3 wingM -- wingMeanChord=
expect slmtool set pl -- plain.json plane.slm
expect slmtool dump plane -- plane.slm
expect slmtool diff plane.slm pla -- plain.json plane.slm

# Every member the tool prints, and no other, completes after set FILE.
echo '{}' | "$slmtool" build - new.slm || exit 1
mapfile -t members < <("$slmtool" get new.slm | cut -d= -f1)
[[ ${#members[@]} -gt 100 ]] || { echo "FAIL: get printed ${#members[@]} members"; exit 1; }
expect slmtool get new.slm '' -- "${members[@]}"

[[ $failures -eq 0 ]] || exit 1
echo "The completion offers what was expected."
