/*
 * Turns a KeptGame into its text and reads it back. FormatKeptGame writes the header line with the
 * version, one key=value line for each top-level field and for each of the ROSTER_SIZE hoes, then
 * a CRC line over everything before it. ParseKeptGame checks the header, the version and the CRC
 * before it reads any field. It then loads every line into a Fields map, and each typed reader
 * removes the key it accepts. ReadHoe also checks that each hoe's values agree with one another as
 * her upgrades would leave them. Any key left over refuses the text, and the caller's game is
 * replaced only when every check passes.
 */
#include "model/kept_game.h"

#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

bool crown_bought = false;

namespace {

constexpr const char* kHeader = "corvellan kept game ";
constexpr const char* kCrcKey = "crc32=";
// Bounds the pimp's name and each hoe's name, in bytes after unescaping.
constexpr size_t kLongestName = 32;
constexpr size_t kLongestStatus = 256;
// Upper bound accepted for saved_at.
constexpr int64_t kLatestTime = int64_t{1} << 62;
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
// The upgrade shop's limits (each kind starts at level 0).
constexpr int32_t kTimeOutLevels = 7;   // min_time_out 1 to 8
constexpr int32_t kRateLevels = 9;      // rate 3 to 30
constexpr int32_t kLoyaltyLevels = 6;   // loyalty 0.3 to 0.9
constexpr int32_t kResistLevels = 5;    // std_resist 50 to 100
constexpr int32_t kLongestOuting = 10;  // max_time_out at its limit
// Each crack_worth is a multiple of this; hoe1's must equal it times hoe_count.
constexpr int32_t kCrackWorthStep = 1000;

// ---- Writing ----

// Printable ASCII as it is; the escape character and anything else as \\ and \xHH, so that every
// value stays on its line and reads back byte for byte.
std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escape[5];
      // Five bytes hold the four characters of \xHH and the terminator; the uppercase %02X is the
      // only form HexDigit accepts, so a tab reads back from \x09.
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    }
  }
  return out;
}

// Nine significant digits read back to the same single-precision bits. The game never changes
// the C runtime's locale, so the decimal point is a point.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

void Line(std::string& out, const std::string& key, const std::string& value) {
  out += key;
  out += '=';
  out += value;
  out += '\n';
}

// The int32 fields and the 0/1 for is_out all widen to this overload.
void Line(std::string& out, const std::string& key, int64_t value) {
  Line(out, key, std::to_string(value));
}

// Hoes are numbered from 1 in keys, e.g. HoeKey(3, "rate") gives hoe3.rate.
std::string HoeKey(int32_t n, const char* field) {
  return "hoe" + std::to_string(n) + "." + field;
}

// ---- Reading ----

// The loyalty after each upgrade, computed as the upgrade computes it.
std::array<float, kLoyaltyLevels + 1> LoyaltySteps() {
  // Entry k is the loyalty after k upgrades, from the default 0.3f through six upgrades. The same
  // double-then-float steps are repeated, so each entry has the same bits the shop produces and
  // FloatText gives the same text for it.
  std::array<float, kLoyaltyLevels + 1> steps{};
  Hoe hoe(0);
  for (float& step : steps) {
    step = hoe.loyalty;
    hoe.UpgradeLoyalty();
  }
  return steps;
}

// Raw values keyed by field name. Each successful reader erases its key, so whatever remains after
// all reads is a field the format does not know. why keeps only the first failure.
struct Fields {
  std::map<std::string, std::string> values;
  std::string why;

  // Returns false so callers can write return f.Fail(...); later reasons never overwrite the
  // first.
  bool Fail(const std::string& reason) {
    if (why.empty()) why = reason;
    return false;
  }

