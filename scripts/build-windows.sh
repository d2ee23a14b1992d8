#!/usr/bin/env bash
# Builds the game for 64-bit Windows on this Linux machine, with Debian's mingw-w64, into
# build-windows/:
#   corvellan.exe, corvellan-replay.exe and data/   the game ready to run (the tests use it too)
#                                                   (the packages carry the game alone)
#   dist/corvellan-VERSION-windows-x64.zip          the portable build: unzip and play
#   dist/corvellan-VERSION-windows-x64-setup.exe    the installer (NSIS)
# Both are the same, byte for byte, at every build of one commit: their dates are the commit's
# (SOURCE_DATE_EPOCH, when set, names another), the programs carry no link time.
# SDL2, SDL2_ttf, FreeType, HarfBuzz and GoogleTest are built from Debian's own sources, the
# versions the desktop build links, into a cache outside the clone (scripts/build-deb-libs.sh).
# The pictures, music and icon come from the native build in build/, brought up to date first.
#   scripts/build-windows.sh [--no-tests]   (--no-tests: the game alone, as a release wants it)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=ON
case ${1:-} in
  --no-tests) tests=OFF ;;
  "") ;;
  *) echo "usage: scripts/build-windows.sh [--no-tests]" >&2; exit 2 ;;
esac

scripts/install-deps.sh --windows

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target corvellan_data

toolchain=cmake/toolchains/mingw-w64-x86_64.cmake
prefix=$(scripts/build-deb-libs.sh --name windows-x64 --toolchain "$toolchain" --gtest | tail -n 1)
# The libraries are looked up afresh when they are not the prefix's (its inputs changed): the
# cache keeps where it found the last ones.
fresh=()
grep -q "^SDL2_DIR:PATH=$prefix/" build-windows/CMakeCache.txt 2>/dev/null || fresh=(--fresh)
cmake "${fresh[@]}" -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCORVELLAN_NATIVE_BUILD="$PWD/build" -DCORVELLAN_TESTS=$tests >/dev/null
cmake --build build-windows

# The tree both packages carry.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
name=corvellan-$version-windows-x64
stage=$PWD/build-windows/stage
dist=$PWD/build-windows/dist
rm -rf "$stage" "$dist"
mkdir -p "$stage" "$dist"
cmake --install build-windows --prefix "$stage/$name" >/dev/null

# The zip: files in a fixed order with the commit's time, nothing of the builder's.
scripts/make-zip.py "$dist/$name.zip" "$stage/$name" --top "$name"

# The installer.
packaging/windows/nsis-file-lists.sh "$stage/$name" "$stage"
packaging/windows/licence-page.sh LICENSE "$stage/licence-page.txt"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage/$name" -DLISTS="$stage" \
  -DICON="$PWD/build/generated/icons/corvellan.ico" \
  -DOUTFILE="$dist/$name-setup.exe" packaging/windows/corvellan.nsi

echo "Windows build: $PWD/build-windows/corvellan.exe"
ls -l "$dist" | tail -n +2
