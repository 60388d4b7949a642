#!/usr/bin/env bash
# Checks the library search paths (RUNPATH/RPATH) of the built and of the installed programs: every entry
# must be absolute or start with $ORIGIN; an empty or relative entry would load libraries from the folder
# a user starts the program in.
set -euo pipefail
build="$1"
command -v readelf >/dev/null || { echo "readelf fehlt (Debian-Paket binutils)"; exit 77; }
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
cmake --install "$build" --prefix "$ziel" >/dev/null
fehler=0
for programm in "$build/zantor" "$build/zantor-cli" "$build/zantor-accessleser" "$ziel"/bin/* "$ziel"/libexec/zantor/*; do
  pfade=$(readelf -d "$programm" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  [ -z "$pfade" ] && continue
  rest="$pfade:"
  while [ -n "$rest" ]; do
    eintrag="${rest%%:*}"
    rest="${rest#*:}"
    case "$eintrag" in
      /*|'$ORIGIN'|'$ORIGIN'/*) ;;
      *) echo "$programm: unsicherer Suchpfad-Eintrag '$eintrag' in [$pfade]"; fehler=1 ;;
    esac
  done
done
exit $fehler
