#!/usr/bin/env bash
# Builds the game's libraries for another platform from Debian's own source packages, the same
# versions the desktop build links, as static libraries in a prefix outside the clone:
#
#   scripts/build-deb-libs.sh --name NAME --toolchain FILE [--zlib] [--gtest] [--lean]
#                             [-- CMAKE_ARGS...]
#
# Always SDL2, FreeType, HarfBuzz and SDL2_ttf; --zlib adds zlib (where the platform has no
# package of it), --gtest adds GoogleTest. --lean, for the browser, where every byte of the
# program is downloaded before the game starts, keeps only what the game uses: FreeType with the
# TrueType driver and the monochrome rasteriser alone, SDL without its renderers, OpenGL, audio,
# haptics, sensors, power, locale, file system and misc parts, and SDL2_ttf without HarfBuzz,
# which is then not built (the game's font and renderer draw the same pixels without it: the web
# test's text census compares them). CMAKE_ARGS go to every library's configure step.
# The prefix is keyed by the source versions, the toolchain file, the arguments and this
# script, so a second run with the same inputs builds nothing. Prints the prefix's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

name="" toolchain="" want_zlib=0 want_gtest=0 lean=0 extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --name) name=$2; shift 2 ;;
    --toolchain) toolchain=$(realpath "$2"); shift 2 ;;
    --zlib) want_zlib=1; shift ;;
    --gtest) want_gtest=1; shift ;;
    --lean) lean=1; shift ;;
    --) shift; extra=("$@"); break ;;
    *) echo "build-deb-libs: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$name" ] && [ -f "$toolchain" ] || {
  echo "usage: $0 --name NAME --toolchain FILE [--zlib] [--gtest] [--lean] [-- CMAKE_ARGS...]" >&2
  exit 2; }

cache=${CORVELLAN_DEPS_CACHE:-$HOME/.cache/corvellan-deps}
packages=(zlib freetype harfbuzz libsdl2 libsdl2-ttf googletest)
declare -A source_dir
sources=$(scripts/fetch-deb-sources.sh "${packages[@]}")
while read -r package version folder; do source_dir[$package]=$folder; done <<<"$sources"

key=$( { echo "$sources" | cut -d' ' -f1,2; cat "$toolchain" "$0"; echo "$want_zlib $want_gtest $lean";
  printf '%s\n' "${extra[@]}"; } | sha256sum | cut -c1-16)
prefix=$cache/prefix/$name-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix"
work=$cache/work/$name-$key
rm -rf "$work"
log=$cache/work/$name-$key.log
mkdir -p "$work" "$prefix"
: >"$log"
echo "build-deb-libs: building $name libraries into $prefix (log: $log)" >&2

# The sources' folder on this machine does not reach the programs (SDL names its files in its
# assertions): the same sources make the same libraries wherever the cache lies.
export CFLAGS="-ffile-prefix-map=$cache=/corvellan-deps" CXXFLAGS="-ffile-prefix-map=$cache=/corvellan-deps"

build() {
  local package=$1; shift
  local started=$SECONDS
  cmake -S "${source_dir[$package]}" -B "$work/$package" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON "${extra[@]}" "$@" >>"$log" 2>&1 &&
    cmake --build "$work/$package" >>"$log" 2>&1 &&
    cmake --install "$work/$package" >>"$log" 2>&1 || {
      echo "build-deb-libs: $package failed; the end of $log:" >&2
      tail -n 30 "$log" >&2
      exit 1
    }
  echo "build-deb-libs: $package $((SECONDS - started)) s" >&2
}

# zlib's own CMake file wants the Windows resources Debian's source leaves out and renames a
# header inside the source tree, so zlib is built from a small project of ours instead.
build_zlib() {
  local project=$work/zlib-project
  mkdir -p "$project"
  cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(zlib C)
include(CheckIncludeFile)
# A copy of the sources without the plain zconf.h, which zlib.h would otherwise find beside
# itself before the configured one.
file(GLOB source_files ${ZLIB_SOURCE}/*.c ${ZLIB_SOURCE}/*.h)
list(REMOVE_ITEM source_files ${ZLIB_SOURCE}/zconf.h)
file(COPY ${source_files} DESTINATION ${CMAKE_BINARY_DIR}/source)
file(GLOB sources ${CMAKE_BINARY_DIR}/source/*.c)
check_include_file(unistd.h Z_HAVE_UNISTD_H)
configure_file(${ZLIB_SOURCE}/zconf.h.cmakein ${CMAKE_BINARY_DIR}/source/zconf.h @ONLY)
add_library(z STATIC ${sources})
target_include_directories(z PRIVATE ${CMAKE_BINARY_DIR}/source)
install(TARGETS z ARCHIVE DESTINATION lib)
install(FILES ${ZLIB_SOURCE}/zlib.h ${CMAKE_BINARY_DIR}/source/zconf.h DESTINATION include)
CMAKE
  source_dir[zlib-project]=$project
  build zlib-project -DZLIB_SOURCE="${source_dir[zlib]}"
}

zlib_args=()
if [ $want_zlib = 1 ]; then
  build_zlib
  zlib_args=(-DZLIB_ROOT="$prefix")
fi
freetype_args=() sdl_args=() harfbuzz=ON
if [ $lean = 1 ]; then
  # FreeType registers every module its module list names, and so links them all: the list is
  # replaced by one of the TrueType driver, its tables and the monochrome rasteriser.
  config=$work/freetype-config
  mkdir -p "$config"
  cat >"$config/corvellan-ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
  echo '#define FT_CONFIG_MODULES_H "corvellan-ftmodule.h"' >"$config/corvellan-ftconfig.h"
  freetype_args=("-DCMAKE_C_FLAGS=-I$config -include $config/corvellan-ftconfig.h")
  sdl_args=(-DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_AUDIO=OFF -DSDL_OFFSCREEN=OFF
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF
    -DSDL_MISC=OFF)
  harfbuzz=OFF
fi
build freetype -DFT_REQUIRE_ZLIB=TRUE -DZLIB_USE_STATIC_LIBS=ON "${zlib_args[@]}" \
  -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE \
  -DFT_DISABLE_BROTLI=TRUE "${freetype_args[@]}"
if [ $harfbuzz = ON ]; then
  build harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
fi
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${sdl_args[@]}"
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=$harfbuzz -DSDL2TTF_SAMPLES=OFF \
  -DZLIB_USE_STATIC_LIBS=ON "${zlib_args[@]}"
if [ $want_gtest = 1 ]; then
  build googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
fi

echo "$sources" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
