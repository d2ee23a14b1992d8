#!/usr/bin/env bash
# Writes the installer's licence page from a plain-text licence:
#
#   packaging/windows/licence-page.sh LICENSE OUT
#
# The page's text box wraps long lines itself, at its own width; lines broken for an 80-column
# file would be broken a second time and leave ragged rows. So each paragraph (lines up to a
# blank one) becomes a single line, paragraphs stay apart by one empty line, and the lines end
# in CR LF, as Windows' text box expects.
set -euo pipefail
export LC_ALL=C

if [ $# -ne 2 ]; then
  echo "usage: licence-page.sh LICENSE OUT" >&2
  exit 2
fi
[ -s "$1" ] || {
  echo "licence-page.sh: $1 is missing or empty" >&2
  exit 1
}
mkdir -p "$(dirname "$2")"
awk '
  { sub(/\r$/, ""); sub(/[ \t]+$/, "") }
  /^$/ { if (paragraph != "") { printf "%s%s\r\n", gap, paragraph; gap = "\r\n"; paragraph = "" } next }
  { sub(/^[ \t]+/, ""); paragraph = paragraph == "" ? $0 : paragraph " " $0 }
  END { if (paragraph != "") printf "%s%s\r\n", gap, paragraph }
' "$1" >"$2"
