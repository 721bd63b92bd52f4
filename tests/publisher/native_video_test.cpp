// The native video feed from cloud attributes: what it lists and links, which cached files
// it keeps, deletes and downloads, the slot's turn through the cached videos and its
// interval, and a video downloaded from 127.0.0.1 then played into the slot's texture.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/network.h"
#include "platform/node.h"
#include "platform/package_manager.h"
#include "platform/prefab.h"
#include "platform/publisher_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/video/video_player.h"
#include "publisher/down_load.h"
#include "publisher/encrypt_util.h"
#include "publisher/native_video_controller.h"
#include "publisher/native_video_manager.h"
#include "publisher/utils.h"
#include "support/case_name.h"
#include "support/file_server.h"
#include "support/session_fixture.h"
#include "support/test_video.h"

namespace {

using publisher::DownLoad;
using publisher::EncryptUtil;
using publisher::NativeVideoManager;
using publisher::VideoCloudAttributeMessage;
namespace fs = std::filesystem;

// Each name is the MD5 of the quoted bytes. Caching "video a" under A therefore gives a file that
// passes the hash check, and any other content under A gives one that fails it.
const std::string A = EncryptUtil::Md5Hex("video a"), B = EncryptUtil::Md5Hex("video b"),
                  C = EncryptUtil::Md5Hex("video c");

// The feed switched on for page 1 with the given ";"-separated items.
nlohmann::json Feed(const std::string& videos, const std::string& packages, const std::string& titles) {
  return {{"zGtGVen", 1},
          {"lahpLqo", videos},
          {"uGbQeaR", packages},
          {"bGea8Qe", titles},
          {"3GNUX7P", "market://details?id=&referrer=utm_source%3D"},
          {"ma3ncA9", "muzzle"},
          {"wUzTN9", 1}};
}

class NativeFeed : public testing_support::SessionFixture {
 protected:
  // The flag is static and outlives the test. Resetting it in the destructor also covers tests
  // that an ASSERT ends early.
  ~NativeFeed() override { platform::android::Network::reachable = true; }