  bool Text(const std::string& key, std::string& out) {
    auto found = values.find(key);
    if (found == values.end()) return Fail("the field " + key + " is missing");
    const std::string& raw = found->second;
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(raw[i]);
      if (c < 0x20 || c >= 0x7F) return Fail(key + " holds a character that is not written so");
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (i + 1 < raw.size() && raw[i + 1] == '\\') {
        out += '\\';
        i += 1;
        continue;
      }
      int code = 0;
      // A full \xHH needs indexes i to i+3, so i+3 must be inside the text.
      if (i + 3 >= raw.size() || raw[i + 1] != 'x' || !HexByte(raw, i + 2, code)) {
        return Fail(key + " holds an escape that is not \\\\ or \\xHH");
      }
      out += static_cast<char>(code);
      // Together with the loop's ++i this steps past all four characters of the escape.
      i += 3;
    }
    values.erase(found);
    return true;
  }

  // Uppercase only, matching what Escaped writes.
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  static bool HexByte(const std::string& raw, size_t at, int& code) {
    if (at + 1 >= raw.size()) return false;
    const int high = HexDigit(raw[at]);
    const int low = HexDigit(raw[at + 1]);
    if (high < 0 || low < 0) return false;
    code = high * 16 + low;
    return true;
  }

  // A whole number as the game writes it: no sign but a leading minus, no leading zeros.
  bool Number(const std::string& key, int64_t low, int64_t high, int64_t& out) {
    auto found = values.find(key);
    if (found == values.end()) return Fail("the field " + key + " is missing");
    const std::string& text = found->second;
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    // Refuses 007, -0, an empty text and anything over 19 digits. Nineteen nines still fit in
    // uint64, so the accumulation below cannot wrap before the int64 check.
    bool canonical = !digits.empty() && digits.size() <= 19 &&
                     (digits[0] != '0' || digits == "0") && !(negative && digits == "0");
    uint64_t magnitude = 0;
    for (char c : digits) {
      // Also refuses a leading + or any other non-digit.
      if (c < '0' || c > '9') {
        canonical = false;
        break;
      }
      magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    if (!canonical || magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return Fail(key + " is not a whole number");
    }
    // Negation is exact because magnitude was capped at the int64 maximum above.
    const int64_t value =
        negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (value < low || value > high) {
      return Fail(key + " is " + text + ", outside " + std::to_string(low) + " to " +
                  std::to_string(high));
    }
    values.erase(found);
    out = value;
    return true;
  }

  // Callers pass bounds inside the int32 range, so the narrowing keeps the value.
  bool Int32(const std::string& key, int64_t low, int64_t high, int32_t& out) {
    int64_t value = 0;
    if (!Number(key, low, high, value)) return false;
    out = static_cast<int32_t>(value);
    return true;
  }

  // One of the values the game can hold, written as FloatText writes it.
  bool FloatOf(const std::string& key, const float* allowed, size_t count, float& out) {
    auto found = values.find(key);
    if (found == values.end()) return Fail("the field " + key + " is missing");
    for (size_t i = 0; i < count; ++i) {
      if (found->second == FloatText(allowed[i])) {
        out = allowed[i];
        values.erase(found);
        return true;
      }
    }
    return Fail(key + " is " + found->second + ", not a value the game gives it");
  }
};

bool PowerOfTwoTimes(int32_t price, int32_t first, int32_t level) {
  // The price after level upgrades, each doubling from first. For example, rate 9 is level 2, so
  // rate_price must be 4000. Within the shop's limits the largest result, 1000 times 512, is far
  // from overflow.
  return price == first * (int32_t{1} << level);
}

