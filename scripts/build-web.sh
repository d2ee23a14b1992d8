#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/: index.html, the page's script, the game
# as WebAssembly with its script, the data the title needs, the other pictures, the title
# picture for the page, the music, the icon and the licences; ready to copy to any static web
# host. Debian's emscripten compiles it against SDL2, SDL2_ttf, FreeType and zlib built from
# Debian's own sources with only the parts the game uses (cached outside the clone, see
# scripts/build-deb-libs.sh --lean). The pictures, the font and the music come from the native
# build in build/, which this script brings up to date first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --web
# Debian's emscripten runs its tools with node and needs Debian's node modules, whichever node
# is first on the PATH; its python wrapper starts faster with the system's python.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target corvellan_data

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
prefix=$(scripts/build-deb-libs.sh --name web --toolchain "$toolchain" --zlib --lean | tail -n 1)
# The libraries are looked up afresh when they are not the prefix's (its inputs changed): the
# cache keeps where it found the last ones.
fresh=()
grep -q "^SDL2_DIR:PATH=$prefix/" build-web/CMakeCache.txt 2>/dev/null || fresh=(--fresh)
cmake "${fresh[@]}" -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCORVELLAN_NATIVE_BUILD="$PWD/build" >/dev/null
cmake --build build-web -j 2
echo "The site is in $PWD/build-web/site/"
