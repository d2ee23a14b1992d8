#!/usr/bin/env bash
# Builds the web version and serves it on this machine only: open the address it prints.
#   scripts/play-web.sh [PORT]   (default 8080; Ctrl+C stops the server)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
echo "Serving build-web/site/ on 127.0.0.1 only; open the address below (Ctrl+C stops it)."
exec node scripts/serve-web.mjs build-web/site "${1:-8080}"
