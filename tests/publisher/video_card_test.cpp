// The card feed (the card SDK's list of promotion videos) and the cards that play it: what
// a feed text lists, that an unchanged text does nothing, the SDK's own thread reaching the
// main loop, two cards on a page taking consecutive videos, a spoiled file reported lost,
// the play interval, the frames' turn, clicks, and the single card.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/network.h"
#include "platform/node.h"
#include "platform/publisher_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/register_ui_components.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"
#include "publisher/encrypt_util.h"
#include "publisher/game_center_player_controller.h"
#include "publisher/loom.h"
#include "publisher/register_publisher.h"
#include "publisher/utils.h"
#include "publisher/video_canvas_controller.h"
#include "publisher/video_card_player_controller.h"
#include "publisher/video_manager.h"
#include "support/case_name.h"
#include "support/session_fixture.h"
#include "support/test_video.h"

namespace {

using publisher::VideoCanvasController;
using publisher::VideoCardPlayerController;
using publisher::VideoManager;
namespace fs = std::filesystem;

// Joins the video's address and its MD5 with an ampersand in one field, which the feed reader has
// to split: for "tanks" the part before it, ending in tanks.mp4, becomes the link and the part
// after it the key of every table.
nlohmann::json Entry(const std::string& md5, const std::string& title, const std::string& package) {
  return {{"video_url", "http://127.0.0.1:9/" + title + ".mp4&" + md5},
          {"pkg_url", "market://details?id=" + package},
          {"text_title", title},
          {"package_name", package}};
}

class CardFeed : public testing_support::SessionFixture {
 protected:
  CardFeed() {
    // The flag is static and so outlives the fixture; the destructor sets it back, or later tests
    // in the same process would run without a network.
    platform::android::Network::reachable = false;  // nothing is really fetched
    platform::widgets::RegisterUiComponents(engine->GetRegistry());
    publisher::RegisterPublisherComponents(engine->GetRegistry());
  }
  ~CardFeed() override { platform::android::Network::reachable = true; }

