/*
 * Starts the game binary as a child process with --screenshot, then judges the picture it wrote,
 * its exit status and what it printed. The board test also plays the same script through a driver
 * inside the test process: that run supplies the rectangles of the nodes, the child's picture
 * supplies the pixels, and both must report the same board before a pixel is judged. Rectangles go
 * from screen units through the letterbox into picture pixels, where colour statistics decide what
 * is visible. Runs that must fail are judged by status and error text. Each test has its own
 * temporary folder for script, data, captures and picture.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/render/letterbox.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "screens/element_item.h"
#include "support/case_name.h"
#include "support/temp_dir.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"

namespace {

// Muzzle fills this by position, so the order matters: err stands before out, and swapping the two
// strings would still compile.
struct Outcome {
  int status;
  std::string err;
  std::string out;
};

// A file that cannot be opened reads as an empty string, so a missing capture looks the same as a
// silent run.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `muzzle ARGS` with its data in the temporary folder; `env` goes before the command.
Outcome Muzzle(const testing_support::TempDir& dir, const std::string& args, const std::string& env = "") {
  // The capture names are fixed, so another run in the same folder replaces them; both are read
  // back into the Outcome before Muzzle returns.
  const auto err = dir.Path() / "stderr.txt";
  const auto out = dir.Path() / "stdout.txt";
  // The shell splits this line, so paths and arguments must hold no spaces of their own. The same
  // splitting lets `env` be a whole prefix command with options, as the Window test passes it.
  const std::string command = env + " " + MUZZLE_BINARY + " --data-dir " + (dir.Path() / "data").string() + " " + args +
                              " >" + out.string() + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, from which the exit code has to be extracted; that is valid
  // only after a normal exit. Other endings become -1, which no test here expects.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(err), ReadFile(out)};
}

std::filesystem::path Script(const testing_support::TempDir& dir, const std::string& text) {
  const auto file = dir.Path() / "script.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child is started on it.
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
  // Pitch counts bytes and a pixel takes four, so a row of 1080 pixels without padding gives 4320
  // / 4 = 1080.
  const std::size_t count = static_cast<std::size_t>(rgba->pitch / 4) * static_cast<std::size_t>(rgba->h);
  EXPECT_TRUE(std::any_of(pixels, pixels + count, [&](Uint32 p) { return p != pixels[0]; })) << "a blank picture";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(picture);
}

// A returning player buys three guns and lets the board settle; nine cells stay empty.
// The last line of the replies is the state, board included.
constexpr const char* BuyRoad =
    "setpref NewUserGuide_0 int 1\nsetpref NewUserGuide_3 int 1\nstart\nstep 60\n"
    "click CloneBtn\nstep 2\nclick CloneBtn\nstep 2\nclick CloneBtn\nstep 60\nstate\n";
// Passed to the child as --seed and to the in-process host through HostOptions; both runs need the
// same value for their boards to be comparable.
constexpr int RoadSeed = 7;

// Empty lines are skipped, so a trailing blank does not hide the state. Exceptions are switched
// off in the parser: text that is not JSON, or no line at all, gives a discarded value.
nlohmann::json LastLineJson(const std::string& replies) {
  std::istringstream lines(replies);
  std::string last;
  for (std::string l; std::getline(lines, l);)
    if (!l.empty()) last = l;
  return nlohmann::json::parse(last, nullptr, false);
}

// The picture in one known pixel format.
class Picture {
 public:
  // Conversion produces a second surface, so the loaded one is freed at once. If loading or
  // converting fails, surface_ stays null, and Ok must be asked before Width, Height or At, which
  // dereference it.
  explicit Picture(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  // The destructor frees the surface, so a copy sharing the pointer would free it twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool Ok() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  // Opaque RGB, origin upper left; outside the picture: 0.
  Uint32 At(int x, int y) const {
    // A box widened by Grown can reach past the picture's edge, so coordinates are checked before
    // an address is formed from them.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows lie pitch bytes apart, which may be more than the width times four; the step is
    // therefore taken in bytes and only then read as pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    // The mask drops the alpha byte at the top of ARGB8888, so colours compare by red, green and
    // blue alone.
    return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// A node's rectangle in picture pixels, [x0, x1) × [y0, y1).
struct PixelBox {
  int x0, y0, x1, y1;
  // Clamping each side keeps an inverted box at zero; otherwise two negative sides would multiply
  // to a positive area.
  int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
  PixelBox Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Sum of the three channel differences, from 0 to 765. For 0xFF0000 and 0xF00A00 it is 15 + 10 + 0
// = 25, which ShareUnlike still counts as alike because its limit is 30.
int Distance(Uint32 a, Uint32 b) {
  int d = 0;
  for (int shift : {0, 8, 16})
    d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return d;
}

struct Mean {
  double r = 0, g = 0, b = 0;
};

// `keep` picks the pixels by picture coordinates, which allows shapes other than a box, such as
// the ring around a button.
template <class Keep>
Mean MeanColour(const Picture& picture, PixelBox box, Keep keep) {
  Mean m;
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      if (!keep(x, y)) continue;
      const Uint32 p = picture.At(x, y);
      m.r += (p >> 16) & 0xFF;
      m.g += (p >> 8) & 0xFF;
      m.b += p & 0xFF;
      ++n;
    }
  // With no pixel kept the mean stays black; dividing by a zero count would give NaN.
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

// The box must hold at least one pixel, since the result is read through the iterator to the
// largest count. On a tie the numerically smallest colour wins, because the map is sorted and
// max_element returns the first maximum.
Uint32 MostCommonColour(const Picture& picture, PixelBox box) {
  std::map<Uint32, int> counts;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) ++counts[picture.At(x, y)];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The share of a box's pixels that stand out from `colour`.
double ShareUnlike(const Picture& picture, PixelBox box, Uint32 colour) {
  int unlike = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) unlike += Distance(picture.At(x, y), colour) > 30;
  return box.Area() > 0 ? static_cast<double>(unlike) / box.Area() : 0;
}

// The same road played in this process gives the layout the picture was drawn from.
class MainScreenLayout {
 public:
  // Plays the whole script before reading any layout. A failed script returns early with main_
  // still null, so callers check Ok before Box, Find or Cells.
  MainScreenLayout(const std::filesystem::path& dataDir, int pictureWidth, int pictureHeight)
      : host_(Options(dataDir)), driver_(host_, out_, err_) {
    std::istringstream road(BuyRoad);
    status_ = driver_.Run(road);
    if (status_ != 0) return;
    const platform::Vector2 stage = host_.GetEngine().Service<platform::widgets::Screen>().Size();
    letterbox_ = app::render::Letterbox::Fit(pictureWidth, pictureHeight, stage.x, stage.y);
    if (ui::UIBase* main = ui::UIManager::Instance().GetUI("MainUI")) main_ = &main->GetNode();
  }

  bool Ok() const { return status_ == 0 && main_; }
  std::string Errors() const { return err_.str(); }
  nlohmann::json State() const { return LastLineJson(out_.str()); }

  PixelBox Box(const platform::Node& node) const {
    const auto* rect = node.GetComponent<platform::widgets::RectTransform>();
    EXPECT_TRUE(rect && rect->IsLaidOut()) << node.Name() << " is not laid out";
    if (!rect) return {};
    const auto corners = rect->ScreenCorners();
    // The bounds start inverted and far outside the screen, so the first corner replaces them all.
    // Taking minimum and maximum over the corners also makes the result independent of their order
    // and of which way y runs.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (platform::Vector2 c : corners) {
      const platform::Vector2 p = letterbox_.ToTarget(c);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Edges are rounded, not sizes: two rectangles sharing an edge round it to the same pixel, and
    // the half-open boxes then neither overlap nor leave a gap.
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
            static_cast<int>(std::lround(y1))};
  }
  const platform::Node* Find(const std::string& name) const { return main_->FindInDescendants(name); }
  // The board's cells by their index in the stored grid (1 first).
  std::map<int, const screens::ElementItem*> Cells() const {
    // Two items with one index would leave a single entry, making the map smaller than the board,
    // which the test's size check catches.
    std::vector<screens::ElementItem*> items;
    main_->GetComponentsInChildren(items);
    std::map<int, const screens::ElementItem*> cells;
    for (const screens::ElementItem* item : items) cells[item->index] = item;
    return cells;
  }

 private:
  // Static because it is called in the initialiser list, before host_ exists.
  static app::HostOptions Options(const std::filesystem::path& dataDir) {
    app::HostOptions o;
    o.dataDir = dataDir;
    o.seed = RoadSeed;
    return o;
  }

  // The host and the two streams are declared before driver_, which is constructed from them;
  // reverse destruction also ends the driver first.
  app::GameHost host_;
  std::ostringstream out_, err_;
  app::Driver driver_;
  int status_ = 1;
  app::render::Letterbox letterbox_;
  const platform::Node* main_ = nullptr;
};

TEST(Screenshot, ShowsTheBoardWithTheBuyButtonAndAGunInEachOccupiedCellOnly) {
  testing_support::TempDir dir;
  const auto out = dir.Path() / "shot.png";
  const auto script = Script(dir, BuyRoad);
  const Outcome run = Muzzle(
      dir, "--seed " + std::to_string(RoadSeed) + " --screenshot " + out.string() + " --script " + script.string());
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(out);
  ASSERT_TRUE(picture.Ok()) << IMG_GetError();

  // A data folder apart from the child's "data", so preferences saved by the first run cannot
  // change the second.
  MainScreenLayout layout(dir.Path() / "in-process", picture.Width(), picture.Height());
  ASSERT_TRUE(layout.Ok()) << layout.Errors();
  const nlohmann::json board = LastLineJson(run.out)["board"];
  ASSERT_TRUE(board.is_array()) << run.out;
  ASSERT_EQ(board, layout.State()["board"]) << "the road went otherwise in this process than in the picture's";

  std::unordered_set<Uint32> colours;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) colours.insert(picture.At(x, y));
  EXPECT_GT(colours.size(), 2000u) << "hardly a picture";

  // The buy button is drawn where the layout puts it: its orange face stands out from
  // what surrounds it.
  const platform::Node* clone = layout.Find("CloneBtn");
  ASSERT_NE(clone, nullptr);
  const PixelBox button = layout.Box(*clone);
  const Mean inside = MeanColour(picture, button, [](int, int) { return true; });
  // Only the ring counts: the box grows by 24 pixels on each side and the button's own pixels are
  // left out.
  const Mean around = MeanColour(picture, button.Grown(24), [&](int x, int y) { return !button.Contains(x, y); });
  EXPECT_GT(inside.r, inside.b + 60) << "the buy button is not orange: " << inside.r << ", " << inside.g << ", "
                                     << inside.b;
  EXPECT_GT(std::abs(inside.r - around.r) + std::abs(inside.g - around.g) + std::abs(inside.b - around.b), 90)
      << "the buy button's area looks like its surroundings";

  // Each cell's gun area: an empty one looks like any other empty one; in a taken one a gun
  // stands out from the cell's own face (which the selection frame tints).
  const auto cells = layout.Cells();
  ASSERT_EQ(cells.size(), board.size());
  auto gunArea = [&](const screens::ElementItem& cell) {
    const platform::Node* icon = cell.GetNode().FindInDescendants("icon");
    EXPECT_NE(icon, nullptr);
    return icon ? layout.Box(*icon) : PixelBox{};
  };
  std::vector<int> occupied, empty;
  // Board entries count from 0 and cells from 1, so board[0] belongs to cell 1. A value above zero
  // means the cell is taken.
  for (std::size_t i = 0; i < board.size(); ++i)
    (board[i].get<int>() > 0 ? occupied : empty).push_back(static_cast<int>(i) + 1);
  ASSERT_FALSE(occupied.empty()) << run.out;
  ASSERT_FALSE(empty.empty()) << run.out;
  // The first empty cell sets the reference for all of them, which is why the list must not be
  // empty. In an area of 10000 pixels fewer than 500 may differ from it, while a gun must make
  // more than 1500 stand out from its own cell's face.
  const Uint32 emptyLook = MostCommonColour(picture, gunArea(*cells.at(empty.front())));
  for (int index : empty)
    EXPECT_LT(ShareUnlike(picture, gunArea(*cells.at(index)), emptyLook), 0.05)
        << "empty cell " << index << " shows something";
  for (int index : occupied) {
    const PixelBox area = gunArea(*cells.at(index));
    EXPECT_GT(ShareUnlike(picture, area, MostCommonColour(picture, area)), 0.15) << "cell " << index << " shows no gun";
  }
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
  const Outcome run =
      Muzzle(dir, "--screenshot " + (dir.Path() / GetParam().out).string() + " --script " + script.string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  // Exactly one newline means the message is the whole error output, with no further lines around
  // it.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// In the first case the script itself quits the game before a picture can be taken; in the second
// the script succeeds and the folder in the path does not exist.
INSTANTIATE_TEST_SUITE_P(
    Screenshot, ScreenshotErrors,
    ::testing::Values(BadShot{"GameNotRunning", "start\nquit\n", "shot.png", "the game is not running"},
                      BadShot{"UnwritablePath", "start\nstep 1\n", "no/such/folder/shot.png", "cannot write"}),
    testing_support::CaseName{});

TEST(Window, WithoutADisplaySaysSoInOneLineAndSuggestsHeadless) {
  testing_support::TempDir dir;
  // `env -u` removes the display variables for the child only. The empty argument string means
  // neither --headless nor a script is given, so the game tries to open its window.
  const Outcome run = Muzzle(dir, "", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
