// One save of the kept game as the game makes it: a game well into play written as text, then
// written whole to the disk (a temporary file flushed with fsync, renamed over game.sav, the
// save before it kept as game.sav.prev, the folder flushed), into the folder CORVELLAN_SAVE_DIR
// names, whose disk is what the flush waits for. Next to it, the text alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "model/kept_game.h"
#include "platform/platform.h"

namespace {

KeptGame GameInPlay() {
  KeptGame game;
  game.pimp.money = 123456;
  game.pimp.crack_rocks = 4;
  game.pimp.hoe_count = 6;
  game.pimp.hoes[0].crack_worth = 6000;
  game.status_message = "Kirrin bought! Go find her!";
  game.saved_at = 1'800'000'000;
  for (int i = 0; i < 6; ++i) {
    Hoe& hoe = game.pimp.hoes[static_cast<size_t>(i)];
    for (int k = 0; k < i; ++k) hoe.UpgradeRate();
    hoe.is_out = i % 2 == 0;
    hoe.outing_minutes = 3;
    hoe.outing_income = 1234;
    hoe.total_income = 98765;
    game.seconds_left[static_cast<size_t>(i)] = hoe.is_out ? 95 : 0;
  }
  return game;
}

void BM_FormatKeptGame(benchmark::State& state) {
  const KeptGame game = GameInPlay();
  for (auto _ : state) benchmark::DoNotOptimize(FormatKeptGame(game));
}
BENCHMARK(BM_FormatKeptGame);

void BM_SaveWithFlush(benchmark::State& state) {
  const char* folder = std::getenv("CORVELLAN_SAVE_DIR");
  if (!folder || !*folder) {
    state.SkipWithError("CORVELLAN_SAVE_DIR names no folder to write in");
    return;
  }
  KeptGame game = GameInPlay();
  std::string why;
  for (auto _ : state) {
    ++game.saved_at;
    if (!platform::WriteKeptGame(FormatKeptGame(game), why)) {
      state.SkipWithError(why.c_str());
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(FormatKeptGame(game).size());
}
BENCHMARK(BM_SaveWithFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
