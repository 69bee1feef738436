#!/usr/bin/env bash
# cmake --install puts slmtool, its man page and its bash completion where
# a system looks for them. Argument: the build folder.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/slmtool share/man/man1/slmtool.1 share/bash-completion/completions/slmtool; do
    [[ -f $prefix/$file ]] || { echo "FAIL: $file is not installed"; exit 1; }
done
"$prefix/bin/slmtool" --version | grep -q '^slmtool ' || { echo "FAIL: the installed slmtool does not run"; exit 1; }
grep -q '^complete -F _slmtool slmtool$' "$prefix/share/bash-completion/completions/slmtool" \
    && grep -q '^_slmtool_members=.*wingSpan' "$prefix/share/bash-completion/completions/slmtool" \
    || { echo "FAIL: the installed completion is not the generated one"; exit 1; }
echo "Installed: $(cd "$prefix" && find . -path '*slmtool*' | sort | tr '\n' ' ')"
