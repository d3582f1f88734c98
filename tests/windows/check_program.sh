#!/usr/bin/env bash
# The Windows program's headers: a PE32+ executable for the graphical subsystem (no console
# window), importing only DLLs every Windows has, so that it is one .exe and nothing to install.
#   tests/windows/check_program.sh build-windows/vontar-orvanel.exe
set -euo pipefail
programme="$1"
description="$(file -b "$programme")"
echo "file: $description"
case "$description" in
  "PE32+ executable (GUI) x86-64"*) ;;
  *) echo "FAILED: not a PE32+ GUI executable" >&2; exit 1 ;;
esac

# The system's own DLLs (compared without case, as Windows does).
permises="advapi32.dll bcrypt.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll
user32.dll ws2_32.dll iphlpapi.dll"
echec=0
while read -r dll; do
  echo "imports: $dll"
  if ! grep -qiwF -- "$dll" <<< "$permises"; then
    echo "FAILED: $dll is not a system DLL" >&2
    echec=1
  fi
done < <(x86_64-w64-mingw32-objdump -p "$programme" | sed -n 's/^\s*DLL Name: //p')
exit "$echec"