// Reads hoe n and checks her fields against the upgrade rules. A hoe not owned must have is_out 0.
// On failure f.why holds the reason.
bool ReadHoe(Fields& f, int32_t n, bool owned, Hoe& hoe, int32_t& seconds_left) {
  const auto key = [n](const char* field) { return HoeKey(n, field); };
  const std::array<float, kLoyaltyLevels + 1> loyalty_steps = LoyaltySteps();
  Hoe probe(0);
  // Entry 0 is a clean hoe's 1.0f. Entries 1 to 5 are the factors StdForCode stores as a side
  // effect for each code.
  std::array<float, 6> factors{1.0f};
  for (int32_t code = 1; code <= 5; ++code) {
    probe.StdForCode(code);
    factors[static_cast<size_t>(code)] = probe.std_factor;
  }
  int32_t is_out = 0;
  // Short-circuits at the first field that is missing or out of range. Each range spans the
  // default value up to the shop's last upgrade, e.g. rate 3 to 30 and seconds_left 0 to 600.
  if (!f.Text(key("name"), hoe.name) || !f.Text(key("std_name"), hoe.std_name) ||
      !f.Int32(key("min_time_out"), 1, 1 + kTimeOutLevels, hoe.min_time_out) ||
      !f.Int32(key("max_time_out"), 3, 3 + kTimeOutLevels, hoe.max_time_out) ||
      !f.Int32(key("rate"), 3, 3 * (1 + kRateLevels), hoe.rate) ||
      !f.Int32(key("std_resist"), 50, 50 + 10 * kResistLevels, hoe.std_resist) ||
      !f.Int32(key("crack_worth"), kCrackWorthStep, kCrackWorthStep * ROSTER_SIZE,
               hoe.crack_worth) ||
      !f.Int32(key("std_code"), 0, 5, hoe.std_code) ||
      !f.Int32(key("time_out_price"), 1, kInt32Max, hoe.time_out_price) ||
      !f.Int32(key("rate_price"), 1, kInt32Max, hoe.rate_price) ||
      !f.Int32(key("loyalty_price"), 1, kInt32Max, hoe.loyalty_price) ||
      !f.Int32(key("resist_price"), 1, kInt32Max, hoe.resist_price) ||
      !f.Int32(key("total_income"), 0, kInt32Max, hoe.total_income) ||
      !f.Int32(key("outing_minutes"), 0, kLongestOuting, hoe.outing_minutes) ||
      !f.Int32(key("outing_income"), 0, kInt32Max, hoe.outing_income) ||
      !f.FloatOf(key("loyalty"), loyalty_steps.data(), loyalty_steps.size(), hoe.loyalty) ||
      !f.FloatOf(key("std_factor"), factors.data(), factors.size(), hoe.std_factor) ||
      !f.Int32(key("is_out"), 0, owned ? 1 : 0, is_out) ||
      !f.Int32(key("seconds_left"), 0, kLongestOuting * 60, seconds_left)) {
    return false;
  }
  hoe.is_out = is_out != 0;
  if (hoe.name.empty() || hoe.name.size() > kLongestName) {
    return f.Fail(key("name") + " is not a name of 1 to 32 characters");
  }
  // Each time-out upgrade raises both values by one from 1 and 3, so they always differ by two.
  if (hoe.max_time_out != hoe.min_time_out + 2) {
    return f.Fail(key("max_time_out") + " is not min_time_out + 2");
  }
  if (hoe.rate % 3 != 0) return f.Fail(key("rate") + " is not a multiple of 3");
  if (hoe.std_resist % 10 != 0) return f.Fail(key("std_resist") + " is not a multiple of 10");
  if (hoe.crack_worth % kCrackWorthStep != 0) {
    return f.Fail(key("crack_worth") + " is not a multiple of 1000");
  }
  int32_t loyalty_level = 0;
  while (loyalty_steps[static_cast<size_t>(loyalty_level)] != hoe.loyalty) ++loyalty_level;
  // For example, min_time_out 4 is level 3, so time_out_price must be 1600. std_resist 70 is level
  // 2, so resist_price must be 400.
  if (!PowerOfTwoTimes(hoe.time_out_price, 200, hoe.min_time_out - 1) ||
      !PowerOfTwoTimes(hoe.rate_price, 1000, hoe.rate / 3 - 1) ||
      !PowerOfTwoTimes(hoe.loyalty_price, 500, loyalty_level) ||
      !PowerOfTwoTimes(hoe.resist_price, 100, (hoe.std_resist - 50) / 10)) {
    return f.Fail("hoe" + std::to_string(n) + " has a price that her upgrades do not give");
  }
  // Clean, or carrying the STD of her code with its factor.
  const bool clean = hoe.std_name.empty() && hoe.std_factor == 1.0f;
  // StdForCode returns "" for code 0 and leaves the factor at 1.0f. That is why carrying also
  // requires a nonzero code. A clean hoe may still have a nonzero code, because CureStd keeps it.
  Hoe carrier(0);
  const std::string carried = carrier.StdForCode(hoe.std_code);
  const bool carrying =
      hoe.std_code != 0 && hoe.std_name == carried && hoe.std_factor == carrier.std_factor;
  if (!clean && !carrying) return f.Fail(key("std_name") + " does not go with her STD code");
  if (hoe.is_out && hoe.outing_minutes == 0) return f.Fail(key("is_out") + " with no outing");
  // For example, outing_minutes 3 allows up to 180 seconds left, and a hoe at home must have
  // exactly 0.
  if (seconds_left > hoe.outing_minutes * 60 || (!hoe.is_out && seconds_left != 0)) {
    return f.Fail(key("seconds_left") + " is not within her outing");
  }
  return true;
}

}  // namespace

