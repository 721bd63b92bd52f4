// Player's roads that need a service on 127.0.0.1: the driver scripts in
// tests/scenarios/served/ run in the game binary, headless, against servers and data
// folders this test prepares; the script's expect lines decide, then the test checks what
// arrived at the server.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/package_manager.h"
#include "publisher/encrypt_util.h"
#include "support/feedback_server.h"
#include "support/file_server.h"
#include "support/temp_dir.h"
#include "support/test_video.h"

// posix_spawn takes the environment as an argument; passing this one lets the game inherit the
// test's variables.
extern char** environ;

namespace {

const std::filesystem::path Scripts = std::filesystem::path(MUZZLE_TEST_SOURCE_DIR) / "tests/scenarios/served";

// The status stays -1 when the game cannot be started or ends by a signal, so it cannot pass for a
// clean exit.
struct ScriptRun {
  int status = -1;
  std::string out, err;
};

// The game binary on the script, in `dataDir`, with `extra` options; its replies kept.
ScriptRun RunScript(const std::string& script, const std::filesystem::path& dataDir, std::vector<std::string> extra) {
  // Captures are written beside the data folder and named after the script, which keeps them out
  // of what the game reads. The parent folder must already exist.
  const std::filesystem::path out = dataDir.parent_path() / (script + ".out");
  const std::filesystem::path err = dataDir.parent_path() / (script + ".err");
  std::vector<std::string> args{MUZZLE_BINARY, "--headless", "--data-dir", dataDir.string(),
                                "--seed",      "1",          "--script",   (Scripts / script).string()};
  args.insert(args.end(), extra.begin(), extra.end());
  // The pointers refer to the strings inside `args`, so `args` must not change from here until the
  // child is spawned. The null pointer marks the end of the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Descriptors 1 and 2 are redirected in the child only; the test keeps its own output. O_TRUNC
  // removes what an earlier run of the same script left.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ScriptRun run;
  // Success is 0, and an error number is returned otherwise. The path is used as given, without a
  // PATH search, and no shell splits the arguments, so spaces in them do no harm.
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // Waiting for the end comes before reading the captures, which would otherwise be incomplete.
    // There is no time limit: a script that never ends holds the test.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

// A real picture: a dark field with a bright band, as a promotion artist might send.
std::string PromotionPng(int width, int height, Uint32 band, const std::filesystem::path& scratch) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 24, 30, 52, 255));
  // The middle third: in a picture 1920 high the band covers rows 640 to 1279.
  SDL_Rect stripe{0, height / 3, width, height / 3};
  // `band` is a raw pixel of the RGBA32 format, whose bytes lie in memory as red, green, blue,
  // alpha. On a little-endian machine 0xff3399ff is therefore red 255, green 153, blue 51, opaque.
  SDL_FillRect(surface, &stripe, band);
  // The picture goes through a file so that the returned bytes are a complete PNG, the same bytes
  // the callers serve and take the MD5 of. If saving fails and leaves no file, the result is
  // empty.
  IMG_SavePNG(surface, scratch.c_str());
  SDL_FreeSurface(surface);
  std::ifstream in(scratch, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ServedScenario, AFreshPlayerRatesTheGameFromTheSettingsAndTheFeedbackArrivesEncrypted) {
  testing_support::TempDir dir;
  testing_support::FeedbackServer server;
  // The first send is answered with 503, so the script has to send again, and two posts are
  // expected below.
  server.FailNext(1, 503);
  const ScriptRun run = RunScript("player_rates_the_game.txt", dir.Path() / "data", {"--feedback-url", server.Url()});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  // The newlines on both sides demand a reply line holding exactly this text.
  EXPECT_NE(run.out.find("\nMore guns please\n"), std::string::npos) << "the text kept after the failed send";

  const auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 2u) << "the failed send and the one that arrived";
  // The failed post is checked like the successful one: a retry must carry the same text, contact
  // and encrypted block.
  for (const auto& post : posts) {
    const auto& f = post.fields;
    EXPECT_EQ(f.find("content")->second, "More guns please\n用户评价星级:3");
    EXPECT_EQ(f.find("email")->second, "player@example.com");
    EXPECT_EQ(f.find("contact_way")->second, "player@example.com");
    EXPECT_EQ(f.find("feedback_id")->second, "0");
    // The value is still percent-encoded, so that layer is removed before decrypting. The start
    // and end of the plain text are checked, which shows the block was recovered whole without
    // fixing the fields between them.
    const auto plain =
        publisher::EncryptUtil::DesDecrypt(testing_support::PercentDecoded(f.find("common_code")->second), "k7!m2%q9");
    ASSERT_TRUE(plain) << "the parameter block is never sent in the clear";
    EXPECT_TRUE(plain->starts_with("clientId=")) << *plain;
    EXPECT_TRUE(plain->ends_with("&packageName=com.muzzle.run")) << *plain;
  }
}

