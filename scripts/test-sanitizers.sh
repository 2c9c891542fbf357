#!/usr/bin/env bash
# Second build with the address and undefined-behaviour sanitizers, then every test headless under it.
# Undefined behaviour stops the test that hits it (-fno-sanitize-recover); leak checking is off because
# the system's graphics and font libraries keep allocations for the life of the process.
# Run after scripts/test.sh (which installs the packages). The build goes to build-asan/ (or $DORVIK_ASAN_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DORVIK_ASAN_BUILD_DIR:-$here/build-asan}"
# Line tables (-g1) are all a sanitizer's report needs for its file:line stacks; full debug information
# would make the build a third slower. The standard library's own checks stop what the sanitizers cannot
# see, such as an empty std::optional read.
flags="-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS"

# The test programs also run at build time (test discovery, the generators of the shipped files).
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Every test, none of the benchmarks (no test runs them).
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 "${launcher[@]}" \
        -DDORVIK_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
fi
cmake --build "$build" -j "${DORVIK_JOBS:-$(nproc)}"
ctest --test-dir "$build" --output-on-failure -j "${DORVIK_JOBS:-$(nproc)}" --timeout 600
