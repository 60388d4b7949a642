#!/usr/bin/env bash
# Builds the fuzz targets of the readers with clang (libFuzzer, AddressSanitizer, UBSan) and runs each for
# SEKUNDEN seconds (default 60) on a copy of its seed corpus in fuzz/korpus/. New findings land in
# build-fuzz/funde/<target>/; the script fails when a target crashes, leaks or hangs.
#   bash scripts/fuzz.sh [SEKUNDEN] [ZIEL ...]
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden="${1:-60}"
shift || true
ziele=("$@")
[ ${#ziele[@]} -eq 0 ] && ziele=(abrechnungsdatei mehrarbeitsdatei einstellungen schluesselliste startargument accessdatei steuerdatei verbindung sperrdatei)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DBUILD_TESTING=OFF -DZANTOR_FUZZ=ON >/dev/null
cmake --build build-fuzz --target $(printf 'fuzz_%s ' "${ziele[@]}")
export ZANTOR_SCHLUESSEL="$PWD/data/zantor-schluessel.ini" QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for ziel in "${ziele[@]}"; do
  arbeit="build-fuzz/korpus/$ziel"
  funde="build-fuzz/funde/$ziel"
  mkdir -p "$arbeit" "$funde"
  echo "== $ziel: $sekunden s"
  # The project's seeds stay as they are; what the fuzzer adds goes into the build folder.
  "build-fuzz/fuzz/fuzz_$ziel" "$arbeit" "fuzz/korpus/$ziel" -max_total_time="$sekunden" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$funde/" -print_final_stats=1 2>&1 | tail -n 12
  test "${PIPESTATUS[0]}" -eq 0
done