  fs::path Folder() const { return dir.Path() / "Videos" / "Native"; }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next line reads the attributes.
  void WriteCloud(nlohmann::json cloud) { std::ofstream(dir.Path() / "cloud.json") << cloud.dump(); }
  // One package name per line. Write it before the list is first read; after that a change is only
  // seen following Relaunch().
  void Installed(const std::string& packages) {
    std::ofstream(dir.Path() / platform::android::PackageManager::InstalledFile) << packages;
  }
  // A cached file named by `md5` holding `bytes`.
  void Cache(const std::string& md5, const std::string& bytes) {
    // Tests call this before a message has had the chance to create the folder, and opening the
    // stream would fail without it.
    fs::create_directories(Folder());
    std::ofstream(Folder() / (md5 + ".mp4"), std::ios::binary) << bytes;
  }
  // Tasks handed to the download queue: the one running and those waiting.
  std::size_t Downloads() {
    DownLoad& queue = DownLoad::Instance();
    // Waiting() leaves out the task in progress, so that one is added. With two videos to fetch,
    // one is running and one waits, which gives 2.
    return queue.Waiting() + (queue.IsDownloading() ? 1 : 0);
  }
  std::vector<std::string> ClickCodes() {
    std::vector<std::string> codes;
    // Looks back over up to 1000 recorded calls, keeps the LogEvent ones and takes the name_s
    // entry of the bundle passed as their first argument. A code that was logged twice appears
    // twice.
    for (const auto& call : engine->Service<platform::PublisherSdk>().LastCalls(1000))
      if (call["call"] == "LogEvent") codes.push_back(call["args"][0]["value"]["name_s"]);
    return codes;
  }
};

struct ListingCase {
  std::string name;
  nlohmann::json cloud;
  std::string installed;
  // md5 title package, in feed order
  std::vector<std::array<std::string, 3>> listed;
};

// Joins the session fixture to the case parameter, so each case starts from its own directory,
// engine and cloud file.
class NativeFeedListing : public NativeFeed, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(NativeFeedListing, ListsTheVideosOfAppsNotInstalledWithTheirStoreLinks) {
  WriteCloud(GetParam().cloud);
  Installed(GetParam().installed);
  platform::android::Network::reachable = false;  // nothing is really fetched
  // Construction does the whole refresh: it reads the attributes, drops installed apps, creates
  // the folder, checks the cache and queues the downloads. The cloud file, the package list and
  // the network flag must therefore be set before this line.
  VideoCloudAttributeMessage message(NativeVideoManager::Keys(), Folder());
  // Must hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(message.Infos.size(), GetParam().listed.size());
  for (std::size_t i = 0; i < message.Infos.size(); ++i) {
    const auto& [md5, title, package] = GetParam().listed[i];
    SCOPED_TRACE(md5);
    EXPECT_EQ(message.Infos[i].first, md5);
    EXPECT_EQ(message.Infos[i].second.Titles, title);
    EXPECT_EQ(message.Infos[i].second.Package, package);
    EXPECT_EQ(message.Infos[i].second.JumpLink, "market://details?id=" + package + "&referrer=utm_source%3Dmuzzle");
  }
  // Nothing is cached yet: every listed video is fetched.
  EXPECT_EQ(Downloads(), GetParam().listed.size());
  // Holds for the empty feeds as well: the folder is made whether or not there is anything to put
  // into it.
  EXPECT_TRUE(fs::is_directory(Folder()));
}

// Dropping an item must not shift the others: with com.a installed, B keeps its own title and
// package. In the third case x has no MD5 and y has a path in its place, which would otherwise
// become part of a file name; C still gets the third title. A missing title becomes an empty one
// and the video stays listed.
INSTANTIATE_TEST_SUITE_P(
    Cloud, NativeFeedListing,
    ::testing::Values(
        ListingCase{"two videos in feed order",
                    Feed("http://h/a.mp4&" + A + ";http://h/b.mp4&" + B, "com.a;com.b", "Tank A;Tank B"),
                    "",
                    {{A, "Tank A", "com.a"}, {B, "Tank B", "com.b"}}},
        ListingCase{"an installed app is left out",
                    Feed("http://h/a.mp4&" + A + ";http://h/b.mp4&" + B, "com.a;com.b", "Tank A;Tank B"),
                    "com.a\n",
                    {{B, "Tank B", "com.b"}}},
        ListingCase{"items naming no MD5 are refused",
                    Feed("http://h/x.mp4;http://h/y.mp4&../../prefs;http://h/c.mp4&" + C, "com.x;com.y;com.c",
                                     "X;Y;C"),
                    "",
                    {{C, "C", "com.c"}}},
        ListingCase{"fewer titles than videos", Feed("http://h/a.mp4&" + A, "com.a", ""), "",
                    {{A, "", "com.a"}}},
        ListingCase{"switch off lists nothing",
                    [] {
                      auto cloud = Feed("http://h/a.mp4&" + A, "com.a", "Tank A");
                      // The lists stay filled in, so the empty result can only come from the
                      // switch.
                      cloud["zGtGVen"] = 0;
                      return cloud;
                    }(),
                    "",
                    {}},
        ListingCase{"no cloud attributes at all", nlohmann::json::object(), "", {}}),
    testing_support::CaseName{});

struct LinkCase {
  std::string name, linkTemplate, package, chanel, link;
};

class NativeFeedLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(NativeFeedLink, PutsThePackageAndTheChannelIntoTheTemplate) {
  // LinkFor is static and needs no cloud file or folder, so the templates can be tried without a
  // session.
  EXPECT_EQ(VideoCloudAttributeMessage::LinkFor(GetParam().linkTemplate, GetParam().package, GetParam().chanel),
            GetParam().link);
}

// The package goes directly after "id=" even when more parameters follow, so "id=&x=1" becomes
// "id=com.a&x=1". The channel is used only where the template has a referrer part, and a template
// with neither gap comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Templates, NativeFeedLink,
    ::testing::Values(LinkCase{"store link with referrer", "market://details?id=&referrer=utm_source%3D", "com.a", "ch1",
                               "market://details?id=com.a&referrer=utm_source%3Dch1"},
                      LinkCase{"no referrer part", "market://details?id=", "com.a", "ch1", "market://details?id=com.a"},
                      LinkCase{"web template", "https://play.google.com/store/apps/details?id=&x=1", "com.a", "",
                               "https://play.google.com/store/apps/details?id=com.a&x=1"},
                      LinkCase{"nothing to fill", "https://example.com/app", "com.a", "ch1", "https://example.com/app"}),
    testing_support::CaseName{});

