#!/usr/bin/env bash
# Regenerates docs/gallery/*.png: the replay tool plays docs/gallery.replay through the real game
# headless (and docs/gallery-pad.replay, the same walk with a controller's glyphs), and
# corvellan-crown-shots shoots the crown offer and the win from the real buy screen.
# The contact sheet the build draws goes to docs/contact-sheet.png.
# Usage: scripts/gallery.sh   (CORVELLAN_BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CORVELLAN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target corvellan-replay corvellan-crown-shots corvellan_data >/dev/null
rm -rf docs/gallery
# Each run keeps its game in a folder of its own, as a player's game is kept (the end question
# says so), and starts without one.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
CORVELLAN_SAVE_DIR="$saves/keys" "$build/corvellan-replay" docs/gallery.replay docs/gallery
CORVELLAN_SAVE_DIR="$saves/pad" "$build/corvellan-replay" docs/gallery-pad.replay docs/gallery
"$build/corvellan-crown-shots" docs/gallery
cp "$build/contact-sheet.png" docs/contact-sheet.png
ls docs/gallery
