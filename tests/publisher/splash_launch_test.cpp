// The launch scene's splash over the whole game: the cloud attributes, the stored history,
// the picture cache and the installed apps decide whether a launch shows it; a shown splash
// counts down, and skip, a click or the countdown's end let the game in. Pictures are made
// by the test; downloads come from 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/game_installer.h"
#include "platform/package_manager.h"
#include "platform/prefs.h"
#include "platform/publisher_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "publisher/down_load.h"
#include "publisher/encrypt_util.h"
#include "publisher/splash_canvas_controller.h"
#include "publisher/splash_helper.h"
#include "publisher/splash_manager.h"
#include "publisher/splash_rules.h"
#include "support/file_server.h"
#include "support/session_fixture.h"
#include "support/test_engine.h"

namespace {

using testing_support::FixedStartTicks;
// Ticks are 100 ns units, 10,000 to the millisecond, so intervals built from these constants can
// be added to and subtracted from clock values directly.
constexpr std::int64_t Minute = 60 * platform::TicksPerSecond;
constexpr std::int64_t Day = 24 * 60 * Minute;

// The 24 bytes a PNG header needs for its size, then `fill` to tell pictures apart.
std::string Png(int width, int height, const std::string& fill) {
  // These 8 signature bytes, the 8 added next and two 4-byte sizes make up the 24.
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit length of 8 is needed because the literal starts with zero bytes; without it the
  // string would end up empty.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // Writes each size as four bytes, highest first: 1080 is 0x0438 and becomes 00 00 04 38.
  for (int v : {width, height})
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((v >> shift) & 0xff);
  return bytes + fill;
}

const std::string SplashPng = Png(1080, 1920, "splash picture");
const std::string ButtonPng = Png(500, 120, "button picture");
const std::string SplashMd5 = publisher::EncryptUtil::Md5Hex(SplashPng);
const std::string ButtonMd5 = publisher::EncryptUtil::Md5Hex(ButtonPng);

// Midday leaves room on both sides for the history cases: four hours back is still 1 January,
// thirteen hours back is 31 December.
constexpr std::int64_t Noon = FixedStartTicks + 12 * 60 * Minute;  // 2026-01-01 12:00

class SplashLaunch : public testing_support::SessionFixture {
 public:
  // InstalledAgo and LastShown count back from Noon, so the clock has to stand there before a test
  // launches anything.
  SplashLaunch() { Clock().Set(Noon); }
  void TearDown() override {
    engine.reset();
    app::ResetGame();
  }

  // Cloud attributes: the splash switched on with both pictures from the server.
  nlohmann::json Cloud() {
    // A picture attribute is the URL, an "&" and the MD5 of the bytes. The same MD5 names the file
    // in the download folder, which is how Cache can stand in for a finished download.
    return {{"UPYiRXX", 1},
            {"BGPbFy", 1},
            {"MaUZDJ0", "com.other.game"},
            {"EHEn37U", "muzzle"},
            {"AHrFuup", "market://details?id=com.other.game"},
            {"tPZ7Kep", server.Url("/splash.png") + "&" + SplashMd5},
            {"jHli37e", server.Url("/button.png") + "&" + ButtonMd5}};
  }
  std::filesystem::path Dir() const { return dir.Path(); }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next call can read it.
  void WriteCloud(const nlohmann::json& cloud) { std::ofstream(dir.Path() / "cloud.json") << cloud.dump(); }
  // Stores the install time as Unix milliseconds: the epoch offset comes off first, then 10,000
  // ticks make one millisecond. Each call truncates the file, so a case can replace the default of
  // ten days with its own value.
  void InstalledAgo(std::int64_t ticks) {
    std::ofstream(dir.Path() / platform::android::PackageManager::FirstInstallFile)
        << (Noon - ticks - platform::UnixEpochTicks) / 10000 << "\n";
  }
  // The name is not checked against the bytes, which lets a case put wrong content under a valid
  // MD5. Binary mode keeps the line-ending bytes of the PNG signature unchanged.
  void Cache(const std::string& md5, const std::string& bytes) {
    std::filesystem::create_directories(dir.Path() / "download");
    std::ofstream(dir.Path() / "download" / md5, std::ios::binary) << bytes;
  }
  void CacheBoth() {
    Cache(SplashMd5, SplashPng);
    Cache(ButtonMd5, ButtonPng);
  }

