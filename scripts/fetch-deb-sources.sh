#!/usr/bin/env bash
# Fetches Debian source packages (with Debian's patches applied) into a cache outside the clone,
# through a private apt state: the machine's own apt configuration is read, never changed.
#
#   scripts/fetch-deb-sources.sh PACKAGE...
#
# Prints one line per package, "PACKAGE VERSION DIRECTORY", for the newest version the machine's
# Debian archive offers and can deliver. A package already unpacked in the cache is not fetched
# again.
# The cache is $CORVELLAN_DEPS_CACHE, or ~/.cache/corvellan-deps.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 PACKAGE..." >&2; exit 2; }

cache=${CORVELLAN_DEPS_CACHE:-$HOME/.cache/corvellan-deps}
apt_dir=$cache/apt
src_dir=$cache/src
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"

# One deb-src line for every enabled "deb" entry of the machine's sources, one-line or deb822.
write_source_list() {
  local list=$apt_dir/sources.list.new
  : >"$list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$file" >>"$list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && enabled != "no")
          for (u = 1; u <= nu; u++) for (s = 1; s <= ns; s++)
            printf "deb-src%s %s %s %s\n", (key != "" ? " [signed-by=" key "]" : ""), uris[u], suites[s], comps
        types = ""; nu = 0; ns = 0; comps = ""; key = ""; enabled = ""
      }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      {
        field = tolower($1); sub(/:$/, "", field); $1 = ""; sub(/^ +/, "")
        if (field == "types") types = $0
        else if (field == "uris") nu = split($0, uris, " ")
        else if (field == "suites") ns = split($0, suites, " ")
        else if (field == "components") comps = $0
        else if (field == "signed-by") key = $0
        else if (field == "enabled") enabled = tolower($0)
      }
      END { flush() }
    ' "$file" >>"$list"
  done
  [ -s "$list" ] || { echo "fetch-deb-sources: no Debian archive found in /etc/apt" >&2; exit 1; }
  mv "$list" "$apt_dir/sources.list"
}

apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
  -o APT::Sandbox::User=root -o Debug::NoLocking=1)

# The index is read again at most once a day: versions rarely change, and a fetch costs time.
stamp=$apt_dir/updated
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  write_source_list
  apt-get "${apt_options[@]}" -qq update >&2
  touch "$stamp"
fi

# Tries the versions newest first: a mirror may list a security update whose files it lacks.
fetch() {
  local package=$1 version=$2 into=$3
  rm -rf "$into"
  mkdir -p "$into"
  (cd "$into" && apt-get "${apt_options[@]}" -qq source "$package=$version") \
    >>"$cache/fetch.log" 2>&1 || { rm -rf "$into"; return 1; }
}

for package in "$@"; do
  versions=$(apt-cache "${apt_options[@]}" showsrc "$package" 2>/dev/null |
    awk '/^Version:/ { print $2 }' | sort -Vru)
  [ -n "$versions" ] || { echo "fetch-deb-sources: no source package $package" >&2; exit 1; }
  found=""
  for version in $versions; do
    into=$src_dir/$package-${version//:/_}
    if [ ! -f "$into/.complete" ]; then
      fetch "$package" "$version" "$into" || continue
      touch "$into/.complete"
    fi
    found=$(find "$into" -mindepth 1 -maxdepth 1 -type d | head -n1)
    break
  done
  [ -n "$found" ] || { echo "fetch-deb-sources: no version of $package could be fetched" \
    "(see $cache/fetch.log)" >&2; exit 1; }
  echo "$package $version $found"
done
