// Runs a test's script on a thread of its own in lockstep with the game. The game runs until a
// condition the script waits for holds at one of its platform touches (key polls, clock reads,
// idle waits); it then stands still inside that touch while the script looks at its state and
// presses keys. Only one side runs at a time, so the script reads the game's globals freely and
// every run takes the same course.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/headless.h"

class Lockstep {
 public:
  using Condition = std::function<bool(const platform::HeadlessBackend&)>;
  // Thrown into the script when the game ended while the script waited for it.
  struct GameOver {};
  // Thrown by Require: the script gives up and the game is closed.
  struct GiveUp {};

  // Script side: lets the game run until `condition` holds at a touch, and returns there.
  platform::HeadlessBackend& RunUntil(Condition condition);
  // Script side: a failed requirement fails the test, closes the game and ends the script.
  void Require(bool holds, const std::string& what);

  // Test side: the script on its thread, `game` on this one. A game still running after
  // `virtual_limit_ms` of its clock is closed and the test fails. Returns what `game` returned.
  int Play(platform::HeadlessBackend& backend, const std::function<void(Lockstep&)>& script,
           const std::function<int()>& game, uint64_t virtual_limit_ms);

 private:
  void OnTouch(platform::HeadlessBackend& backend);

  enum class Turn { Script, Game };
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  Turn turn_ = Turn::Script;
  bool game_over_ = false;
  Condition condition_;
  platform::HeadlessBackend* backend_ = nullptr;
  uint64_t virtual_limit_ms_ = 0;
  bool limit_reported_ = false;
  bool close_game_ = false;
};
