#!/usr/bin/env bash
# Sets up everything, builds, and runs the whole test suite (without a display).
# ZANTOR_CMAKE_OPTIONEN may add options for CMake (CI builds with warnings as errors).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# shellcheck disable=SC2086
cmake -S . -B build -G Ninja ${ZANTOR_CMAKE_OPTIONEN:-}
cmake --build build --parallel "$(nproc)"
cd build
# In parallel: tests that share a resource (the print system, a port) say so in their RESOURCE_LOCK.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
