#!/usr/bin/env bash
# Builds the program and its tests as a Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-san/) and runs the whole test suite there: any memory error, leak or undefined behaviour fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$san" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" ${ZANTOR_CMAKE_OPTIONEN:-}
cmake --build build-san --parallel "$(nproc)"
cd build-san
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/../tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 --parallel "$(nproc)"
