/*
 * Passes a single turn between the script thread and the game thread through one mutex and
 * condition variable. Play starts the script, waits for its first RunUntil, then runs the game.
 * OnTouch hands the turn back once the script's condition holds, and blocks until the next
 * RunUntil. When the game returns, game_over_ is set and a waiting RunUntil throws GameOver.
 */
#include "lockstep.h"

#include <gtest/gtest.h>

#include <exception>
#include <thread>

platform::HeadlessBackend& Lockstep::RunUntil(Condition condition) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Without this check, a call made after the end would wait forever, since no game thread is left
  // to hand the turn back.
  if (game_over_) throw GameOver{};
  condition_ = std::move(condition);
  turn_ = Turn::Game;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return turn_ == Turn::Script; });
  if (game_over_) throw GameOver{};
  return *backend_;
}

void Lockstep::Require(bool holds, const std::string& what) {
  if (holds) return;
  ADD_FAILURE() << what;
  throw GiveUp{};
}

void Lockstep::OnTouch(platform::HeadlessBackend& backend) {
  // The limit is checked before the condition, so a game past it is asked to close at every later
  // touch and never hands the script a turn.
  if (backend.now_ms > virtual_limit_ms_) {
    if (!limit_reported_) {
      ADD_FAILURE() << "the game still ran after " << virtual_limit_ms_ << " ms of its clock";
      limit_reported_ = true;
    }
    backend.RequestClose();
    return;
  }
  if (close_game_) {
    backend.RequestClose();
    return;
  }
  // The game holds the turn here, and condition_ changes only while it waits below.
  if (!condition_ || !condition_(backend)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  turn_ = Turn::Script;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return turn_ == Turn::Game; });
}

int Lockstep::Play(platform::HeadlessBackend& backend, const std::function<void(Lockstep&)>& script,
                   const std::function<int()>& game, uint64_t virtual_limit_ms) {
  backend_ = &backend;
  virtual_limit_ms_ = virtual_limit_ms;
  backend.on_touch = [this](platform::HeadlessBackend& b) { OnTouch(b); };

  std::thread script_thread([this, &script] {
    bool gave_up = false;  // otherwise the game plays on untouched once the script is through
    try {
      script(*this);
    } catch (const GameOver&) {
      return;
    } catch (const GiveUp&) {
      gave_up = true;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the script threw: " << error.what();
      gave_up = true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (game_over_) return;
    // Clearing condition_ lets the game run on without stopping. After a GiveUp or a thrown
    // exception, close_game_ makes the next touch request closing.
    condition_ = nullptr;
    close_game_ = gave_up;
    turn_ = Turn::Game;
    turn_changed_.notify_all();
  });

  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The game starts only once the script has called RunUntil or has finished.
    turn_changed_.wait(lock, [this] { return turn_ == Turn::Game; });
  }
  const int result = game();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    game_over_ = true;
    turn_ = Turn::Script;
    turn_changed_.notify_all();
  }
  script_thread.join();
  backend.on_touch = nullptr;
  return result;
}
