#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Outcome {
  int status;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `muzzle ARGS` with its data in the temporary folder; `env` goes before the command.
Outcome Muzzle(const testing_support::TempDir& dir, const std::string& args, const std::string& env = "") {
  const auto err = dir.Path() / "stderr.txt";
  const std::string command = env + " " + MUZZLE_BINARY + " --data-dir " + (dir.Path() / "data").string() + " " + args +
                              " >/dev/null 2>" + err.string();
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(err)};
}

std::filesystem::path Script(const testing_support::TempDir& dir, const std::string& text) {
  const auto file = dir.Path() / "script.txt";
  std::ofstream(file) << text;
  return file;
}

TEST(Screenshot, WritesTheFinalFrameAsAPictureOfTheReferenceScreen) {
  testing_support::TempDir dir;
  const auto out = dir.Path() / "shot.png";
  const auto script = Script(dir, "setpref NewUserGuide_0 int 1\nstart\nstep 30\n");
  const Outcome run = Muzzle(dir, "--screenshot " + out.string() + " --script " + script.string());
  ASSERT_EQ(run.status, 0) << run.err;
  SDL_Surface* picture = IMG_Load(out.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  EXPECT_EQ(picture->w, 1080);
  EXPECT_EQ(picture->h, 1920);
  // The game's first screen is on it: the picture is not one flat colour.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(rgba, nullptr);
  const auto* pixels = static_cast<const Uint32*>(rgba->pixels);
  const std::size_t count = static_cast<std::size_t>(rgba->pitch / 4) * static_cast<std::size_t>(rgba->h);
  EXPECT_TRUE(std::any_of(pixels, pixels + count, [&](Uint32 p) { return p != pixels[0]; })) << "a blank picture";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(picture);
}

TEST(Screenshot, AFailingScriptStopsWithItsErrorAndWritesNoPicture) {
  testing_support::TempDir dir;
  const auto out = dir.Path() / "shot.png";
  const auto script = Script(dir, "start\nexpect gameState == Battle\n");
  const Outcome run = Muzzle(dir, "--screenshot " + out.string() + " --script " + script.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("error: line 2"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

struct BadShot {
  const char* name;
  const char* script;
  const char* out;  // relative to the temporary folder
  const char* message;
};

class ScreenshotErrors : public ::testing::TestWithParam<BadShot> {};

TEST_P(ScreenshotErrors, AreOneClearLineWithStatusTwo) {
  testing_support::TempDir dir;
  const auto script = Script(dir, GetParam().script);
  const Outcome run = Muzzle(dir, "--screenshot " + (dir.Path() / GetParam().out).string() + " --script " + script.string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Screenshot, ScreenshotErrors,
    ::testing::Values(BadShot{"GameNotRunning", "start\nquit\n", "shot.png", "the game is not running"},
                      BadShot{"UnwritablePath", "start\nstep 1\n", "no/such/folder/shot.png", "cannot write"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Window, WithoutADisplaySaysSoInOneLineAndSuggestsHeadless) {
  testing_support::TempDir dir;
  const Outcome run = Muzzle(dir, "", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