  // A public way to step for DownloadsSettle, a free function that gets the fixture by reference.
  void StepFrames(int n) { Step(n); }
  // The active scene can be checked straight after this, with no frame in between. The overlay
  // tests call InstallGame alone, because they show their splash themselves.
  void Launch() {
    app::InstallGame(*engine);
    app::StartGame(*engine);
  }
  std::string Scene() { return engine->GetScenes().ActiveScene().Name(); }
  platform::Prefs& Prefs() { return engine->GetPrefs(); }
  // Searches only below the "Splash" root of the active scene, so it gives null once the game's
  // scene is in. The overlay has its own root, "SplashCanvas", and must be looked up separately.
  platform::Node* Node(const char* name) {
    platform::Node* root = engine->GetScenes().ActiveScene().FindRoot("Splash");
    return root ? root->FindInDescendants(name) : nullptr;
  }
  std::string Countdown() {
    platform::Node* node = Node("CountdownText");
    return node ? node->GetComponent<platform::widgets::Text>()->text : "(none)";
  }
  // Fires the button's event directly, with no pointer input involved. A failed ASSERT here leaves
  // only this helper; the calling test carries on.
  void Click(const char* name) {
    platform::Node* node = Node(name);
    ASSERT_NE(node, nullptr) << name;
    node->GetComponent<platform::widgets::Button>()->onClick.Invoke(name);
  }

  // The click-log codes sent so far, with the bundle of the last one of each code.
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const auto& call : engine->Service<platform::PublisherSdk>().LastCalls(1000))
      if (call["call"] == "LogEvent") {
        codes.push_back(call["args"][0]["value"]["name_s"]);
        // Filling the map is a side effect that tests depend on: they call Codes() before reading
        // bundles, even where they drop the returned list.
        bundles[codes.back()] = call["args"][0]["value"];
      }
    return codes;
  }
  int CallsOf(const std::string& method) {
    int n = 0;
    for (const auto& call : engine->Service<platform::PublisherSdk>().LastCalls(1000)) n += call["call"] == method;
    return n;
  }

  testing_support::FileServer server;
  // Empty until Codes() runs. Looking up a code that was not sent yields a null value, so the
  // comparison fails instead of crashing.
  std::map<std::string, nlohmann::json> bundles;
};

