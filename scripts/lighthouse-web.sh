#!/usr/bin/env bash
# Lighthouse on the web build, desktop and mobile, with Debian's chromium: serves build-web/site/
# (scripts/build-web.sh makes it) on 127.0.0.1 and prints the four category scores of each mode.
# The reports go to build-web/lighthouse-{desktop,mobile}.json. Not part of the CI run: a
# Lighthouse run takes about a minute and its performance score moves with the machine's load.
# Lighthouse comes from npm at the version of tests/web/lighthouse/package-lock.json, installed
# once into the dependency cache outside the clone; no browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/index.html ] || { echo "lighthouse-web: build the site first (scripts/build-web.sh)"; exit 1; }

cache=${CORVELLAN_DEPS_CACHE:-$HOME/.cache/corvellan-deps}
lock=tests/web/lighthouse/package-lock.json
modules=$cache/npm/lighthouse-$(sha256sum "$lock" | cut -c1-16)
if [ ! -f "$modules/.complete" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp tests/web/lighthouse/package.json "$lock" "$modules/"
  # npm ci refuses this lock file (one of Lighthouse's packages asks for another at "latest");
  # npm install keeps to the lock file's versions all the same.
  (cd "$modules" && npm install --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$modules/.complete"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/corvellan-lighthouse-XXXXXX")
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
node scripts/serve-web.mjs build-web/site 0 >"$work/server.out" &
server_pid=$!
for _ in $(seq 600); do  # the server compresses the site first: a few seconds
  [ -s "$work/server.out" ] && break
  sleep 0.05
done
url=$(head -n 1 "$work/server.out")
[ -n "$url" ] || { echo "lighthouse-web: the server did not start"; exit 1; }

status=0
for mode in desktop mobile; do
  preset=()
  [ "$mode" = desktop ] && preset=(--preset=desktop)
  report=build-web/lighthouse-$mode.json
  CHROME_PATH=${CORVELLAN_CHROMIUM:-/usr/bin/chromium} "$modules/node_modules/.bin/lighthouse" "$url" \
    "${preset[@]}" --quiet --output=json --output-path="$report" \
    --only-categories=performance,accessibility,best-practices,seo \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu --user-data-dir=$work/profile-$mode"
  node -e '
    const report = require(process.argv[1]);
    const scores = Object.values(report.categories).map((c) => `${c.id} ${Math.round(c.score * 100)}`);
    const audits = report.audits;
    const figure = (id) => audits[id] ? audits[id].displayValue : "";
    console.log(`${process.argv[2]}: ${scores.join(", ")} (FCP ${figure("first-contentful-paint")}, ` +
      `LCP ${figure("largest-contentful-paint")}, TBT ${figure("total-blocking-time")}, ` +
      `CLS ${figure("cumulative-layout-shift")})`);
    for (const c of Object.values(report.categories)) {
      if (c.score >= 0.98) continue;
      for (const ref of c.auditRefs) {
        const a = audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`  ${c.id}: ${a.id} ${a.score} ${a.displayValue || ""}`);
      }
      process.exitCode = 1;
    }' "$PWD/$report" "$mode" || status=1
done
exit $status
