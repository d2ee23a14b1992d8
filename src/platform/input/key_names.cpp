/*
 * Translates between the virtual-key codes the game reads and the names used for them, in both
 * directions. Each lookup is a linear walk over one fixed table.
 */
#include "platform/input/key_names.h"

#include "platform/codes.h"

namespace platform {
namespace {

struct NamedKey {
  const char* name;
  int vk;
};

// A code or name absent from this table gives nullptr or 0. The name match is exact and
// case-sensitive, so "return" gives 0 and only "RETURN" names the key.
constexpr NamedKey kNamedKeys[] = {
    {"RETURN", VK_RETURN},
    {"SPACE", VK_SPACE},
    {"ESCAPE", VK_ESCAPE},
    {"LEFT", VK_LEFT},
    {"RIGHT", VK_RIGHT},
    {"UP", VK_UP},
    {"DOWN", VK_DOWN},
    {"F1", VK_F1},
    {"F2", VK_F2},
    {"F3", VK_F3},
    {"F4", VK_F4},
    {"F5", VK_F5},
    {"F6", VK_F6},
    {"F7", VK_F7},
    {"F8", VK_F8},
    {"F9", VK_F9},
    {"F10", VK_F10},
    {"NUMPAD0", VK_NUMPAD0},
    {"NUMPAD1", VK_NUMPAD1},
    {"NUMPAD2", VK_NUMPAD2},
    {"NUMPAD3", VK_NUMPAD3},
    {"NUMPAD4", VK_NUMPAD4},
    {"M", VK_M},
    {"N", VK_N},
};

}  // namespace

const char* KeyName(int vk) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.vk == vk) return key.name;
  }
  return nullptr;
}

int KeyNamed(const std::string& name) {
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name) return key.vk;
  }
  return 0;
}

}  // namespace platform