uint32_t KeptGameCrc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only on a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string FormatKeptGame(const KeptGame& game) {
  // The version written here is the one ParseKeptGame compares with KEPT_GAME_VERSION.
  std::string out = kHeader + std::to_string(KEPT_GAME_VERSION) + "\n";
  Line(out, "saved_at", game.saved_at);
  Line(out, "name", Escaped(game.pimp.name));
  Line(out, "money", game.pimp.money);
  Line(out, "crack_rocks", game.pimp.crack_rocks);
  Line(out, "hoe_count", game.pimp.hoe_count);
  Line(out, "status_message", Escaped(game.status_message));
  Line(out, "town_x", game.town_x);
  Line(out, "town_y", game.town_y);
  Line(out, "player_facing", game.player_facing);
  Line(out, "rand_state", game.rand_state);
  for (int32_t n = 1; n <= ROSTER_SIZE; ++n) {
    // Pimp's constructor fills hoes with ROSTER_SIZE entries, which this indexing relies on.
    const Hoe& hoe = game.pimp.hoes[static_cast<size_t>(n - 1)];
    Line(out, HoeKey(n, "name"), Escaped(hoe.name));
    Line(out, HoeKey(n, "std_name"), Escaped(hoe.std_name));
    Line(out, HoeKey(n, "min_time_out"), hoe.min_time_out);
    Line(out, HoeKey(n, "max_time_out"), hoe.max_time_out);
    Line(out, HoeKey(n, "rate"), hoe.rate);
    Line(out, HoeKey(n, "std_resist"), hoe.std_resist);
    Line(out, HoeKey(n, "crack_worth"), hoe.crack_worth);
    Line(out, HoeKey(n, "std_code"), hoe.std_code);
    Line(out, HoeKey(n, "time_out_price"), hoe.time_out_price);
    Line(out, HoeKey(n, "rate_price"), hoe.rate_price);
    Line(out, HoeKey(n, "loyalty_price"), hoe.loyalty_price);
    Line(out, HoeKey(n, "resist_price"), hoe.resist_price);
    Line(out, HoeKey(n, "total_income"), hoe.total_income);
    Line(out, HoeKey(n, "outing_minutes"), hoe.outing_minutes);
    Line(out, HoeKey(n, "outing_income"), hoe.outing_income);
    Line(out, HoeKey(n, "loyalty"), FloatText(hoe.loyalty));
    Line(out, HoeKey(n, "std_factor"), FloatText(hoe.std_factor));
    Line(out, HoeKey(n, "is_out"), hoe.is_out ? 1 : 0);
    // The time left comes from the KeptGame, not from the hoe's out_since.
    Line(out, HoeKey(n, "seconds_left"), game.seconds_left[static_cast<size_t>(n - 1)]);
  }
  char crc[16];
  // The CRC covers every byte written so far, header included. It is written as eight lowercase
  // hex digits, the exact form the parser compares.
  std::snprintf(crc, sizeof crc, "%08x", KeptGameCrc32(out));
  return out + kCrcKey + crc + "\n";
}