struct LaunchCase {
  std::string name;
  // Runs after the install date and both pictures are written but before the cloud file is, so it
  // can overwrite the former and edit the latter.
  std::function<void(SplashLaunch&, nlohmann::json&)> arrange;
  bool shown;
  int showTimes;        // stored after the launch; -1 unset
  // Separate from `shown`, because a launch may pass all the rules and still have no usable
  // picture.
  bool eligibleLogged;  // "gc_30001"
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class SplashLaunchCases : public SplashLaunch, public ::testing::WithParamInterface<LaunchCase> {};

// Writes the history as an earlier show would have left it. Thirteen hours before Noon is 23:00 on
// the day before, so a stored count of 2 is dropped and the new show stores 1.
void LastShown(SplashLaunch& t, std::int64_t ago, int times) {
  t.Prefs().SetString("splash_last_show_time", publisher::FormatInvariantTime(Noon - ago));
  t.Prefs().SetInt("splash_show_times", times);
}

TEST_P(SplashLaunchCases, DecideWhetherTheLaunchShowsTheSplash) {
  const LaunchCase& c = GetParam();
  nlohmann::json cloud = Cloud();
  InstalledAgo(10 * Day);
  CacheBoth();
  c.arrange(*this, cloud);
  WriteCloud(cloud);
  Launch();
  EXPECT_EQ(Scene(), c.shown ? "Splash" : "Start");
  Step();
  // The -1 tells a count that was never written from a stored 0: a refused launch must leave the
  // key absent.
  EXPECT_EQ(Prefs().HasKey("splash_show_times") ? Prefs().GetInt("splash_show_times") : -1, c.showTimes);
  const auto codes = Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "gc_30001"), c.eligibleLogged ? 1 : 0);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "gc_30002"), c.shown ? 1 : 0);
  if (c.shown) {
    const auto stored = publisher::ParseInvariantTime(Prefs().GetString("splash_last_show_time"));
    ASSERT_TRUE(stored);
    // The stored text holds whole seconds only, and Noon is a whole second, so a show within the
    // first second reads back inside this window.
    EXPECT_GE(*stored, Noon);
    EXPECT_LT(*stored, Noon + platform::TicksPerSecond);
    // Compares the whole bundle, so an extra field fails as well. The label and the package name
    // are the values set in Cloud().
    EXPECT_EQ(bundles["gc_30002"], (nlohmann::json{{"name_s", "gc_30002"},
                                                   {"type_s", "Splash"},
                                                   {"game_label_s", "muzzle"},
                                                   {"target_pkg_name_s", "com.other.game"}}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Publisher, SplashLaunchCases,
    ::testing::Values(
        LaunchCase{"SwitchedOnAndCached", [](auto&, auto&) {}, true, 1, true},
        LaunchCase{"SwitchedOff", [](auto&, auto& cloud) { cloud.erase("UPYiRXX"); }, false, -1, false},
        LaunchCase{"NoCountdown", [](auto&, auto& cloud) { cloud["AaBqUlG"] = 0; }, false, -1, false},
        LaunchCase{"FirstDayAfterInstall", [](auto& t, auto&) { t.InstalledAgo(Day - Minute); }, false, -1, false},
        LaunchCase{"PictureNotCached",
                   [](auto&, auto& cloud) {
                     // No cached file has the MD5 given below, so the launch counts as eligible
                     // and is logged, yet the game opens directly.
                     cloud["BGPbFy"] = 0;
                     cloud["tPZ7Kep"] = "http://127.0.0.1:1/x&" + std::string(32, 'a');
                   },
                   false, -1, true},
        LaunchCase{"PictureWithAnotherMd5", [](auto& t, auto&) { t.Cache(SplashMd5, "changed"); }, false, -1, true},
        LaunchCase{"NoPictureAttribute", [](auto&, auto& cloud) { cloud.erase("tPZ7Kep"); }, false, -1, true},
        LaunchCase{"PictureForANarrowerScreenOnly",
                   [](auto&, auto& cloud) {
                     // The picture stays cached, but its attribute now sits under another key; a
                     // cached file alone is not enough to show the splash.
                     cloud["iacD45P"] = cloud["tPZ7Kep"];
                     cloud.erase("tPZ7Kep");
                   },
                   false, -1, true},
        LaunchCase{"TooSoonAfterTheLastShow", [](auto& t, auto&) { LastShown(t, 179 * Minute, 1); }, false, 1, false},
        LaunchCase{"IntervalPassed", [](auto& t, auto&) { LastShown(t, 181 * Minute, 1); }, true, 2, true},
        LaunchCase{"DailyCapReachedThoughTheIntervalAllows",
                   [](auto& t, auto& cloud) {
                     // The last show was at 08:00 the same day. Its 240 minutes also exceed the
                     // interval that refuses 179 and accepts 181, so only the count of 2 can
                     // refuse this launch, and it stays 2.
                     cloud["qPeOODE"] = 0;
                     LastShown(t, 4 * 60 * Minute, 2);
                   },
                   false, 2, false},
        LaunchCase{"ANewDayResetsTheCap", [](auto& t, auto&) { LastShown(t, 13 * 60 * Minute, 2); }, true, 1, true},
        LaunchCase{"NoDailyMaximum",
                   [](auto& t, auto& cloud) {
                     // With both values at 0, a seventh show just one minute ago holds nothing
                     // back, and the count goes on to 8.
                     cloud["xPwhGMC"] = 0;
                     cloud["qPeOODE"] = 0;
                     LastShown(t, Minute, 7);
                   },
                   true, 8, true},
        LaunchCase{"PromotedAppInstalledStillShowsTheCachedPicture",
                   [](auto& t, auto&) {
                     // An installed promoted app does not block a picture that is already cached;
                     // a later test covers its effect on downloads.
                     std::ofstream(t.Dir() / platform::android::PackageManager::InstalledFile) << "com.other.game\n";
                   },
                   true, 1, true}),
    [](const auto& info) { return info.param.name; });

struct CountdownCase {
  std::string name;
  std::function<void(nlohmann::json&)> tune;
  // Counted in loop rounds, so the click falls half a second after that whole second.
  int actAt;                       // the second at which `action` is clicked; -1 none
  const char* action;              // node clicked
  std::vector<std::string> texts;  // the countdown at each half second past a whole one
  int enteredAt;                   // the whole second after which the game's scene is in
  std::vector<std::string> codes;  // click-log codes after "gc_30001", "gc_30002"
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class SplashCountdown : public SplashLaunch, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(SplashCountdown, ShowsTheSecondsLeftAndLetsTheGameIn) {
  const CountdownCase& c = GetParam();
  nlohmann::json cloud = Cloud();
  c.tune(cloud);
  WriteCloud(cloud);
  InstalledAgo(10 * Day);
  CacheBoth();
  Launch();
  ASSERT_EQ(Scene(), "Splash");
  // Half a second at 60 frames a second. Sampling in the middle of each second keeps a frame more
  // or less from changing the text that is read.
  Step(30);
  std::vector<std::string> texts;
  int enteredAt = -1;
  // Twelve rounds outlast the longest countdown of 8, so a splash that never ends leaves enteredAt
  // at -1 instead of hanging the test.
  for (int second = 0; second < 12; ++second) {
    // The click comes before the scene check, with one frame for it to take effect. Skipping at 2
    // therefore reads "8" and "7", then finds the scene changed and records 2.
    if (second == c.actAt) {
      Click(c.action);
      Step();
    }
    if (Scene() != "Splash") {
      enteredAt = second;
      break;
    }
    texts.push_back(Countdown());
    Step(60);
  }
  EXPECT_EQ(texts, c.texts);
  EXPECT_EQ(enteredAt, c.enteredAt);
  std::vector<std::string> codes = Codes();
  // Guards the iterator arithmetic below, which would run past the end of a shorter list.
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 2),
            (std::vector<std::string>{"gc_30001", "gc_30002"}));
  EXPECT_EQ(std::vector<std::string>(codes.begin() + 2, codes.end()), c.codes);
}

// Read at 0.5 to 7.5 seconds. "0" is missing because the game's scene is already in at the next
// sample.
const std::vector<std::string> EightDown{"8", "7", "6", "5", "4", "3", "2", "1"};

INSTANTIATE_TEST_SUITE_P(
    Publisher, SplashCountdown,
    ::testing::Values(
        CountdownCase{"EightSecondsByDefault", [](auto&) {}, -1, "", EightDown, 8, {}},
        CountdownCase{"ThreeSeconds", [](auto& cloud) { cloud["AaBqUlG"] = 3; }, -1, "", {"3", "2", "1"}, 3, {}},
        CountdownCase{"SkipAfterTwoSeconds", [](auto&) {}, 2, "SkipButton", {"8", "7"}, 2, {"gc_30004"}},
        CountdownCase{"ClickThroughAfterOneSecond", [](auto&) {}, 1, "SplashImage", {"8"}, 1, {"gc_30003"}},
        CountdownCase{"AClickWithoutALinkDoesNothing",
                      [](auto& cloud) { cloud.erase("AHrFuup"); },
                      1,
                      "SplashImage",
                      EightDown,
                      8,
                      {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SplashLaunch, AClickRecordsItOpensTheStorePageAndReportsTheOpenersAnswer) {
  WriteCloud(Cloud());
  InstalledAgo(10 * Day);
  CacheBoth();
  Launch();
  Step();
  Click("SplashImage");
  Codes();
  EXPECT_EQ(bundles["gc_30003"]["if_gpstore_s"], "0") << "headless: another app would open it";
  EXPECT_EQ(bundles["gc_30003"]["target_pkg_name_s"], "com.other.game");
  EXPECT_EQ(CallsOf("RecordClickTime"), 1);
  // The cloud link uses the market scheme, while the address opened is the web page for the same
  // package.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                           "OpenUrl https://play.google.com/store/apps/details?id=com.other.game (headless"));
  // No frame has run since the click, so the splash scene is still active and Node can find its
  // children.
  const auto shown = Node("ButtonImage");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->ActiveInHierarchy());
}

// Waits in frames for the download queue (its transfers run on threads against the server).
bool DownloadsSettle(SplashLaunch& t) {
  // The limit is real time, not the simulated clock, because the transfers run on real threads. A
  // timeout returns false, which the caller asserts on.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    t.StepFrames(1);
    if (!publisher::DownLoad::Instance().IsDownloading()) return true;
    std::this_thread::yield();
  }
  return false;
}

TEST_F(SplashLaunch, TheFirstDayDownloadsThePicturesAndALaterLaunchShowsThem) {
  server.Serve("/splash.png", SplashPng);
  server.Serve("/button.png", ButtonPng);
  // No install time is written here, so this launch itself counts as the day of the install.
  WriteCloud(Cloud());
  Launch();
  EXPECT_EQ(Scene(), "Start") << "never a splash on the day of the install";
  ASSERT_TRUE(DownloadsSettle(*this));
  EXPECT_EQ(server.Requests("/splash.png"), 1);
  EXPECT_EQ(server.Requests("/button.png"), 1);
  Codes();
  EXPECT_EQ(bundles["gc_30005"]["target_pkg_name_s"], "com.other.game");
  // Hashes the file on disk to prove that the bytes arrived intact under the name the next launch
  // will look for.
  EXPECT_EQ(publisher::EncryptUtil::Md5Hex([&] {
              std::ifstream in(Dir() / "download" / SplashMd5, std::ios::binary);
              return std::string(std::istreambuf_iterator<char>(in), {});
            }()),
            SplashMd5);

  Relaunch();
  // A full 24 hours after the first launch, set before Launch because the decision is made there.
  Clock().Set(Noon + Day);
  Launch();
  EXPECT_EQ(Scene(), "Splash");
  Step();
  EXPECT_EQ(server.Requests("/splash.png"), 1) << "a cached picture is not fetched again";
  auto* button = Node("ButtonImage")->GetComponent<platform::widgets::RectTransform>();
  // The size can only come from the header that Png() wrote, since the rest of the data is plain
  // text.
  EXPECT_EQ(button->SizeDelta(), (platform::Vector2{500, 120})) << "the button picture at its own size";
  EXPECT_EQ(button->AnchoredPosition().y, 180);
}

TEST_F(SplashLaunch, TheLabelLastsOneRun) {
  WriteCloud(Cloud());
  InstalledAgo(10 * Day);
  CacheBoth();
  Launch();
  // Label is a static member, so it would outlive the engine unless something cleared it between
  // runs.
  EXPECT_EQ(publisher::SplashManager::Label, "muzzle");
  Relaunch();
  EXPECT_EQ(publisher::SplashManager::Label, "") << "a relaunch starts without it";
}

TEST_F(SplashLaunch, NothingIsDownloadedForAnInstalledPromotedApp) {
  server.Serve("/splash.png", SplashPng);
  // The cache is empty and the install is ten days old, so the installed package is what keeps the
  // picture from being fetched.
  std::ofstream(Dir() / platform::android::PackageManager::InstalledFile) << "com.other.game\n";
  WriteCloud(Cloud());
  InstalledAgo(10 * Day);
  Launch();
  EXPECT_EQ(Scene(), "Start");
  Step(30);
  EXPECT_FALSE(publisher::DownLoad::Instance().IsDownloading());
  EXPECT_EQ(server.Requests("/splash.png"), 0);
}

TEST_F(SplashLaunch, AEuropeanWithoutConsentNeverSeesItAndIsAskedAgainNextLaunch) {
  std::filesystem::create_directories(Dir() / "overlay");
  std::ofstream(Dir() / "overlay" / "settings.json") << R"({"isEurope": true, "isPersonalizedAdAgree": false})";
  // The overlay folder is passed in when an engine is made, so the fixture's engine is released
  // and a new one built. That one has its own clock, which must be set to Noon again.
  engine.reset();
  engine = testing_support::MakeTestEngine(Dir(), {Dir() / "overlay"});
  static_cast<platform::SimulatedClock&>(engine->GetClock()).Set(Noon);
  WriteCloud(Cloud());
  InstalledAgo(10 * Day);
  CacheBoth();
  Launch();
  EXPECT_EQ(Scene(), "Start");
  // Leaving the key unset is what keeps the question open for the next launch.
  EXPECT_FALSE(Prefs().HasKey("agree_gdpr"));
}

TEST_F(SplashLaunch, ConsentIsSettledOnTheFirstLaunchOutsideEurope) {
  WriteCloud(Cloud());
  InstalledAgo(10 * Day);
  // Nothing is cached, so storing the consent does not depend on a picture being shown.
  Launch();
  EXPECT_EQ(Prefs().GetInt("agree_gdpr"), 1);
}

// The overlay variant keeps the same rules without the consent step and goes away after
// its countdown, or on a click.
TEST_F(SplashLaunch, TheOverlayShowsOnceFromTheCacheCountsDownAndGoes) {
  app::InstallGame(*engine);
  nlohmann::json cloud = Cloud();
  cloud["BGPbFy"] = 0;  // a download that fails would keep the overlay away for the run
  WriteCloud(cloud);
  InstalledAgo(10 * Day);
  EXPECT_FALSE(publisher::SplashHelper::ShouldShowSplash()) << "nothing cached yet";
  CacheBoth();
  ASSERT_TRUE(publisher::SplashHelper::ShouldShowSplash());
  publisher::SplashCanvasController::Show();
  Step();
  platform::Node* overlay = engine->GetScenes().ActiveScene().FindRoot("SplashCanvas");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_EQ(overlay->FindInDescendants("Timer")->GetComponent<platform::widgets::Text>()->text, "8");
  EXPECT_EQ(Prefs().GetInt("splash_show_times"), 1);
  // Eight seconds of 60 frames, plus two frames of margin for the overlay to be removed.
  Step(8 * 60 + 2);
  EXPECT_EQ(engine->GetScenes().ActiveScene().FindRoot("SplashCanvas"), nullptr) << "gone after the countdown";
  publisher::SplashCanvasController::Show();
  Step();
  EXPECT_EQ(engine->GetScenes().ActiveScene().FindRoot("SplashCanvas"), nullptr) << "once per run";
  const auto codes = Codes();
  // One code for each of the two ShouldShowSplash calls, including the one that returned false.
  // Unlike the launch scene, the overlay adds no "gc_30002".
  EXPECT_EQ(codes, (std::vector<std::string>{"gc_30001", "gc_30001"}));
}

TEST_F(SplashLaunch, AClickOnTheOverlayOpensTheLinkAndHidesIt) {
  app::InstallGame(*engine);
  WriteCloud(Cloud());
  InstalledAgo(10 * Day);
  CacheBoth();
  ASSERT_TRUE(publisher::SplashHelper::ShouldShowSplash());
  publisher::SplashCanvasController::Show();
  Step();
  platform::Node* overlay = engine->GetScenes().ActiveScene().FindRoot("SplashCanvas");
  ASSERT_NE(overlay, nullptr);
  overlay->FindInDescendants("SplashImage")->GetComponent<platform::widgets::Button>()->onClick.Invoke("SplashImage");
  // Checked before another frame runs: the click hides the overlay at once, and the node pointer
  // is still valid.
  EXPECT_FALSE(overlay->ActiveSelf());
  Codes();
  EXPECT_EQ(bundles["gc_30003"]["if_gpstore_s"], "0");
}

}  // namespace
