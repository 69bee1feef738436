#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test,
# then clang-tidy and the fuzzers: the full run CI makes.
#   ./test.sh --quick   the format check, the build and the tests only: the
#                       loop of editing, building and testing
set -euo pipefail
cd "$(dirname "$0")"

quick=0
case "${1:-}" in
"") ;;
--quick) quick=1 ;;
*)
    echo "usage: ./test.sh [--quick]" >&2
    exit 2
    ;;
esac

source scripts/deps.sh
skyloom_install_deps

jobs=$(nproc 2>/dev/null || echo 2)

scripts/check-format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKYLOOM_SANITIZE=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
if [ "$quick" -eq 1 ]; then
    echo "All tests passed (quick: no clang-tidy, no fuzzing)."
    exit 0
fi
scripts/check-tidy.sh build

# The fuzz targets need clang's libFuzzer; without clang they are skipped.
fuzz_probe='#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }'
if command -v clang++ >/dev/null 2>&1 \
    && echo "$fuzz_probe" | clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /tmp/skyloom-fuzz-probe.$$ 2>/dev/null; then
    rm -f /tmp/skyloom-fuzz-probe.$$
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYLOOM_FUZZ=ON
    cmake --build build-fuzz -j "$jobs"
    corpus=build-fuzz/corpus
    rm -rf "$corpus" && mkdir -p "$corpus"
    build-fuzz/tests/fuzz/make_fuzz_seeds "$corpus"
    build-fuzz/tests/fuzz/fuzz_model -max_total_time=30 -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/ "$corpus"
    corpus=build-fuzz/corpus-assignment
    rm -rf "$corpus" && mkdir -p "$corpus"
    cp tests/fuzz/assignment-seeds/* "$corpus"
    build-fuzz/tests/fuzz/fuzz_assignment -max_total_time=30 -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/assignment- "$corpus"
    corpus=build-fuzz/corpus-acceptedfindings
    rm -rf "$corpus" && mkdir -p "$corpus"
    cp tests/fuzz/acceptedfindings-seeds/* "$corpus"
    build-fuzz/tests/fuzz/fuzz_acceptedfindings -max_total_time=30 -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/acceptedfindings- "$corpus"
else
    echo "clang++ with libFuzzer not found: skipping the fuzz run"
fi
echo "All tests passed."
