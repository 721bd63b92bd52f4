/*
 * Runs one launch of the game at a time. Launch() builds an engine on the data folder, installs
 * the game and enters the first scene; Quit() and Crash() destroy that engine, then clear the
 * game's singletons. The clock stays with the host, and the store is opened by the running engine
 * or, between launches, by the host.
 */
#include "app/game_host.h"

#include "ads/www_game_data.h"
#include "app/game_installer.h"
#include "platform/build_settings.h"
#include "platform/log.h"
#include "publisher/rate_panel_controller.h"

namespace app {

namespace {

// Lends the host's clock to one engine, so the clock outlives the launch.
class BorrowedClock final : public platform::Clock {
 public:
  explicit BorrowedClock(platform::Clock& clock) : clock_(clock) {}
  std::int64_t NowTicks() const override { return clock_.NowTicks(); }
  void FramePassed(double seconds) override { clock_.FramePassed(seconds); }

 private:
  // Not owned: the host declares its clocks before its engine, so they are destroyed after it.
  platform::Clock& clock_;
};

}  // namespace

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
  if (options_.simulatedClock) simulated_ = std::make_unique<platform::SimulatedClock>(platform::LocalNowTicks());
}

GameHost::~GameHost() {
  if (Running()) Quit();
}

void GameHost::Launch() {
  if (Running()) Quit();
  // The host's own store goes first, as the new engine opens the same data folder.
  idlePrefs_.reset();
  platform::EngineOptions o;
  o.dataDir = options_.dataDir;
  o.resourceOverlays = options_.resourceDirs;
  o.seed = options_.seed;
  o.headless = options_.simulatedClock;
  platform::Clock& clock = simulated_ ? static_cast<platform::Clock&>(*simulated_) : system_;
  o.clock = std::make_unique<BorrowedClock>(clock);
  engine_ = std::make_unique<platform::Engine>(std::move(o));
  if (std::string error = engine_->GetPrefs().FolderError(); !error.empty()) {
    engine_.reset();
    throw DataFolderError(error);
  }
  if (options_.prepareEngine) options_.prepareEngine(*engine_);
  InstallGame(*engine_);
  // Both addresses are static, so each launch sets them anew, before the first scene is entered.
  ads::WWWGameData::url = options_.tuningUrlFromSettings ? engine_->Service<platform::BuildSettings>().Text("tuningUrl")
                                                         : options_.tuningUrl;
  publisher::RatePanelController::url = options_.feedbackUrlFromSettings
                                            ? engine_->Service<platform::BuildSettings>().Text("feedbackUrl")
                                            : options_.feedbackUrl;
  StartGame(*engine_);
}

void GameHost::Quit() {
  if (!engine_) return;
  // Quit is delivered while the engine and the singletons still exist; Crash() differs only in
  // leaving this out.
  engine_->DeliverQuit();
  engine_.reset();
  ResetGame();
}

void GameHost::Crash() {
  if (!engine_) return;
  engine_.reset();
  ResetGame();
}

platform::Prefs& GameHost::GetPrefs() {
  if (engine_) return engine_->GetPrefs();
  if (!idlePrefs_) idlePrefs_ = std::make_unique<platform::Prefs>(options_.dataDir / "prefs.sqlite");
  if (std::string error = idlePrefs_->FolderError(); !error.empty()) {
    // Dropped so that the next call tries the folder again.
    idlePrefs_.reset();
    throw DataFolderError(error);
  }
  return *idlePrefs_;
}

std::int64_t GameHost::NowTicks() const { return simulated_ ? simulated_->NowTicks() : system_.NowTicks(); }

}  // namespace app