KeptGameRead ParseKeptGame(const std::string& text, KeptGame& game, std::string& why) {
  const auto damaged = [&why](const std::string& reason) {
    why = reason;
    return KeptGameRead::Damaged;
  };
  const std::string header = kHeader;
  const size_t first_end = text.find('\n');
  // A text shorter than the header also fails the compare.
  if (text.compare(0, header.size(), header) != 0 || first_end == std::string::npos) {
    return damaged("its first line does not name a kept game of Corvellan");
  }
  // The version goes through Number, so 01, 0 or text after the number refuse the file.
  const std::string version_text = text.substr(header.size(), first_end - header.size());
  int64_t version = 0;
  {
    Fields version_field;
    version_field.values["version"] = version_text;
    if (!version_field.Number("version", 1, kInt32Max, version)) {
      return damaged("its version is " + version_text + ", not a version number");
    }
  }
  // Newer is decided before the checksum, so a later format is never checked against this one's
  // rules.
  if (version > KEPT_GAME_VERSION) {
    why = "it was kept by a newer version of the game (format " + version_text + ")";
    return KeptGameRead::Newer;
  }

  // The last line is the check sum of everything before it; a text cut anywhere loses it or
  // no longer matches it.
  if (text.empty() || text.back() != '\n') return damaged("it ends in the middle of a line");
  // Finds the newline before the final line. If the header is the only line, rfind finds none,
  // npos + 1 wraps to 0, and the last_start <= first_end test refuses the text.
  const size_t last_start = text.rfind('\n', text.size() - 2) + 1;
  const std::string last = text.substr(last_start, text.size() - 1 - last_start);
  const std::string crc_key = kCrcKey;
  if (last_start <= first_end || last.compare(0, crc_key.size(), crc_key) != 0 ||
      last.size() != crc_key.size() + 8) {
    return damaged("its last line is not its check sum");
  }
  char expected[16];
  // The sum covers the same bytes FormatKeptGame summed: all lines up to the check sum line.
  std::snprintf(expected, sizeof expected, "%08x", KeptGameCrc32(text.substr(0, last_start)));
  // Uppercase hex digits, though numerically equal, fail this text comparison.
  if (last.substr(crc_key.size()) != expected) {
    return damaged("its check sum does not match its contents");
  }

  Fields f;
  size_t start = first_end + 1;
  int line_number = 2;
  // Each line in this range ends in a newline before last_start, so end is always found. An empty
  // line has no '=' and is refused.
  while (start < last_start) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    // Splits at the first '=', so a value may itself contain '='.
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      return damaged("line " + std::to_string(line_number) + " is not key=value");
    }
    // A repeated key would let two values compete, so it is refused rather than overwritten.
    if (!f.values.emplace(line.substr(0, equals), line.substr(equals + 1)).second) {
      return damaged("line " + std::to_string(line_number) + " repeats " + line.substr(0, equals));
    }
    start = end + 1;
    ++line_number;
  }

  // Filled locally so the caller's game stays untouched on any failure.
  KeptGame read;
  // Read as int64 so the whole uint32 range can be checked before narrowing.
  int64_t rand_state = 0;
  if (!f.Number("saved_at", 0, kLatestTime, read.saved_at) || !f.Text("name", read.pimp.name) ||
      !f.Int32("money", kInt32Min, kInt32Max, read.pimp.money) ||
      !f.Int32("crack_rocks", 0, kInt32Max, read.pimp.crack_rocks) ||
      !f.Int32("hoe_count", 1, ROSTER_SIZE, read.pimp.hoe_count) ||
      !f.Text("status_message", read.status_message) ||
      !f.Int32("town_x", -1'000'000, 1'000'000, read.town_x) ||
      !f.Int32("town_y", -1'000'000, 1'000'000, read.town_y) ||
      !f.Int32("player_facing", 0, 3, read.player_facing) ||
      !f.Number("rand_state", 0, 0xFFFFFFFFll, rand_state)) {
    // The reason is that of the first field in this chain that failed.
    return damaged(f.why);
  }
  read.rand_state = static_cast<uint32_t>(rand_state);
  if (read.pimp.name.empty() || read.pimp.name.size() > kLongestName) {
    return damaged("name is not a name of 1 to 32 characters");
  }
  if (read.status_message.size() > kLongestStatus) {
    return damaged("status_message is longer than any the game writes");
  }
  // Every step is 10 pixels from the start at (-770, 50).
  if ((read.town_x + 770) % 10 != 0 || (read.town_y - 50) % 10 != 0) {
    return damaged("the position is not one the player's steps reach");
  }
  // All ten hoes are read, bought or not; only bought ones may be out.
  for (int32_t n = 1; n <= ROSTER_SIZE; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    if (!ReadHoe(f, n, n <= read.pimp.hoe_count, read.pimp.hoes[i], read.seconds_left[i])) {
      return damaged(f.why);
    }
  }
  // For example, hoe_count 3 requires hoe1.crack_worth 3000.
  if (read.pimp.hoes[0].crack_worth != kCrackWorthStep * read.pimp.hoe_count) {
    return damaged("hoe1.crack_worth does not go with the hoes bought");
  }
  if (!f.values.empty()) {
    // Names the alphabetically first leftover key, since the map is ordered.
    return damaged("the field " + f.values.begin()->first + " is not one of the format's");
  }
  game = read;
  return KeptGameRead::Whole;
}
