#!/usr/bin/env bash
# Checks that the programs are built hardened, as Debian builds its packages: position-independent
# (PIE), stack protector (canary), relocations read-only after start (RELRO) and bound at start
# (BIND_NOW), and, in an optimised build, the fortified C library calls (_FORTIFY_SOURCE).
#   haertung.sh BUILD_ORDNER BUILD_TYP
set -euo pipefail
build="$1"
typ="${2:-}"
command -v readelf >/dev/null || { echo "readelf fehlt (Debian-Paket binutils)"; exit 77; }
fehler=0
melde() { echo "$1: $2"; fehler=1; }
for programm in "$build/zantor" "$build/zantor-cli" "$build/zantor-accessleser"; do
  kopf=$(readelf -h "$programm")
  dynamisch=$(readelf -d "$programm")
  programmkoepfe=$(readelf -lW "$programm")
  symbole=$(readelf --dyn-syms -W "$programm")
  grep -q "Type:.*DYN" <<<"$kopf" || melde "$programm" "kein PIE"
  grep -q "GNU_RELRO" <<<"$programmkoepfe" || melde "$programm" "kein RELRO"
  grep -Eq "BIND_NOW|FLAGS_1.*NOW" <<<"$dynamisch" || melde "$programm" "kein BIND_NOW"
  grep -q "__stack_chk_fail" <<<"$symbole" || melde "$programm" "kein Stack-Schutz"
  # The fortified calls (__fprintf_chk, __open_2, …) of an optimised build. The small helper has none to
  # show: its only candidates copy buffers whose sizes are known at run time alone.
  case "$typ:$(basename "$programm")" in
    Release:zantor-accessleser|RelWithDebInfo:zantor-accessleser|MinSizeRel:zantor-accessleser) ;;
    Release:*|RelWithDebInfo:*|MinSizeRel:*)
      grep -Eq "__[a-z0-9_]+_(chk|2)@" <<<"$symbole" || melde "$programm" "keine geprüften Aufrufe (_FORTIFY_SOURCE)" ;;
  esac
done
exit $fehler
