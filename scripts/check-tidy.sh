#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the program's own sources,
# using the compile commands of a configured build folder. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
run-clang-tidy -p "$build" -j "$jobs" -quiet "$PWD/(model|check|catalogue|framework|edit|document|app|tools)/[^/]+\.cpp$"
