#!/usr/bin/env bash
# What the Windows programs carry and need, read from the files themselves: they import nothing
# but Windows' own DLLs (everything else is linked in), and carry the manifest (per-monitor DPI
# awareness), the version information (the project's version) and the icon.
# Usage: program_check.sh WINDOWS_BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: program_check.sh WINDOWS_BUILD_DIR}" && pwd)
objdump=x86_64-w64-mingw32-objdump
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The DLLs every Windows 10 has; a program that needs any other would not start from the zip.
system_dlls="advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll
  setupapi.dll shell32.dll user32.dll version.dll winmm.dll"
for program in corvellan corvellan-replay; do
  exe="$build/$program.exe"
  imports=$("$objdump" -p "$exe" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
  [ -n "$imports" ] || fail "$program.exe: no imports read"
  for dll in $imports; do
    case " $(echo $system_dlls) " in
      *" $dll "*) ;;
      *) fail "$program.exe imports $dll, which Windows does not have" ;;
    esac
  done
  resources=$("$objdump" -s -j .rsrc "$exe" 2>/dev/null | wc -l)
  [ "$resources" -gt 10 ] || fail "$program.exe has no resources"
  # Read whole first: `strings | grep -q` fails under pipefail whenever grep's early exit
  # leaves strings writing into a closed pipe.
  text=$(strings -a "$exe")
  wide=$(strings -a -el "$exe")
  grep -q 'PerMonitorV2' <<<"$text" || fail "$program.exe: no per-monitor DPI manifest"
  grep -q '^ProductVersion$' <<<"$wide" || fail "$program.exe: no version information"
  # What Explorer's Properties show, and the manifest, name the project's version.
  for field in FileVersion ProductVersion; do
    shown=$(awk -v field="$field" '$0 == field { getline; print; exit }' <<<"$wide")
    [ "$shown" = "$version" ] || fail "$program.exe: $field is '$shown', not $version"
  done
  grep -q "assemblyIdentity .*version=\"$version.0\"" <<<"$text" ||
    fail "$program.exe: its manifest does not name version $version.0"
  grep -q "^$program.exe$" <<<"$wide" || fail "$program.exe: its version names another file"
  echo "$program.exe imports: $(echo $imports)"
done
# The icon: five PNG images (Windows reads PNG icons since Vista), beside the one "IHDR" the
# game's own PNG writer names.
[ "$(strings -a "$build/corvellan.exe" | grep -c 'IHDR')" -ge 6 ] ||
  fail "corvellan.exe does not carry the icon's five images"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: the programs import only Windows' own DLLs and carry manifest, version and icon"
