#!/usr/bin/env bash
# Installs every Debian package that building, running and testing ZANTOR needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

pakete=(
  # build
  cmake ninja-build pkg-config g++ git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  libqt6sql6-sqlite libqt6sql6-odbc unixodbc-dev
  libqpdf-dev libpoppler-qt6-dev mdbtools mdbtools-dev libssl-dev openssl
  libgtest-dev
  # fuzzing the readers (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # running: fonts so that the offscreen platform and printing have glyphs for umlauts
  fonts-dejavu-core
  # tests: independent readers and a virtual display
  poppler-utils python3-pypdf python3-xlrd unrtf xvfb xauth
  # tests: a real print queue (the tests start cupsd themselves)
  cups cups-client cups-bsd printer-driver-cups-pdf
)

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${pakete[@]}"
