/*
 * Writes one JSON object describing the running game, for the replay's state action. It reads the
 * game-wide values from the model and town headers and asks the platform for input, screen and
 * sound details; it changes none of them. The text is built by plain appending: Field writes a
 * quoted name, a colon and a value that must already be JSON text, so strings pass through Quoted
 * first. The top-level fields come first, then the input and screen fields, then music and notice,
 * and last an array with one object per hoe.
 */
#include "state_json.h"

#include <cstdio>
#include <string>

#include "model/current_screen.h"
#include "model/records.h"
#include "platform/input/input_map.h"
#include "platform/input/key_names.h"
#include "platform/input/screen_words.h"
#include "platform/platform.h"
#include "town/keeping.h"
#include "town/main_frame.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The value goes in unchanged, so callers pass quoted strings, numbers, true, false, null or a
// finished nested object or array. Only the last field before a closing brace or bracket passes
// last as true, which leaves out the trailing ", ".
void Field(std::string& out, const char* name, const std::string& value, bool last = false) {
  out += "\"";
  out += name;
  out += "\": ";
  out += value;
  out += last ? "" : ", ";
}

void Field(std::string& out, const char* name, long long value, bool last = false) {
  Field(out, name, std::to_string(value), last);
}

std::string HoeJson(const Hoe& hoe) {
  std::string out = "{";
  Field(out, "name", Quoted(hoe.name));
  Field(out, "std_name", Quoted(hoe.std_name));
  Field(out, "is_out", hoe.is_out ? "true" : "false");
  Field(out, "min_time_out", hoe.min_time_out);
  Field(out, "max_time_out", hoe.max_time_out);
  Field(out, "rate", hoe.rate);
  Field(out, "loyalty_percent", hoe.LoyaltyPercentText());
  Field(out, "std_resist", hoe.std_resist);
  Field(out, "std_code", hoe.std_code);
  Field(out, "total_income", hoe.total_income);
  Field(out, "outing_minutes", hoe.outing_minutes);
  Field(out, "outing_income", hoe.outing_income);
  Field(out, "time_out_price", hoe.time_out_price);
  Field(out, "rate_price", hoe.rate_price);
  Field(out, "loyalty_price", hoe.loyalty_price);
  Field(out, "resist_price", hoe.resist_price);
  // Last field, so no separator before the closing brace.
  Field(out, "crack_worth", hoe.crack_worth, true);
  return out + "}";
}

// What the player's hands reach now: the device last used, the things to click and the
// highlighted one.
void InputFields(std::string& out) {
  // The targets are taken at the platform's input clock, not at the t_ms given to GameStateJson.
  const uint64_t now = platform::InputClockMs();
  const std::vector<platform::InputTarget> targets = platform::CurrentTargets(now);
  out += "\n  ";
  Field(out, "input", Quoted(platform::InputDeviceName(platform::LastInputDevice())));
  out += "\n  \"targets\": [";
  for (size_t i = 0; i < targets.size(); ++i) {
    const platform::InputTarget& t = targets[i];
    // A target whose key has no name is written as "?".
    const char* name = platform::KeyName(t.vk);
    out += i == 0 ? "" : ", ";
    out += "{";
    Field(out, "key", Quoted(name ? name : "?"));
    Field(out, "x", t.x);
    Field(out, "y", t.y);
    Field(out, "w", t.w);
    Field(out, "h", t.h, true);
    out += "}";
  }
  out += "],\n  ";
  // A negative index means no target is highlighted, and focus is written as null.
  const int focus = platform::FocusIndex(targets);
  const char* focus_name =
      focus >= 0 ? platform::KeyName(targets[static_cast<size_t>(focus)].vk) : nullptr;
  Field(out, "focus", focus_name ? Quoted(focus_name) : "null");
}

std::string KeyList(const std::vector<int>& keys) {
  std::string out = "[";
  for (size_t i = 0; i < keys.size(); ++i) {
    const char* name = platform::KeyName(keys[i]);
    out += (i == 0 ? "" : ", ") + Quoted(name ? name : "?");
  }
  return out + "]";
}

// What the screen asks in words, the keys it reads and the question it puts, for a reader who
// cannot make out the picture.
void ScreenFields(std::string& out) {
  out += "\n  ";
  Field(out, "keys", KeyList(platform::KeysRead(platform::InputClockMs())));
  const platform::EndQuestion* question = platform::EndQuestionShown();
  if (question) {
    std::string asked = "{";
    Field(asked, "text", Quoted(question->text));
    Field(asked, "yes", Quoted(platform::KeyName(question->yes_key)));
    Field(asked, "no", Quoted(platform::KeyName(question->no_key)), true);
    Field(out, "question", asked + "}");
  } else {
    Field(out, "question", "null");
  }
  out += "\n  \"screen_text\": [";
  // One string per line of words the platform finds on the picture shown now; the list ends with a
  // comma since more fields follow.
  const std::vector<std::string> lines = platform::ScreenLines(platform::ShownPicture());
  for (size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : ", ") + Quoted(lines[i]);
  out += "],";
}

}  // namespace

std::string GameStateJson(uint64_t t_ms) {
  std::string out = "{\n  ";
  Field(out, "t_ms", static_cast<long long>(t_ms));
  Field(out, "screen", Quoted(ScreenName(current_screen)));
  Field(out, "continued", game_continued ? "true" : "false");
  Field(out, "hoe_screen", current_hoe);
  Field(out, "pimp_name", Quoted(pimp.name));
  Field(out, "money", pimp.money);
  Field(out, "crack_rocks", pimp.crack_rocks);
  Field(out, "hoe_count", pimp.hoe_count);
  out += "\n  ";
  Field(out, "status_message", Quoted(status_message));
  out += "\n  ";
  Field(out, "town_x", town_x);
  Field(out, "town_y", town_y);
  Field(out, "player_facing", player_facing);
  InputFields(out);
  ScreenFields(out);
  out += "\n  ";
  Field(out, "music", platform::MusicSwitchedOn() ? "true" : "false");
  Field(out, "notice", Quoted(platform::NoticeShown()));
  out += "\n  \"hoes\": [";
  // The first hoe is preceded only by a new line, each later one by a comma and a new line; with
  // no hoes the array is written as empty brackets across two lines.
  for (size_t i = 0; i < pimp.hoes.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += HoeJson(pimp.hoes[i]);
  }
  return out + "\n  ]\n}\n";
}
