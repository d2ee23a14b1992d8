# Sourced by the real-window tests once `build` and `data` are set: skips the test (exit 77, a
# failure in CI) without Xvfb, fails without the other tools or the built game.
source "$(dirname "${BASH_SOURCE[0]}")/skips.sh"
command -v Xvfb >/dev/null 2>&1 ||
  skip_test "Xvfb is not installed (scripts/install-deps.sh --test installs it)"
for tool in xdotool xwd convert compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 1
  fi
done
for file in "$build/corvellan" "$build/corvellan-replay" "$data/world1.txt"; do
  [ -e "$file" ] || { echo "FAIL: $file is missing; build the game first"; exit 1; }
done
