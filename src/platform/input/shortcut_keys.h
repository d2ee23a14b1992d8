// Keys taken by a window shortcut. A key that goes down while Ctrl, Alt or the system key is
// held belongs to a shortcut of the window or the desktop (Alt+Enter, Alt+F4, Alt+Tab,
// Ctrl+Esc): the game must not also act on it. It counts as up from then on, until it is let go
// and pressed again, whichever key of the shortcut is let go first.
#pragma once

#include <bitset>

namespace platform {

class ShortcutKeys {
 public:
  static constexpr int kKeys = 512;  // scancodes of the keyboard

  // A key went down (not a repeat); `with_modifier` when Ctrl, Alt or the system key was held,
  // `is_modifier` when the key is one of those itself.
  void Down(int key, bool with_modifier, bool is_modifier) {
    if (key < 0 || key >= kKeys || is_modifier) return;
    if (with_modifier) taken_.set(static_cast<size_t>(key));
  }
  void Up(int key) {
    if (key >= 0 && key < kKeys) taken_.reset(static_cast<size_t>(key));
  }
  // Whether the key went down as part of a shortcut and has not been let go since.
  bool Taken(int key) const {
    return key >= 0 && key < kKeys && taken_.test(static_cast<size_t>(key));
  }
  void Clear() { taken_.reset(); }

 private:
  std::bitset<kKeys> taken_;
};

}  // namespace platform