TEST_F(NativeFeed, KeepsMatchingFilesDeletesUnlistedOnesAndFetchesTheRest) {
  Cache(A, "video a");            // listed, matches: cached, not fetched
  Cache(B, "spoiled");            // listed, does not match: fetched again
  Cache(C, "video c");            // not listed: deleted
  std::ofstream(Folder() / "notes.txt") << "kept";  // not a video: left alone
  WriteCloud(Feed("http://h/a.mp4&" + A + ";http://h/b.mp4&" + B, "com.a;com.b", "A;B"));
  // With the network off the task for B stays in the queue, where it can be counted.
  platform::android::Network::reachable = false;
  VideoCloudAttributeMessage message(NativeVideoManager::Keys(), Folder());
  // B is on disk too but fails the hash check, so only A counts as cached.
  ASSERT_EQ(message.VideoPath.Size(), 1u);
  EXPECT_EQ(message.VideoPath.At(0).first, A);
  EXPECT_EQ(message.VideoPath.At(0).second, (Folder() / (A + ".mp4")).string());
  EXPECT_FALSE(fs::exists(Folder() / (C + ".mp4")));
  EXPECT_TRUE(fs::exists(Folder() / "notes.txt"));
  // The one task is B: A needs no download, and C is no longer wanted.
  EXPECT_EQ(Downloads(), 1u);
}

TEST_F(NativeFeed, AnAppInstalledSinceItsVideoWasCachedLosesTheVideoOnTheNextRefresh) {
  Cache(A, "video a");
  WriteCloud(Feed("http://h/a.mp4&" + A, "com.a", "A"));
  platform::android::Network::reachable = false;
  VideoCloudAttributeMessage message(NativeVideoManager::Keys(), Folder());
  // Establishes the starting point: the video was cached and usable while its app was missing.
  ASSERT_TRUE(message.VideoPath.Contains(A));
  Installed("com.a\n");
  Relaunch();  // the package manager reads its list again
  // A second message over the same folder stands for the next refresh. Since com.a is now
  // installed the feed is empty, which turns the cached file into an unlisted one, and unlisted
  // files are deleted.
  VideoCloudAttributeMessage later(NativeVideoManager::Keys(), Folder());
  EXPECT_TRUE(later.Infos.empty());
  EXPECT_FALSE(later.VideoPath.Contains(A));
  EXPECT_FALSE(fs::exists(Folder() / (A + ".mp4")));
  EXPECT_EQ(Downloads(), 0u);
}

TEST_F(NativeFeed, FileLostForgetsTheVideoUntilTheCloudListsItAgain) {
  Cache(A, "video a");
  Cache(B, "video b");
  WriteCloud(Feed("http://h/a.mp4&" + A + ";http://h/b.mp4&" + B, "com.a;com.b", "A;B"));
  VideoCloudAttributeMessage message(NativeVideoManager::Keys(), Folder());
  ASSERT_EQ(message.Infos.size(), 2u);
  // Dropping the entry is followed by a new refresh within the same call, so the effect can be
  // checked straight away.
  message.FileLost(A);
  // The refresh reads the attributes again, which still list it.
  EXPECT_EQ(message.Infos.size(), 2u);
  // Losing one file leaves the other cached video usable.
  EXPECT_TRUE(message.VideoPath.Contains(B));
}