  fs::path Folder() const { return dir.Path() / "Videos"; }
  // Replaces the whole feed file, so a second call with other values is a changed text. It has to
  // run before the manager first reads the feed in a test.
  void WriteFeed(const nlohmann::json& info, int enable = 1, int interval = 0) {
    std::ofstream(dir.Path() / "tessar.json")
        << nlohmann::json{{"enable", enable}, {"playerIntervalTimes", interval}, {"label", "muzzle"}, {"info", info}}
               .dump();
  }
  // A real video cached under its MD5; different sizes make different files.
  std::string CacheVideo(int width) {
    fs::create_directories(Folder());
    const fs::path made = dir.Path() / "made.mp4";
    std::string error;
    EXPECT_TRUE(testing_support::WriteTestVideo(made, width, 96, 10, testing_support::ColourCycle(3), error)) << error;
    // The digest is taken before the move because it becomes the file's name: a cached video is
    // found as its MD5 plus .mp4 in the Videos folder.
    const std::string md5 = publisher::Utils::CalculateMD5Hash(made);
    fs::rename(made, Folder() / (md5 + ".mp4"));
    return md5;
  }
  // A card node as the template makes it, registered for `page` when it is in a panel.
  platform::Node* MakeCardNode(platform::Node* parent, int page) {
    platform::Node* card = engine->GetPrefabs().Instantiate(VideoCanvasController::CardTemplate, parent);
    // The page has to be set before the canvas runs its first frame, as that is when cards are
    // registered under their pages.
    card->AddComponent<publisher::VideoFrameConfig>()->page = page;
    return card;
  }
  // Filters the SDK's last 2000 calls down to the LogEvent calls whose first argument names
  // `code`, and returns that argument's value. The order of LastCalls is kept, which the tests
  // rely on when they take back() as the latest event.
  std::vector<nlohmann::json> Logged(const std::string& code) {
    std::vector<nlohmann::json> found;
    for (const auto& call : engine->Service<platform::PublisherSdk>().LastCalls(2000))
      if (call["call"] == "LogEvent" && call["args"][0]["value"]["name_s"] == code)
        found.push_back(call["args"][0]["value"]);
    return found;
  }
};

// One feed and what must be listed from it. The titles also give the expected links and packages,
// since the test derives both from them: "tanks" goes with tanks.mp4 and com.tanks.
struct FeedCase {
  std::string name;
  nlohmann::json info;
  int enable;
  std::vector<std::string> titles;  // listed, in feed order
};

class CardFeedListing : public CardFeed, public ::testing::WithParamInterface<FeedCase> {};

// Walks the titles by position, so feed order is checked too, then looks up the other tables with
// the MD5 found there; all of them have to share that key. The folder must exist even when nothing
// is listed.
TEST_P(CardFeedListing, ReadsEachEntryUnderItsMd5) {
  WriteFeed(GetParam().info, GetParam().enable);
  VideoManager::GetVideo();
  const auto& titles = VideoManager::titles();
  ASSERT_EQ(titles.Size(), GetParam().titles.size());
  for (std::size_t i = 0; i < titles.Size(); ++i) {
    const std::string& md5 = titles.At(i).first;
    EXPECT_EQ(titles.At(i).second, GetParam().titles[i]);
    EXPECT_EQ(VideoManager::videoLinks().Get(md5), "http://127.0.0.1:9/" + GetParam().titles[i] + ".mp4");
    EXPECT_EQ(VideoManager::packages().Get(md5), "com." + GetParam().titles[i]);
    EXPECT_EQ(VideoManager::links().Get(md5), "market://details?id=com." + GetParam().titles[i]);
  }
  EXPECT_TRUE(fs::is_directory(Folder()));
}

// Well-formed digests that belong to no cached file, which is enough here: an entry is listed by
// its MD5 whether or not its video has been fetched.
const std::string A = publisher::EncryptUtil::Md5Hex("a"), B = publisher::EncryptUtil::Md5Hex("b");

INSTANTIATE_TEST_SUITE_P(
    Feeds, CardFeedListing,
    ::testing::Values(FeedCase{"two entries", {Entry(A, "tanks", "com.tanks"), Entry(B, "ships", "com.ships")}, 1,
                               {"tanks", "ships"}},
                      FeedCase{"an entry naming no MD5 is refused",
                               {Entry("../../../prefs", "evil", "com.evil"), Entry(B, "ships", "com.ships")}, 1,
                               {"ships"}},
                      FeedCase{"feed switched off", nlohmann::json::array({Entry(A, "tanks", "com.tanks")}), 0, {}},
                      FeedCase{"no entries", nlohmann::json::array(), 1, {}}),
    testing_support::CaseName{});

TEST_F(CardFeed, AnUnchangedFeedTextDoesNothingEvenAfterFileLost) {
  WriteFeed({Entry(A, "tanks", "com.tanks"), Entry(B, "ships", "com.ships")});
  VideoManager::GetVideo();
  ASSERT_EQ(VideoManager::titles().Size(), 2u);
  // Losing a file drops its entry from the tables. The second GetVideo reads the same text and
  // returns early, so the entry is not listed again and the lost file is not picked once more.
  VideoManager::FileLost(A);
  EXPECT_FALSE(VideoManager::videoLinks().Contains(A));
  EXPECT_FALSE(VideoManager::titles().Contains(A));
  EXPECT_TRUE(VideoManager::titles().Contains(B));
  VideoManager::GetVideo();
  EXPECT_FALSE(VideoManager::titles().Contains(A));
}

TEST_F(CardFeed, TheSdksThreadAsksForTheRefreshWhichRunsOnTheMainLoop) {
  const std::string cached = CacheVideo(128);
  // A list of one is built with json::array because a braced list holding a single json value may
  // be taken as that value itself instead of an array around it.
  WriteFeed(nlohmann::json::array({Entry(cached, "tanks", "com.tanks")}));
  EXPECT_TRUE(VideoManager::GetEnable());  // sets up: init and the listener
  // The SDK answers on its own thread, so the test polls the queue; the limit of 20 seconds ends
  // the wait if nothing is ever queued.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (publisher::Loom::Pending() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(VideoManager::titles().Empty());  // nothing yet: the SDK's thread only queued it
  // The frame drains the queue, and only then are the tables filled, on the main thread, so the
  // cards can read them there without meeting a half-done refresh.
  Step();
  EXPECT_EQ(VideoManager::titles().Get(cached), "tanks");
  EXPECT_EQ(VideoManager::VideoPath().Get(cached), (Folder() / (cached + ".mp4")).string());
}

class Cards : public CardFeed {
 protected:
  // The feed is written here and not in the constructor because SetUp runs after the derived
  // constructors, which lets CardsWithInterval change `interval` first.
  void SetUp() override {
    first = CacheVideo(128);
    second = CacheVideo(160);
    WriteFeed({Entry(first, "tanks", "com.tanks"), Entry(second, "ships", "com.ships")}, 1, interval);
  }
  VideoCanvasController* MakeCanvas(int cardsOnPage1) {
    platform::Node* canvas = platform::Node::Create("VideoCanvas");
    canvas->AddComponent<platform::widgets::RectTransform>();
    platform::Node* panel = platform::Node::Create("Panel", canvas);
    panel->AddComponent<platform::widgets::RectTransform>();
    for (int i = 0; i < cardsOnPage1; ++i) MakeCardNode(panel, 1);
    // The controller goes on last, when the panel and its cards are in place, so that its first
    // frame finds them all.
    auto* controller = canvas->AddComponent<VideoCanvasController>();
    Step();  // its first frame registers the cards
    return controller;
  }
  // The panel's height is how the canvas shows and hides its cards: it stands at WaitingY before a
  // play, at 0 during one and at StoppedY afterwards.
  float PanelY(VideoCanvasController* canvas) {
    return canvas->GetNode().Find("Panel")->GetComponent<platform::widgets::RectTransform>()->AnchoredPosition().y;
  }
  int interval = 0;
  std::string first, second;
};

TEST_F(Cards, TwoCardsOnAPageTakeConsecutiveVideosAndStopTogether) {
  VideoCanvasController* canvas = MakeCanvas(2);
  EXPECT_EQ(PanelY(canvas), VideoCanvasController::WaitingY);
  ASSERT_EQ(canvas->CardCount(1), 2u);
  canvas->PlayVideo(2);  // no cards there: nothing moves
  EXPECT_EQ(PanelY(canvas), VideoCanvasController::WaitingY);
  canvas->PlayVideo(1);
  EXPECT_EQ(PanelY(canvas), 0);
  // PlayVideo moves the panel at once, but the checks on the content and the players come after a
  // frame, which gives the cards time to start.
  Step();
  const VideoCardPlayerController* one = canvas->Card(1, 0);
  const VideoCardPlayerController* two = canvas->Card(1, 1);
  EXPECT_NE(one->Title(), two->Title());
  for (const VideoCardPlayerController* card : {one, two}) {
    EXPECT_TRUE(card->ContentShown());
    EXPECT_TRUE(card->Player()->IsPlaying());
    EXPECT_TRUE(card->Clickable());
  }
  // The event is logged once per card, so two cards on the page give two entries for a single
  // PlayVideo call.
  EXPECT_EQ(Logged("gc_20001").size(), 2u);
  EXPECT_EQ(Logged("gc_20002").back()["page_name_s"], "1");
  EXPECT_EQ(Logged("gc_20001").back()["installed_pkg_s"], "");
  canvas->StopPlay();
  EXPECT_EQ(PanelY(canvas), VideoCanvasController::StoppedY);
  EXPECT_EQ(canvas->PlayingPage(), -1);
  for (const VideoCardPlayerController* card : {one, two}) {
    EXPECT_FALSE(card->ContentShown());
    EXPECT_FALSE(card->Player()->IsPlaying());
    EXPECT_FALSE(card->Clickable());
  }
}

TEST_F(Cards, ACachedFileThatNoLongerMatchesIsReportedLostTheFirstTimeACardPicksIt) {
  VideoCanvasController* canvas = MakeCanvas(1);
  // Lists the videos now, so that the path to spoil is known before a card plays. Position 0 is
  // used because it is the first one picked.
  VideoManager::GetVideo();
  const std::string picked = VideoManager::VideoPath().At(0).first;
  // Only the content changes; the name still carries the old MD5, so the loss can be noticed only
  // by computing the digest again.
  std::ofstream(VideoManager::VideoPath().At(0).second, std::ios::binary) << "spoiled";
  canvas->PlayVideo(1);
  Step();
  EXPECT_FALSE(VideoManager::videoLinks().Contains(picked));
  EXPECT_FALSE(canvas->Card(1, 0)->ContentShown());
}

TEST_F(Cards, LayoutFromTheCloudAddsScaledCardsToTheirPages) {
  // The layout has to be written before the canvas is made, as the cards it asks for are already
  // counted after the canvas's first frame. The scale is the asked size over a card of 450 by 450:
  // 225 / 450 = 0.5 across and 450 / 450 = 1 down.
  std::ofstream(dir.Path() / "cloud.json") << nlohmann::json{
      {"JHrhRSq", R"([{"page":3,"size":{"width":225,"height":450},"position":{"x":10,"y":-20}}])"}}.dump();
  VideoCanvasController* canvas = MakeCanvas(1);
  ASSERT_EQ(canvas->CardCount(3), 1u);
  const platform::Node& card = canvas->Card(3, 0)->GetNode();
  EXPECT_FLOAT_EQ(card.LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(card.LocalScale().y, 1.0f);
  EXPECT_EQ(card.GetComponent<platform::widgets::RectTransform>()->AnchoredPosition().x, 10);
}

// A layout that cannot be parsed is logged as an error and adds nothing; the card placed in the
// scene keeps its page.
TEST_F(Cards, AnUnreadableCloudLayoutLeavesTheScenesOwnCards) {
  std::ofstream(dir.Path() / "cloud.json") << nlohmann::json{{"JHrhRSq", "{not json"}}.dump();
  VideoCanvasController* canvas = MakeCanvas(1);
  EXPECT_EQ(canvas->CardCount(1), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FromJson"));
}

TEST_F(Cards, EveryOtherVideoTurnsTheUiFrameAndATapOpensTheStore) {
  VideoCanvasController* canvas = MakeCanvas(1);
  const VideoCardPlayerController* card = canvas->Card(1, 0);
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    canvas->PlayVideo(1);
    Step();
    frames.push_back(card->CurrentFrame());
    canvas->StopPlay();
  }
  // The frame changes after every second play and there are two to go round. Counting plays from
  // 0, the frame is (play / 2) % 2, so play 3 shows frame 1 and play 4 is back at 0.
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 0}));
  canvas->PlayVideo(1);
  Step();
  const_cast<VideoCardPlayerController*>(card)->OnClick();
  // One tap gives exactly one click event and one event for the opened store page, and the package
  // logged has to be that of the video on show.
  ASSERT_EQ(Logged("gc_20005").size(), 1u);
  const auto opened = Logged("gc_20004");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["if_gpstore_s"], "0");  // the desktop opens the web page elsewhere
  EXPECT_EQ(opened[0]["target_pkg_name_s"], card->Package());
  EXPECT_EQ(opened[0]["game_label_s"], "muzzle");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "store/apps/details?id=" + card->Package()));
}

