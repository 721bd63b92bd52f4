#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <system_error>

#include "core/data_manager.h"
#include "economy/shop_data_module.h"
#include "platform/log.h"

namespace sim {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr std::int64_t RowSeconds = 60;
// A rewarded video takes about this long to watch; the game runs meanwhile.
constexpr double VideoSeconds = 30;
// After "No videos this time" the player tries the board's offers again this much later.
constexpr double NoVideoPause = 10;
// A player who is still in a battle or a popup when a session is due to end finishes it,
// but no longer than this.
constexpr double OverstayAtMost = 15 * 60;
// The same screen on top this long in play, with the bot unable to move on, is being stuck.
constexpr double StuckAfter = 10 * 60;
constexpr std::size_t ProblemLinesKept = 1000;

// Overlays that lie over the screen the player acts on without asking anything.
bool IsOverlay(const std::string& name) { return name == "TipsUI" || name == "NewUserUI"; }

// The highest gun has been merged: the board's road ends, its income may stand still.
bool ToppedOut(const nlohmann::json& s) {
  const int top = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().maxCanMergeLevel();
  return s.value("maxMergeLevel", 0) >= top;
}

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

std::uintmax_t FolderBytes(const std::filesystem::path& dir) {
  std::uintmax_t total = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) total += it->file_size(ec);
  return total;
}

GameSetup SetupFor(const SimOptions& o) {
  std::filesystem::create_directories(o.out / "data");
  return {o.out / "data", o.resourceDirs, o.seed};
}

}  // namespace

Simulation::Simulation(SimOptions options)
    : options_(std::move(options)), habits_(HabitsOf(options_.policy)), game_(SetupFor(options_)) {}

std::optional<std::string> Simulation::Send(const std::string& line) {
  const bool away = line == "pause" || line == "resume" || line.rfind("clock ", 0) == 0;
  const bool battle = state_ && state_->value("gameState", "") == "Battle";
  const double simBefore = game_.Now();
  const auto wallBefore = std::chrono::steady_clock::now();
  auto reply = game_.Try(line);
  if (options_.trace && line.rfind("step ", 0) != 0 && line.rfind("active ", 0) != 0)
    std::cerr << Clock(game_.Now()) << " " << line << " -> " << (reply ? *reply : game_.LastRefusal()) << '\n';
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  if (!away) {
    Pace& pace = battle ? result_.battle : result_.board;
    pace.wallSeconds += wall;
    pace.simulatedSeconds += game_.Now() - simBefore;
  }
  stateFresh_ = false;
  Record();
  return reply;
}

std::shared_ptr<const nlohmann::json> Simulation::Look() {
  if (!stateFresh_) {
    state_ = std::make_shared<const nlohmann::json>(game_.State());
    stateFresh_ = true;
  }
  return state_;
}

void Simulation::Wait(double seconds) {
  auto frames = static_cast<long long>(std::llround(seconds / FrameSeconds));
  while (frames > 0) {
    // Up to the next row, so every row shows the game at its minute.
    const double toRow = static_cast<double>(nextRow_) - game_.Now();
    long long chunk = std::clamp<long long>(static_cast<long long>(std::ceil(toRow / FrameSeconds)), 1, frames);
    Send("step " + std::to_string(chunk));
    frames -= chunk;
  }
}

bool Simulation::WatchVideo() {
  const std::shared_ptr<const nlohmann::json> look = Look();
  const nlohmann::json& s = *look;
  if (s["ads"].value("showing", nlohmann::json()).is_null()) {
    noVideoUntil_ = game_.Now() + NoVideoPause;
    return false;
  }
  Wait(VideoSeconds);
  if (!Send("ad reward")) return false;
  ++tally_.videos;
  Send("step 1");  // the reward action runs on the next frame
  return true;
}

void Simulation::Record() {
  while (static_cast<double>(nextRow_) <= game_.Now()) {
    const nlohmann::json& state = *Look();
    result_.rows.push_back(RowOf(state, tally_, nextRow_, playing_));
    result_.rows.back().toppedOut = ToppedOut(state);
    result_.nothingAffordable.push_back(nothingAffordable_);
    ScanLog();
    nextRow_ += RowSeconds;
    if (nextRow_ == 3600 + RowSeconds) result_.peakRssKbHour1 = PeakRssKb();
  }
}

void Simulation::ScanLog() {
  const std::size_t count = platform::Log::Count();
  if (count == logSeen_) return;
  for (const platform::LogEntry& e : platform::Log::Last(count - logSeen_)) {
    if (e.level == platform::LogLevel::Info) continue;
    (e.level == platform::LogLevel::Error ? result_.errorLines : result_.warningLines)++;
    if (result_.problems.size() < ProblemLinesKept)
      result_.problems.push_back(Clock(game_.Now()) + " " + platform::Log::Format(e));
  }
  logSeen_ = count;
}