TEST(ServedScenario, ALaunchShowsTheSplashFromTheCacheCountsDownAndTheTapOpensTheStore) {
  testing_support::TempDir dir;
  testing_support::FileServer server;
  const std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data / "download");
  const std::string splash = PromotionPng(1080, 1920, 0xff3399ff, dir.Path() / "splash.png");
  const std::string button = PromotionPng(520, 140, 0xff33cc66, dir.Path() / "button.png");
  // An empty string from a failed save would still have a valid MD5, so the size is checked before
  // the digest is used.
  ASSERT_GT(splash.size(), 100u) << IMG_GetError();
  const std::string splashMd5 = publisher::EncryptUtil::Md5Hex(splash),
                    buttonMd5 = publisher::EncryptUtil::Md5Hex(button);
  // The server offers both pictures although none should be fetched: a needless download would
  // succeed and show up in the request counts at the end.
  server.Serve("/splash.png", splash);
  server.Serve("/button.png", button);
  // A cached file is named by the MD5 of its content, without extension. The same digest follows
  // the address in cloud.json, after an ampersand, and that ties the entry to the file.
  std::ofstream(data / "download" / splashMd5, std::ios::binary) << splash;
  std::ofstream(data / "download" / buttonMd5, std::ios::binary) << button;
  // Ticks are 100 ns, so 10000 of them make a millisecond; the two days taken off are 172,800,000
  // ms. The LL suffix makes the last multiplication 64-bit.
  const std::int64_t twoDaysAgoMs =
      (platform::LocalNowTicks() - platform::UnixEpochTicks) / 10000 - 2 * 24 * 3600 * 1000LL;
  std::ofstream(data / platform::android::PackageManager::FirstInstallFile) << twoDaysAgoMs << "\n";
  std::ofstream(data / "cloud.json") << nlohmann::json{
      {"UPYiRXX", 1},
      {"BGPbFy", 1},
      {"MaUZDJ0", "com.other.game"},
      {"EHEn37U", "muzzle"},
      {"AHrFuup", "market://details?id=com.other.game"},
      {"tPZ7Kep", server.Url("/splash.png") + "&" + splashMd5},
      {"jHli37e", server.Url("/button.png") + "&" +
                      buttonMd5}}.dump();

  // Cache, install time and cloud.json must all be on disk by now, since the game gets them only
  // through its data folder.
  const ScriptRun run = RunScript("splash_from_the_cache.txt", data, {});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("OpenUrl https://play.google.com/store/apps/details?id=com.other.game (headless: not opened)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("name_s":"gc_30003")"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(R"("if_gpstore_s":"0")"), std::string::npos) << "the browser took the link";
  EXPECT_EQ(server.Requests("/splash.png"), 0) << "shown from the cache, nothing fetched";
  EXPECT_EQ(server.Requests("/button.png"), 0);
}

TEST(ServedScenario, AFreshPlayersBoardShowsTheNativeVideoOnceItHasDownloadedAndTheTapOpensTheStore) {
  testing_support::TempDir dir;
  testing_support::FileServer server;
  const std::filesystem::path data = dir.Path() / "data";
  std::filesystem::create_directories(data);
  // Made outside the data folder, so the game can get the video only by downloading it.
  const std::filesystem::path made = dir.Path() / "tanks.mp4";
  std::string error;
  ASSERT_TRUE(testing_support::WriteTestVideo(made, 160, 120, 10, testing_support::ColourCycle(3), error)) << error;
  std::string video;
  {
    std::ifstream in(made, std::ios::binary);
    video.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The digest serves twice: it follows the address in cloud.json, and it names the stored file,
  // here with the extension .mp4.
  const std::string md5 = publisher::EncryptUtil::Md5Hex(video);
  server.Serve("/tanks.mp4", video);
  // The store link is a template with gaps: its id is empty and its referrer stops after the
  // encoded equals sign. The expected address below has the package name in the first gap and
  // "muzzle" in the second.
  std::ofstream(data / "cloud.json") << nlohmann::json{
      {"zGtGVen", 1},
      {"wUzTN9", 1},
      {"uGbQeaR", "com.vantorix.tanks"},
      {"bGea8Qe", "Tank Rush"},
      {"3GNUX7P", "market://details?id=&referrer=utm_source%3D"},
      {"ma3ncA9", "muzzle"},
      {"lahpLqo", server.Url("/tanks.mp4") + "&" + md5}}.dump();

  const ScriptRun run = RunScript("native_video_downloaded_then_shown.txt", data, {});
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  // Exactly one request: zero would mean the video was never fetched, two that it was fetched
  // again although already stored.
  EXPECT_EQ(server.Requests("/tanks.mp4"), 1) << "downloaded once, then played from the cache";
  EXPECT_TRUE(std::filesystem::exists(data / "Videos" / "Native" / (md5 + ".mp4")));
  EXPECT_NE(run.out.find("OpenUrl https://play.google.com/store/apps/details?id=com.vantorix.tanks"
                         "&referrer=utm_source%3Dmuzzle (headless: not opened)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(R"("name_s":"gc_40003")"), std::string::npos) << run.out;
}

}  // namespace
