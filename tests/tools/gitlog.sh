#!/usr/bin/env bash
# git log -p over a history that holds a model cut short goes on past it,
# with the textconv set-up exactly as the README gives it.
# Arguments: slmtool and tools/README.md.
set -euo pipefail
slmtool=$1
readme=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/repo"
ln -s "$slmtool" "$work/bin/slmtool"
export PATH="$work/bin:$PATH" HOME="$work" GIT_CONFIG_NOSYSTEM=1 GIT_PAGER=cat
export GIT_AUTHOR_NAME=Test GIT_AUTHOR_EMAIL=test@example.com
export GIT_COMMITTER_NAME=Test GIT_COMMITTER_EMAIL=test@example.com
cd "$work/repo"
git init -q

attributes=$(grep -x '\*\.slm diff=slm' "$readme")
config=$(grep -x 'git config diff\.slm\.textconv ".*"' "$readme")
echo "$attributes" >.gitattributes
eval "$config"

echo '{"wingSpan": 30.5}' | slmtool build - plane.slm
git add .gitattributes plane.slm
git commit -qm whole
head -c 1000 plane.slm >cut.slm
mv cut.slm plane.slm
git commit -qam "cut short"
slmtool get plane.slm wingSpan >/dev/null 2>&1 && { echo "FAIL: the cut file reads whole"; exit 1; }
echo '{"wingSpan": 32}' | slmtool build - plane.slm
git commit -qam "whole again"

git log -p >log.txt 2>err.txt || { echo "FAIL: git log -p failed:"; cat err.txt; exit 1; }
check() {
    grep -qF -- "$1" log.txt || { echo "FAIL: the log lacks: $1"; cat log.txt; exit 1; }
}
check '+  wingSpan [ft] = 32'
check '+  wingSpan [ft] = 30.5'
check '-  wingSpan [ft] = 30.5'
check '+The model is incomplete: the file is 1000 bytes long, and cyp is the first member it does not hold in full; no member from there on is shown.'
[[ $(grep -c '^commit ' log.txt) -eq 3 ]] || { echo "FAIL: not every commit is shown"; exit 1; }
echo "git log -p shows every commit."
