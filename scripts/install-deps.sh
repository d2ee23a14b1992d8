#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing.
set -euo pipefail

plain_packages=()  # installed without their recommendations
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  libstb-dev vorbis-tools fonttools
)
for set in "$@"; do
  case $set in
    --web)
      # The browser build and its tests: emscripten, ImageMagick for the page's title picture,
      # chromium for puppeteer.
      packages+=(emscripten imagemagick nodejs chromium dpkg-dev)
      command -v npm >/dev/null 2>&1 || packages+=(npm)
      ;;
    --windows)
      # The Windows build: the cross compiler, zlib for it, the installer maker, and dpkg-dev
      # for fetching Debian's sources of the other libraries.
      packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis dpkg-dev)
      ;;
    --windows-test)
      # Its tests: Wine on an X server, driven by xdotool, pictures compared with ImageMagick.
      packages+=(wine wine64 xvfb xdotool x11-apps imagemagick xauth)
      ;;
    --release)
      # scripts/release.sh, beyond the Windows and web sets: the source archive, the zips.
      packages+=(git python3 xz-utils)
      ;;
    --release-check)
      # scripts/check-reproducible.sh: another clock, another locale, and diffoscope to show
      # where two builds differ (its minimal set: the full one recommends hundreds of tools).
      packages+=(faketime locales)
      plain_packages+=(diffoscope-minimal)
      ;;
    --test)
      packages+=(xvfb xdotool x11-apps x11-utils openbox imagemagick xauth clang libclang-rt-dev dpkg-dev
        desktop-file-utils lintian appstream man-db)
      ;;
    *) echo "install-deps: unknown set $set" >&2; exit 2 ;;
  esac
done

missing() {
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      echo "$package"
    fi
  done
}
missing=($(missing "${packages[@]}"))
missing_plain=($(missing "${plain_packages[@]}"))
[ ${#missing[@]} -eq 0 ] && [ ${#missing_plain[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]} ${missing_plain[*]}"
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if [ ${#missing_plain[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing_plain[@]}"
fi
