#!/usr/bin/env bash
# Refuses C++ files that are not in the form .clang-format describes (CI runs it; "cmake --build build
# --target format" brings them into it).
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format || command -v clang-format-14)
git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run -Werror
echo "Quelltext ist formatiert."
