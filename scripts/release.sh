#!/usr/bin/env bash
# Makes a release of the commit checked out, into dist/:
#   corvellan_VERSION_amd64.deb                Linux: the Debian package
#   corvellan-VERSION-windows-x64.zip          Windows: unzip and play
#   corvellan-VERSION-windows-x64-setup.exe    Windows: the installer
#   corvellan-VERSION-web.zip                  the static site, index.html at its top
#   corvellan-VERSION-source.tar.gz            the source (git archive)
#   SHA256SUMS                                 the checksums of the downloads
#   RELEASE-NOTES.md                           this version's notes, from CHANGELOG.md
#
#   scripts/release.sh [--only deb,windows,web,source] [--out DIR]
#
# It installs what it needs, as test.sh does, and refuses a tree with changes that are not
# committed. Everything is built from the source archive of the commit, unpacked into
# build-release/ (made anew each time), so nothing of the working tree's own builds gets in.
# Every download is the same, byte for byte, wherever and whenever it is built from the same
# commit: every date in them is the commit's (SOURCE_DATE_EPOCH), and scripts/check-reproducible.sh
# proves it. VERSION is project(VERSION) in CMakeLists.txt. --only makes some of the downloads
# (the check and CI use it); --out puts them elsewhere than dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

parts="deb,windows,web,source"
out=$root/dist
while [ $# -gt 0 ]; do
  case $1 in
    --only) parts=$2; shift 2 ;;
    --out) out=$(realpath -m "$2"); shift 2 ;;
    *) echo "usage: scripts/release.sh [--only deb,windows,web,source] [--out DIR]" >&2; exit 2 ;;
  esac
done
for part in ${parts//,/ }; do
  case $part in
    deb | windows | web | source) ;;
    *) echo "release.sh: no part called '$part' (deb, windows, web, source)" >&2; exit 2 ;;
  esac
done
wanted() { [[ ",$parts," == *",$1,"* ]]; }

changes=$(git status --porcelain)
if [ -n "$changes" ]; then
  echo "release.sh: the tree has changes that are not committed, and a release is made from a" >&2
  echo "commit alone, so that anyone can make it again from the same commit. Commit or stash:" >&2
  echo "$changes" >&2
  exit 1
fi

scripts/install-deps.sh --windows --web --release

commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
version=$(sed -n 's/^project(corvellan VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release.sh: no project(corvellan VERSION ...) in CMakeLists.txt" >&2; exit 1; }
date=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%d)
notes=$(awk -f packaging/changelog.awk -v mode=notes -v current="$version" -v date="$date" \
  CHANGELOG.md)
echo "Corvellan $version, commit $commit of $date"

# The source the downloads are built from is the source download itself, unpacked.
work=$root/build-release
tree=$work/corvellan-$version
rm -rf "$work"
mkdir -p "$work" "$out"
git archive --format=tar --prefix="corvellan-$version/" HEAD >"$work/source.tar"
tar -xf "$work/source.tar" -C "$work"
timing=()
# Each part chains its commands with &&: run as a condition here, it is not stopped by set -e.
step() {  # name command...: runs a part of the release, its output in a log, and notes its time
  local name=$1 step_started=$SECONDS log=$work/${1// /-}.log
  shift
  echo "== $name"
  if ! "$@" >"$log" 2>&1; then
    echo "release.sh: $name failed; the end of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  timing+=("$name $((SECONDS - step_started)) s")
}

source_archive() {
  gzip -9n <"$work/source.tar" >"$out/corvellan-$version-source.tar.gz"
}

# The native build: the programs and data of the .deb, and the data the other builds carry.
native() {
  (cd "$tree" && cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVELLAN_TESTS=OFF -DCORVELLAN_BENCH=OFF && cmake --build build -j 2)
}

# CPack lays out and strips the package; dpkg-deb packs it again as Debian's own tools do, in a
# fixed order with every time clamped to SOURCE_DATE_EPOCH and members of fixed modes (CPack's
# would carry the builder's umask). The umask here keeps the unpacked tree's rights as made.
deb() {
  local made=$tree/build/corvellan_${version}_amd64.deb unpacked=$work/deb
  (cd "$tree/build" && umask 022 && cpack -G DEB) &&
    (umask 022 && dpkg-deb --raw-extract "$made" "$unpacked" &&
      dpkg-deb --root-owner-group -Zxz --build "$unpacked" "$out/corvellan_${version}_amd64.deb")
}

windows() {
  (cd "$tree" && scripts/build-windows.sh --no-tests) &&
    cp "$tree/build-windows/dist/corvellan-$version-windows-x64.zip" \
      "$tree/build-windows/dist/corvellan-$version-windows-x64-setup.exe" "$out/"
}

web() {
  (cd "$tree" && scripts/build-web.sh) &&
    scripts/make-zip.py "$out/corvellan-$version-web.zip" "$tree/build-web/site"
}

downloads=()
rm -f "$out/SHA256SUMS" "$out/RELEASE-NOTES.md"
if wanted source; then
  step "source archive" source_archive
  downloads+=("corvellan-$version-source.tar.gz")
fi
if wanted deb || wanted windows || wanted web; then
  step "native build" native
fi
if wanted deb; then
  step ".deb" deb
  downloads+=("corvellan_${version}_amd64.deb")
fi
if wanted windows; then
  step "Windows zip and installer" windows
  downloads+=("corvellan-$version-windows-x64.zip" "corvellan-$version-windows-x64-setup.exe")
fi
if wanted web; then
  step "web site" web
  downloads+=("corvellan-$version-web.zip")
fi

# The checksums and the notes.
(cd "$out" && printf '%s\n' "${downloads[@]}" | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
# In the C locale: a decimal comma of the builder's would change the notes.
megabytes() { LC_ALL=C awk -v bytes="$(stat -c %s "$out/$1")" 'BEGIN { printf "%.1f MB", bytes / 1e6 }'; }
describe() {
  case $1 in
    *.deb) echo "Linux: Debian 12 or newer (sudo apt install ./$1)" ;;
    *-setup.exe) echo "Windows 10 or 11, 64-bit: the installer" ;;
    *-windows-x64.zip) echo "Windows 10 or 11, 64-bit: unzip anywhere and run corvellan.exe" ;;
    *-web.zip) echo "The browser game: put its files on any web server (HTTPS)" ;;
    *-source.tar.gz) echo "The source, from which every other file is made" ;;
  esac
}
{
  printf '%s\n' "$notes"
  echo
  echo "## Downloads"
  echo
  echo "| File | For | Size |"
  echo "|---|---|---|"
  for file in $(printf '%s\n' "${downloads[@]}" | LC_ALL=C sort); do
    echo "| $file | $(describe "$file") | $(megabytes "$file") |"
  done
  echo
  echo "## Checking a download"
  echo
  echo "\`sha256sum -c SHA256SUMS\` in the folder of the downloads checks them against the list."
  echo "Every download is made from commit $commit by \`scripts/release.sh\`, the same, byte"
  echo "for byte, on any machine: build it again at that commit and compare the checksums."
} >"$out/RELEASE-NOTES.md"

echo "== done in $((SECONDS - started)) s ($(IFS=,; echo "${timing[*]}" | sed 's/,/, /g'))"
(cd "$out" && ls -l "${downloads[@]}" SHA256SUMS RELEASE-NOTES.md | awk '{ printf "%10d  %s\n", $5, $9 }')
(cd "$out" && sha256sum -c --quiet SHA256SUMS && echo "SHA256SUMS: every download checks")
