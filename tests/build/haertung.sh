#!/usr/bin/env bash
# Checks that the installed programs are built hardened, as Debian builds its packages: position-independent
# (PIE), stack protector (canary), relocations read-only after start (RELRO) and bound at start (BIND_NOW),
# and, in an optimised build, the fortified C library calls (_FORTIFY_SOURCE).
#   haertung.sh BUILD_ORDNER BUILD_TYP
set -euo pipefail
build="$1"
typ="${2:-}"
command -v readelf >/dev/null || { echo "readelf fehlt (Debian-Paket binutils)"; exit 77; }
ziel=$(mktemp -d)
trap 'rm -rf "$ziel"' EXIT
DESTDIR="$ziel" cmake --install "$build" --prefix /usr >/dev/null
fehler=0
melde() { echo "$1: $2"; fehler=1; }
for programm in "$ziel/usr/bin/zantor" "$ziel/usr/bin/zantor-cli" "$ziel/usr/libexec/zantor/zantor-accessleser"; do
  [ -f "$programm" ] || { melde "$programm" "nicht installiert"; continue; }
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
  # Debian's own check, where devscripts is there, agrees. Control-flow protection is compiled in, but
  # Debian 12's C start files (Scrt1.o, crti.o) carry no IBT/SHSTK note, so no linked program shows one.
  if command -v hardening-check >/dev/null; then
    hardening-check --nofortify --nocfprotection "$programm" >/dev/null || melde "$programm" "hardening-check: $(hardening-check --nofortify --nocfprotection "$programm" | grep -v ': yes' | tail -n +2 | tr '\n' ' ')"
  fi
done
[ $fehler -eq 0 ] && echo "gehärtet: zantor, zantor-cli, zantor-accessleser"
exit $fehler
