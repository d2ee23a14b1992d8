#!/usr/bin/env bash
# Makes the release of one commit twice, in two different settings, and compares every file
# byte for byte:
#
#   scripts/check-reproducible.sh [--only deb,windows,web,source] [COMMIT]   (default: HEAD)
#
# The two builds run one after the other, each with scripts/release.sh in a clone of its own:
#                 first build                    second build
#   folder        .../a/corvellan                .../second-build-in-a-longer-folder/corvellan
#   clock         the real one                   a day later (faketime)
#   time zone     UTC                            Pacific/Kiritimati (UTC+14)
#   locale        C.UTF-8                        fr_FR.UTF-8 (made here with localedef)
#   umask         022                            002
#   host name     this machine's                 another one, where unshare --uts is allowed
# Both take SOURCE_DATE_EPOCH from the commit, as a release does. Where two files differ, the
# first differences diffoscope finds are printed. Prints "N of N identical" and exits 1 unless
# every download is. --only checks some of the downloads (CI checks the .deb, the site and the
# source; the whole check takes about twice as long as a release).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

parts="deb,windows,web,source"
commit=HEAD
while [ $# -gt 0 ]; do
  case $1 in
    --only) parts=$2; shift 2 ;;
    -*) echo "usage: scripts/check-reproducible.sh [--only PARTS] [COMMIT]" >&2; exit 2 ;;
    *) commit=$1; shift ;;
  esac
done
commit=$(git rev-parse --verify "$commit^{commit}")

scripts/install-deps.sh --windows --web --release --release-check

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-reproducible-XXXXXX")
trap 'rm -rf "$work"' EXIT
first=$work/a/corvellan
second=$work/second-build-in-a-longer-folder/corvellan

# The second build's locale, made from the locales package's sources into a folder of our own.
locales=$work/locales
mkdir -p "$locales"
localedef -i fr_FR -f UTF-8 "$locales/fr_FR.UTF-8" 2>/dev/null ||
  [ -e "$locales/fr_FR.UTF-8/LC_CTYPE" ] || { echo "check-reproducible: no fr_FR locale" >&2; exit 1; }

rename_host=()
if unshare --uts true 2>/dev/null; then
  rename_host=(unshare --uts sh -c 'hostname corvellan-second-build && exec "$@"' sh)
else
  echo "(unshare --uts is not allowed here: both builds run under this host name)"
fi

build() {  # folder label environment...: clones the commit into folder and releases it there
  local folder=$1 label=$2 build_started=$SECONDS
  shift 2
  mkdir -p "$(dirname "$folder")"
  git clone --quiet --no-checkout "$root" "$folder"
  git -C "$folder" checkout --quiet --detach "$commit"
  echo "== $label build in $folder"
  if ! (cd "$folder" && "$@" scripts/release.sh --only "$parts" >"$folder.log" 2>&1); then
    echo "check-reproducible: the $label build failed; the end of its log:" >&2
    tail -n 40 "$folder.log" >&2
    exit 1
  fi
  grep '^== done' "$folder.log" || true
  echo "-- $label build: $((SECONDS - build_started)) s"
}

build "$first" first env TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 bash -c 'umask 022 && exec "$@"' sh
build "$second" second "${rename_host[@]}" env TZ=Pacific/Kiritimati LOCPATH="$locales" \
  LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 faketime -f +1d bash -c 'umask 002 && exec "$@"' sh

# Every file of both dist/ folders; the downloads are counted.
same=0
total=0
status=0
names=$( (cd "$first/dist" && ls; cd "$second/dist" && ls) | LC_ALL=C sort -u)
for name in $names; do
  download=0
  case $name in SHA256SUMS | RELEASE-NOTES.md) ;; *) download=1 ;; esac
  total=$((total + download))
  if [ ! -e "$first/dist/$name" ] || [ ! -e "$second/dist/$name" ]; then
    echo "DIFFERENT $name: made by one build only"
    status=1
  elif cmp -s "$first/dist/$name" "$second/dist/$name"; then
    echo "identical $name  $(sha256sum <"$first/dist/$name" | cut -c1-64)"
    same=$((same + download))
  else
    echo "DIFFERENT $name; the first differences diffoscope finds:"
    timeout 900 diffoscope --text - --no-progress "$first/dist/$name" "$second/dist/$name" 2>&1 |
      head -n 80 | sed 's/^/    /' || true
    status=1
  fi
done
echo "$same of $total downloads identical ($((SECONDS - started)) s)"
exit $status