class CardsWithInterval : public Cards {
 protected:
  CardsWithInterval() { interval = 2; }
};

TEST_F(CardsWithInterval, AfterAPlayTheNextIntervalCallsAreSkipped) {
  VideoCanvasController* canvas = MakeCanvas(1);
  const VideoCardPlayerController* card = canvas->Card(1, 0);
  std::vector<int> plays;
  for (int i = 0; i < 7; ++i) {
    canvas->PlayVideo(1);
    plays.push_back(card->PlayCount());
    canvas->StopPlay();
  }
  // With an interval of 2, call 1 plays, calls 2 and 3 are skipped and call 4 plays again, so
  // plays fall on calls 1, 4 and 7. The count is read without a frame in between, as it rises
  // within the call.
  EXPECT_EQ(plays, (std::vector<int>{1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(Cards, TheSingleCardSkipsItsFirstCallAndPreparesTheNextVideoWhenStopped) {
  // A card of its own: a button, one UI frame and the content.
  platform::Node* node = platform::Node::Create("SingleCard");
  node->AddComponent<platform::widgets::Button>();
  platform::Node* frame = platform::Node::Create("Frame0", platform::Node::Create("Frames", node));
  platform::Node::Create("Title", frame)->AddComponent<platform::widgets::Text>();
  platform::Node::Create("Content", node)->AddComponent<platform::widgets::RawImage>();
  auto* single = node->AddComponent<publisher::gamecenter::video::PlayerController>();
  // One call is left to skip from the start although the feed's interval is 0, which is why the
  // first Play below leaves the count at 0.
  EXPECT_EQ(publisher::gamecenter::video::PlayerController::LeftIntervalTimes(), 1);
  single->Play();
  Step();
  EXPECT_EQ(single->PlayCount(), 0);
  single->Play();
  Step();
  EXPECT_EQ(single->PlayCount(), 1);
  EXPECT_TRUE(single->ContentShown());
  // Copied as a string because StopPlay already puts the next video's title in its place.
  const std::string shown = single->Title();
  single->StopPlay();
  EXPECT_FALSE(single->ContentShown());
  EXPECT_NE(single->Title(), shown);  // the next video is already chosen
  // The frame lets the player prepare the chosen video. The Play that follows can then show its
  // content within the call, with no further frame.
  Step();
  EXPECT_TRUE(single->Player()->IsPrepared());
  single->Play();
  EXPECT_TRUE(single->ContentShown());  // prepared ahead: at once
  // A single card belongs to no page, so the field is left out of its event altogether, while a
  // canvas card sends its page number.
  EXPECT_EQ(Logged("gc_20002").back().count("page_name_s"), 0u);
}

}  // namespace
