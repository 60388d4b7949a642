#!/usr/bin/env bash
# Installs every Debian package that building, running and testing ZANTOR needs.
# Safe to run again: it installs only what is missing, and needs root only then.
set -euo pipefail

pakete=(
  # build
  cmake ninja-build pkg-config g++ git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev python3
  # build: the charts of "Auswertung"
  qt6-charts-dev libqt6opengl6-dev
  # build: the help module and its generator (the manual becomes "zantor.qch")
  qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools
  # running: Qt's own German texts (file, print and colour dialogs, context menus, key names)
  qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-odbc unixodbc-dev
  # running: documents open with the desktop's programs (xdg-open), which xdg-mime names beforehand
  xdg-utils
  # running: the ODBC drivers a school's database server may need (PostgreSQL; SQL Server's comes from its maker)
  odbc-postgresql
  libqpdf-dev libharfbuzz-dev libharfbuzz-subset0 libpoppler-qt6-dev mdbtools mdbtools-dev libssl-dev openssl
  # running: Code 39 bars of the printed forms
  libzint-dev
  libgtest-dev
  # fuzzing the readers (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # running: fonts so that the offscreen platform and printing have glyphs for umlauts; the change
  # notifications draw their values in Liberation Sans (Helvetica's widths), with DejaVu Sans for the rest
  fonts-dejavu-core fonts-liberation2
  # tests: independent readers and a virtual display
  poppler-utils qpdf python3-pypdf python3-xlrd unrtf xvfb xauth fontconfig
  # tests: a second PDF renderer, as viewers other than Poppler draw forms (MuPDF)
  mupdf-tools
  # tests: the overview's Word, RTF and Html files as a school's word processor lays them out (LibreOffice)
  libreoffice-writer-nogui
  # tests: a barcode reader for the printed forms; a database server the tests start themselves
  zbar-tools postgresql
  # the Debian package (cpack -G DEB with dpkg-shlibdeps) and its tests (AppStream, lintian, the desktop
  # entry, the register's file type as the desktop sees it)
  dpkg-dev appstream lintian desktop-file-utils shared-mime-info
  # tests: Debian's check of the programs' hardening (hardening-check)
  devscripts
  # code form: the C++ files keep the form .clang-format describes (scripts/pruefe-format.sh)
  clang-format
  # tests: the program as assistive technology sees it (accessibility bus, its Python bindings, keys
  # through the X test extension, a window manager that gives the keyboard back when a dialog closes)
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus xdotool openbox
  # tests: what a blind user hears (the screen reader, its speech server and voice; no sound card needed)
  orca speech-dispatcher espeak-ng
  # tests: a real print queue (the tests start cupsd themselves)
  cups cups-client cups-bsd printer-driver-cups-pdf
)

# Nothing to do (and no root needed) when every package is there already.
fehlend=()
for paket in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed"; then
    fehlend+=("$paket")
  fi
done
if [ ${#fehlend[@]} -eq 0 ]; then
  exit 0
fi
echo "Fehlende Pakete werden installiert: ${fehlend[*]}"

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${fehlend[@]}"