TEST_F(NativeFeed, GetVideoInfoTakesTheCachedVideosInTurnAndGetEnableNeedsPageAndCache) {
  Cache(A, "video a");
  Cache(C, "video c");
  WriteCloud(Feed("http://h/a.mp4&" + A + ";http://h/b.mp4&" + B + ";http://h/c.mp4&" + C, "com.a;com.b;com.c",
                  "A;B;C"));
  // Set before the first call to the manager, whose refresh would otherwise try to fetch B.
  platform::android::Network::reachable = false;
  EXPECT_TRUE(NativeVideoManager::GetEnable(1));
  // The feed names page 1, so page 2 is refused although videos are cached.
  EXPECT_FALSE(NativeVideoManager::GetEnable(2));
  std::vector<std::string> titles;
  for (int i = 0; i < 5; ++i) {
    auto info = NativeVideoManager::GetVideoInfo();
    ASSERT_TRUE(info);
    // Path and title must belong to the same video. If B were handed out, the path expected here
    // would be that of C and the check would fail.
    EXPECT_EQ(info->VideoPath, (Folder() / ((info->Titles == "A" ? A : C) + ".mp4")).string());
    titles.push_back(info->Titles);
  }
  // The two cached ones in turn (B is not cached), whichever comes first.
  EXPECT_NE(titles[0], titles[1]);
  EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()), (std::set<std::string>{"A", "C"}));
  // Five draws from two videos must alternate as x, y, x, y, x, so entry i equals entry 0 or 1
  // depending on whether i is even or odd.
  for (std::size_t i = 2; i < titles.size(); ++i) EXPECT_EQ(titles[i], titles[i % 2]) << i;
}

TEST_F(NativeFeed, NothingCachedMeansTheSlotIsNotEnabled) {
  WriteCloud(Feed("http://h/a.mp4&" + A, "com.a", "A"));
  platform::android::Network::reachable = false;
  // The feed is on and the page is right; only the missing file keeps the slot closed.
  EXPECT_FALSE(NativeVideoManager::GetEnable(1));
  EXPECT_FALSE(NativeVideoManager::GetVideoInfo());
}

// The slot as the merge screen holds it, over a real video.
class NativeSlot : public NativeFeed {
 protected:
  // The file name has to be the MD5 of the finished file, which is unknown until the video is
  // written. It is therefore made under another name, hashed, and then renamed into the cache
  // folder.
  void SetUp() override {
    const fs::path made = dir.Path() / "made.mp4";
    std::string error;
    ASSERT_TRUE(testing_support::WriteTestVideo(made, 160, 120, 10, testing_support::ColourCycle(3), error)) << error;
    md5 = publisher::Utils::CalculateMD5Hash(made);
    fs::create_directories(Folder());
    fs::rename(made, Folder() / (md5 + ".mp4"));
  }
  // The children and their components are built before the controller is added, so they are there
  // whenever it looks for them. The node names and their nesting follow the layout of the real
  // slot.
  publisher::NativeVideoController* MakeSlot() {
    platform::Node* root = platform::Node::Create("NativeVideo");
    platform::Node* picture = platform::Node::Create("Picture", root);
    picture->AddComponent<platform::widgets::Button>();
    platform::Node::Create("Video", picture)->AddComponent<platform::widgets::RawImage>();
    return root->AddComponent<publisher::NativeVideoController>();
  }
  std::string md5;
};

