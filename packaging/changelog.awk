# Turns CHANGELOG.md (Keep a Changelog) into the other forms of the same notes:
#
#   awk -f changelog.awk -v mode=debian -v current=1.1.0 -v date=2026-12-13 -v time=16:20:21 \
#       -v maintainer="Name <address>" CHANGELOG.md       Debian's changelog, every version
#   awk -f changelog.awk -v mode=appstream -v current=1.1.0 -v date=2026-12-13 CHANGELOG.md
#                                                         AppStream's <release> elements
#   awk -f changelog.awk -v mode=notes -v current=1.1.0 -v date=2026-12-13 CHANGELOG.md
#                                                         one version's notes in Markdown
#
# The version being built (current) takes the date and time of its commit (UTC); the others keep
# the dates their headings give. A heading is "## [VERSION] - YYYY-MM-DD"; under it come lines of
# text, "### Added"-style groups and "- " items, whose further lines are indented. Notes mode
# fails when the changelog has no section for the version.

function flush_item() {
  if (text != "") {
    count[section]++
    kind[section, count[section]] = item_kind
    body[section, count[section]] = text
  }
  text = ""
}

function plain(s) {
  gsub(/`/, "", s)
  gsub(/\*\*/, "", s)
  return s
}

function xml(s) {
  s = plain(s)
  gsub(/&/, "\\&amp;", s)
  gsub(/</, "\\&lt;", s)
  gsub(/>/, "\\&gt;", s)
  return s
}

# The day of the week of a date, 0 for Sunday (Sakamoto's method).
function weekday(y, m, d,    t) {
  split("0 3 2 5 0 3 5 1 4 6 2 4", t, " ")
  if (m < 3) y -= 1
  return (y + int(y / 4) - int(y / 100) + int(y / 400) + t[m] + d) % 7
}

function rfc2822(iso, clock,    part, days, months) {
  split(iso, part, "-")
  split("Sun Mon Tue Wed Thu Fri Sat", days, " ")
  split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
  return sprintf("%s, %02d %s %04d %s +0000", days[weekday(part[1] + 0, part[2] + 0,
      part[3] + 0) + 1], part[3] + 0, months[part[2] + 0], part[1] + 0, clock)
}

# One Debian changelog item: "  * " and the text, wrapped at 78 columns.
function debian_item(s,    words, n, i, line) {
  n = split(plain(s), words, " ")
  line = "  *"
  for (i = 1; i <= n; i++) {
    if (length(line) + 1 + length(words[i]) > 78 && line != "  *" && line != "   ") {
      print line
      line = "   "
    }
    line = line " " words[i]
  }
  print line
}

BEGIN { sections = 0; section = 0; text = "" }

/^## / {
  flush_item()
  heading = substr($0, 4)
  version = heading
  sub(/^\[/, "", version)
  sub(/[] ].*$/, "", version)
  day = ""
  if (match(heading, /[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]/))
    day = substr(heading, RSTART, RLENGTH)
  section = ++sections
  versions[section] = version
  days[section] = day
  count[section] = 0
  next
}
section == 0 { next }
{ lines[section] = lines[section] $0 "\n" }
/^\[[^]]*\]: / { next }
/^### / { flush_item(); next }
/^- / { flush_item(); item_kind = "li"; text = substr($0, 3); next }
/^[ \t]*$/ { flush_item(); next }
/^[ \t]/ && text != "" { line = $0; sub(/^[ \t]+/, "", line); text = text " " line; next }
{
  if (text == "") item_kind = "p"
  line = $0
  sub(/^[ \t]+/, "", line)
  text = text == "" ? line : text " " line
}

END {
  flush_item()
  if (mode == "debian") {
    for (s = 1; s <= sections; s++) {
      if (s > 1) print ""
      printf "corvellan (%s) unstable; urgency=medium\n\n", versions[s]
      for (i = 1; i <= count[s]; i++) debian_item(body[s, i])
      printf "\n -- %s  %s\n", maintainer, versions[s] == current ? rfc2822(date, time) : rfc2822(days[s], "00:00:00")
    }
  } else if (mode == "appstream") {
    for (s = 1; s <= sections; s++) {
      printf "    <release version=\"%s\" date=\"%s\">\n", versions[s],
          versions[s] == current ? date : days[s]
      print "      <description>"
      open_list = 0
      for (i = 1; i <= count[s]; i++) {
        if (kind[s, i] == "li" && !open_list) { print "        <ul>"; open_list = 1 }
        if (kind[s, i] != "li" && open_list) { print "        </ul>"; open_list = 0 }
        if (kind[s, i] == "li") printf "          <li>%s</li>\n", xml(body[s, i])
        else printf "        <p>%s</p>\n", xml(body[s, i])
      }
      if (open_list) print "        </ul>"
      print "      </description>"
      print "    </release>"
    }
  } else if (mode == "notes") {
    for (s = 1; s <= sections; s++) {
      if (versions[s] != current) continue
      printf "# Corvellan %s (%s)\n", current, date
      notes = lines[s]
      gsub(/\n### /, "\n## ", notes)
      printf "%s", notes
      exit 0
    }
    printf "changelog.awk: CHANGELOG.md has no section for %s\n", current > "/dev/stderr"
    exit 1
  } else {
    print "changelog.awk: mode must be debian, appstream or notes" > "/dev/stderr"
    exit 2
  }
}
