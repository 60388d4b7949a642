#!/usr/bin/env bash
# Sets up everything (packages only when one is missing), builds, and starts the program. Without an
# argument "SV=…" the school's data live in ${XDG_DATA_HOME:-$HOME/.local/share}/ZANTOR, outside the
# source checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build
argumente=("$@")
mit_schule=0
for a in "$@"; do
  case "$a" in SV=*) mit_schule=1 ;; esac
done
if [ $mit_schule -eq 0 ]; then
  schule="${XDG_DATA_HOME:-$HOME/.local/share}/ZANTOR"
  mkdir -p "$schule"
  echo "Schulordner: $schule (ein anderer mit SV=ORDNER)"
  argumente+=("SV=$schule")
fi
exec build/zantor "${argumente[@]}"
