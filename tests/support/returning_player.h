#pragma once
// A returning player's game in a fresh data folder, launched and settled on the merge
// board: the guide done, `levels` in cells 1, 2, ... and a best merge of `maxMergeLevel`.
// For benchmarks and tests that measure or draw whole screens of the running game.
#include <initializer_list>
#include <memory>
#include <string>

#include "app/game_host.h"
#include "core/game_session.h"
#include "support/temp_dir.h"

namespace testing_support {

struct ReturningPlayer {
  static constexpr double Frame = 1.0 / 60.0;

  TempDir dir;
  std::unique_ptr<app::GameHost> host;

  ReturningPlayer(std::initializer_list<int> levels, int maxMergeLevel) {
    core::GameSession::Reset();
    app::HostOptions options;
    options.dataDir = dir.Path();
    options.seed = 1;
    host = std::make_unique<app::GameHost>(std::move(options));
    host->GetPrefs().SetInt("NewUserGuide_0", 1);
    host->GetPrefs().SetInt("NewUserGuide_3", 1);
    host->GetPrefs().SetInt("MergeMaxLevel", maxMergeLevel);
    int cell = 1;
    for (int lvl : levels) host->GetPrefs().SetInt("ElementGrid_" + std::to_string(cell++), lvl);
    host->Launch();
    Step(120);
  }
  ~ReturningPlayer() {
    host->Quit();
    core::GameSession::Reset();
  }
  ReturningPlayer(const ReturningPlayer&) = delete;
  ReturningPlayer& operator=(const ReturningPlayer&) = delete;

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) host->GetEngine().Frame(Frame);
  }
};

}  // namespace testing_support