TEST_F(NativeSlot, ShowsAfterEachIntervalOfChancesAndATapOpensTheStore) {
  auto cloud = Feed("http://h/a.mp4&" + md5, "com.tanks", "Tank Rush");
  // Sets the interval between shows to one skipped chance.
  cloud["MH1X53W"] = 1;
  WriteCloud(cloud);
  publisher::NativeVideoController* slot = MakeSlot();
  EXPECT_FALSE(slot->Showing());
  // Interval 1: a chance is skipped after every show, and before the first.
  std::vector<bool> answers;
  // Each question counts as a chance: the first is skipped, the second shows and sets the count
  // back to 0, the third is skipped again and the fourth shows.
  for (int chance = 0; chance < 4; ++chance) {
    const bool show = slot->ShouldShowNativeVideoPage(1);
    answers.push_back(show);
    if (!show) continue;
    slot->Play();
    // One frame after Play() lets the components update before the state is read.
    Step();
    EXPECT_TRUE(slot->Showing());
    EXPECT_TRUE(slot->Player()->IsPlaying());
    EXPECT_EQ(slot->FromLastShowCount(), 0);
    slot->StopPlay();
    EXPECT_FALSE(slot->Showing());
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
  EXPECT_FALSE(slot->ShouldShowNativeVideoPage(2));  // another page never shows

  // After a show the next chance is skipped, so the first question may answer no and the second
  // must then answer yes. The || stops asking at the first yes, which would otherwise be followed
  // by a further chance.
  ASSERT_TRUE(slot->ShouldShowNativeVideoPage(1) || slot->ShouldShowNativeVideoPage(1));
  slot->Play();
  Step();
  slot->OnClick();
  // The link comes from the template with both gaps filled: the package of the video and the
  // channel "muzzle".
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                           "store/apps/details?id=com.tanks&referrer=utm_source%3Dmuzzle"));
  const auto codes = ClickCodes();
  // One tap gives one gc_40003.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "gc_40003"), 1);
  // One gc_40002 for each Play(): two inside the loop and one before the tap.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "gc_40002"), 3);
}

TEST_F(NativeSlot, AVideoDownloadedFrom127001PlaysIntoTheSlotsTexture) {
  testing_support::FileServer server;
  std::string bytes;
  {
    std::ifstream in(Folder() / (md5 + ".mp4"), std::ios::binary);
    // Stream-buffer iterators copy the bytes without skipping white space. The content has to be
    // exact, because the download is checked against the same MD5.
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Removed only after the bytes were read. From here on the server has the only copy, so playing
  // the video proves that it was downloaded.
  fs::remove(Folder() / (md5 + ".mp4"));
  server.Serve("/tanks.mp4", bytes);
  WriteCloud(Feed(server.Url("/tanks.mp4") + "&" + md5, "com.tanks", "Tank Rush"));
  publisher::NativeVideoController* slot = MakeSlot();
  // This first question makes the manager read the feed, and that queues the download.
  EXPECT_FALSE(slot->ShouldShowNativeVideoPage(1));  // nothing cached yet; the download starts
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Step() runs the frames in which the game side handles the transfer, and the short sleep gives
  // the server real time to answer. If the 20 seconds run out, the loop just ends and the checks
  // below report the failure.
  while (DownLoad::Instance().IsDownloading() && std::chrono::steady_clock::now() < until) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Exactly one request: asking the slot again or running more frames must not fetch the file
  // twice.
  EXPECT_EQ(server.Requests("/tanks.mp4"), 1);
  // Reads the manager's own message, so the finished download must have been entered there without
  // a new refresh by the test.
  ASSERT_TRUE(NativeVideoManager::Message().VideoPath.Contains(md5));
  ASSERT_TRUE(slot->ShouldShowNativeVideoPage(1));
  slot->Play();
  Step();
  ASSERT_TRUE(slot->Showing());
  const platform::RenderTexture& texture = *slot->Player()->targetTexture;
  // One point well inside each half of the picture, away from the edge where the two colours meet.
  const auto left = texture.At(64, 128), right = texture.At(192, 128);
  // Lossy video coding shifts colours slightly, hence the tolerance of 24. Red on the left and
  // blue on the right also rule out a mirrored picture.
  EXPECT_TRUE(testing_support::Near({left.r, left.g, left.b}, {255, 0, 0}, 24));
  EXPECT_TRUE(testing_support::Near({right.r, right.g, right.b}, {0, 0, 255}, 24));
}

}  // namespace