RunResult Simulation::Run() {
  const auto wallStart = std::chrono::steady_clock::now();
  platform::Log::Clear();
  const double end = options_.hours * 3600;
  playing_ = true;
  game_.Do("start");
  game_.Do("ad ready on");
  Record();
  for (const Session& session : SessionsOf(options_.policy, options_.hours, options_.seed)) {
    if (session.start > game_.Now()) Away(session.start - game_.Now());
    if (game_.Now() >= end) break;
    ++result_.sessions;
    const double began = game_.Now();
    PlaySession(std::min(end, session.start + session.length));
    result_.playedSeconds += game_.Now() - began;
  }
  if (game_.Now() < end) Away(end - game_.Now());
  ScanLog();
  result_.peakRssKbEnd = PeakRssKb();
  result_.lastState = game_.State();
  if (result_.peakRssKbHour1 == 0) result_.peakRssKbHour1 = result_.peakRssKbEnd;
  game_.Do("quit");
  result_.dataBytes = FolderBytes(options_.out / "data");
  result_.refusals = game_.Refusals();
  result_.walls = FindWalls(result_.rows, result_.battles, options_.walls);
  result_.stuck = stuckAt_;
  result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result_;
}

void Simulation::Away(double seconds) {
  // Gone: the phone pauses the game, the hours pass, the game resumes and settles them.
  playing_ = false;
  Send("pause");
  Send("clock +" + std::to_string(static_cast<long long>(std::ceil(seconds))));
  Send("resume");
  playing_ = true;
  Send("step 1");
}

bool Simulation::CanLeave(const nlohmann::json& s) const {
  if (s.value("gameState", "") != "Merge" || !s["loading"].is_null()) return false;
  for (const auto& name : s["screens"]) {
    const std::string n = name.get<std::string>();
    if (n == "MainUI") return true;
    if (!IsOverlay(n)) return false;
  }
  return false;
}

void Simulation::PlaySession(double until) {
  sessionEnd_ = until;
  while (game_.Now() < until || !CanLeave(*Look())) {
    if (game_.Now() >= until + OverstayAtMost) {
      NoteStuck("could not leave the session");
      break;
    }
    const double before = game_.Now();
    // Held: every command the decision gives may collect the state afresh.
    const std::shared_ptr<const nlohmann::json> state = Look();
    Act(*state);
    if (game_.Now() <= before) Wait(FrameSeconds);  // every decision costs a frame at least
  }
}

bool Simulation::Guided(const nlohmann::json& s) const { return !s["guide"].value("complete", false); }

void Simulation::NoteStuck(const std::string& where) {
  const std::string note = Clock(game_.Now()) + " " + where;
  if (std::find(stuckAt_.begin(), stuckAt_.end(), note) == stuckAt_.end()) stuckAt_.push_back(note);
}

void Simulation::Act(const nlohmann::json& s) {
  if (!s["loading"].is_null()) return Wait(0.25);
  std::string top;
  for (const auto& name : s["screens"])
    if (!IsOverlay(name.get<std::string>())) {
      top = name.get<std::string>();
      break;
    }
  if (top != lastTop_ || top == "MainUI" || top == "BattleUI") {
    lastTop_ = top;
    topSince_ = game_.Now();
  } else if (game_.Now() - topSince_ > StuckAfter) {
    NoteStuck("on " + top);
    topSince_ = game_.Now();
  }
  if (top != "BattleEndUI") endCounted_ = false;
  if (top == "BattleUI") return PlayBattle(s);
  if (top == "BattleEndUI") return EndBattle(s);
  if (top == "MainUI") return PlayBoard(s);
  if (top.empty()) return Wait(0.25);  // between screens: the scene is changing
  if (HandlePopup(top, s)) return;
  // A screen the bot does not know: the phone's back button, as a puzzled player would.
  NoteStuck("met " + top + " and pressed back");
  Send("back");
  Wait(1);
}

bool Simulation::HandlePopup(const std::string& screen, const nlohmann::json& s) {
  // Each popup's video button (if it has one) and the button that leaves it.
  struct Way {
    const char* screen;
    const char* video;
    const char* leave;
  };
  static constexpr Way Ways[] = {
      {"OfflineUI", "VideoBtn", "RewardBtn"},   {"RewardUI", nullptr, "btnClose"},
      {"MergeNewMaxGunUI", nullptr, "BackBtn"}, {"MergeUpgradeUI", "btnUpgrade", "BackBtn"},
      {"AddEnergyUI", "GetBtn", "CloseBtn"},    {"DoubleIncomeUI", "BuyBtn", "CloseBtn"},
      {"GetAutoMergeUI", "GetBtn", "CloseBtn"}, {"GetBoxUI", "GetBtn", "CloseBtn"},
      {"GetGoldUI", "GetBtn", "CloseBtn"},
  };
  const Way* way = nullptr;
  for (const Way& w : Ways)
    if (screen == w.screen) way = &w;
  if (!way) return false;
  // The new gun is revealed first; during the guide its back button waits for the last step.
  if (screen == "MergeNewMaxGunUI" && game_.Now() - topSince_ < 0.7) {
    Wait(0.7 - (game_.Now() - topSince_));
    return true;
  }
  const bool video = way->video && habits_.watchesVideos && !Guided(s);
  if (video && Click(screen + "/" + way->video) && WatchVideo()) return true;
  if (Click(screen + "/" + way->leave)) return true;
  Wait(0.5);
  return true;
}

}  // namespace sim
