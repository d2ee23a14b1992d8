#!/usr/bin/env bash
# Builds the game for 64-bit Windows on this Linux machine, with Debian's mingw-w64, into
# build-windows/:
#   corvellan.exe, corvellan-replay.exe and data/   the game ready to run (the tests use it too)
#                                                   (the packages carry the game alone)
#   dist/corvellan-VERSION-windows-x64.zip          the portable build: unzip and play
#   dist/corvellan-VERSION-setup.exe                the installer (NSIS)
# SDL2, SDL2_ttf, FreeType, HarfBuzz and GoogleTest are built from Debian's own sources, the
# versions the desktop build links, into a cache outside the clone (scripts/build-deb-libs.sh).
# The pictures, music and icon come from the native build in build/, brought up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --windows

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target corvellan_data

toolchain=cmake/toolchains/mingw-w64-x86_64.cmake
prefix=$(scripts/build-deb-libs.sh --name windows-x64 --toolchain "$toolchain" --gtest | tail -n 1)
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCORVELLAN_NATIVE_BUILD="$PWD/build" >/dev/null
cmake --build build-windows

# The tree both packages carry.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=corvellan-$version-windows-x64
stage=$PWD/build-windows/stage
dist=$PWD/build-windows/dist
rm -rf "$stage" "$dist"
mkdir -p "$stage" "$dist"
cmake --install build-windows --prefix "$stage/$name" >/dev/null

# The zip: files in a fixed order with a fixed time, so the same build makes the same bytes.
(cd "$stage" && find "$name" -type f | LC_ALL=C sort >files.txt &&
  cmake -E tar cf "$dist/$name.zip" --format=zip "--mtime=2026-01-01 00:00:00 UTC" \
    --files-from=files.txt)

# The installer.
packaging/windows/nsis-file-lists.sh "$stage/$name" "$stage"
packaging/windows/licence-page.sh LICENSE "$stage/licence-page.txt"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage/$name" -DLISTS="$stage" \
  -DICON="$PWD/build/generated/icons/corvellan.ico" \
  -DOUTFILE="$dist/corvellan-$version-setup.exe" packaging/windows/corvellan.nsi

echo "Windows build: $PWD/build-windows/corvellan.exe"
ls -l "$dist" | tail -n +2
