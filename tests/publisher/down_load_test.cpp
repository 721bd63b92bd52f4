// The download queue against a file server on 127.0.0.1: cached files are kept, wrong ones
// replaced, aborted transfers leave nothing, feeds cannot name files outside the cache, and
// the queue waits while the device is offline.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/network.h"
#include "publisher/down_load.h"
#include "publisher/down_load_manager.h"
#include "publisher/encrypt_util.h"
#include "publisher/http_download.h"
#include "publisher/utils.h"
#include "support/session_fixture.h"

namespace {

using publisher::DownLoad;
using publisher::EncryptUtil;

// 70003 bytes, far more than the 1000 that the aborted route sends. The different ending makes a
// copy that lost its tail differ in content as well as in length.
const std::string Picture = std::string(70000, 'p') + "end";
// Must stay below Picture: globals in one source file are initialised from top to bottom, and the
// digest needs the finished text.
const std::string PictureMd5 = EncryptUtil::Md5Hex(Picture);

// A small HTTP server on its own thread that counts the requests it receives. Its handlers capture
// this, so the object must stay in place while the server runs.
class FileServer {
 public:
  FileServer() {
    server_.Get("/picture", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.set_content(Picture, "application/octet-stream");
    });
    server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    // Promises more bytes than it sends, then hangs up mid-body.
    server_.Get("/aborted", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.set_content_provider(Picture.size(), "application/octet-stream",
                               [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // The second call comes with offset 1000, and returning false
                                 // ends the connection with 69003 promised bytes unsent.
                                 if (offset > 0) return false;
                                 sink.write(Picture.data(), 1000);
                                 return true;
                               });
    });
    // Binding happens before the thread starts, so port_ is known to Url() as soon as the
    // constructor returns. The system picks a free port, which keeps parallel test runs from
    // colliding.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop has begun is lost and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FileServer() {
    // listen_after_bind() returns only once the server is stopped, so joining first would block
    // for ever.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Atomic because the handlers count on server threads while the test reads the value on its own.
  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class DownloadQueue : public testing_support::SessionFixture {
 protected:
  // The flag is static and outlives the test. Restoring it here also covers a failed ASSERT, which
  // leaves the test body early.
  ~DownloadQueue() override { platform::android::Network::reachable = true; }

  DownLoad::DownloadTask Task(const std::string& path, const std::string& md5) {
    DownLoad::DownloadTask task;
    // The target must be named by a digest even when the task carries none, so the picture's
    // digest stands in for the name.
    task.FilePath = DownLoad::CachePath(md5.empty() ? PictureMd5 : md5);
    task.Url = server.Url(path);
    task.Md5 = md5;
    task.OnDownloadComplete = [this](const DownLoad::DownloadTask& t) {
      // Keeps only the last part of the URL, so the events do not depend on the port: "done
      // /picture".
      events.push_back("done " + t.Url.substr(t.Url.rfind('/')));
    };
    task.OnDownloadFailed = [this](const DownLoad::DownloadTask& t) {
      events.push_back("failed " + t.Url.substr(t.Url.rfind('/')));
    };
    return task;
  }
  // Runs frames until the queue reports that nothing is being downloaded. After 20 seconds it
  // gives up without an error, and the caller's own expectations then fail instead of the test
  // hanging.
  void RunUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (DownLoad::Instance().IsDownloading() && std::chrono::steady_clock::now() < deadline) {
      Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the server answers in real time
    }
  }
  // Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::size_t FilesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
    return n;
  }

  FileServer server;
  std::vector<std::string> events;
};

TEST_F(DownloadQueue, DownloadsIntoTheCacheAndCallsBackOnTheMainLoop) {
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/picture", PictureMd5)));
  EXPECT_TRUE(events.empty()) << "callbacks never run inside AddDownLoadTask";
  RunUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"done /picture"});
  EXPECT_EQ(Read(DownLoad::CachePath(PictureMd5)), Picture);
  EXPECT_EQ(publisher::Utils::CalculateMD5Hash(DownLoad::CachePath(PictureMd5)), PictureMd5);
}

TEST_F(DownloadQueue, AFileThatAlreadyMatchesIsSkippedWithoutAnyCallback) {
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the task is added.
  std::ofstream(DownLoad::CachePath(PictureMd5), std::ios::binary) << Picture;
  // True means the task was accepted, not that anything will be fetched.
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/picture", PictureMd5)));
  RunUntilIdle();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(server.requests, 0);
}

TEST_F(DownloadQueue, AFileWithAnotherDigestOrAnEmptyDigestIsReplaced) {
  for (const std::string& md5 : {PictureMd5, std::string()}) {
    // Written again on each pass, because the first pass leaves the correct picture behind. With a
    // digest the stale bytes fail the comparison; without one there is nothing to compare, so the
    // file is fetched anyway.
    std::ofstream(DownLoad::CachePath(PictureMd5), std::ios::binary) << "stale bytes";
    DownLoad::DownloadTask task = Task("/picture", md5);
    task.FilePath = DownLoad::CachePath(PictureMd5);
    ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(std::move(task)));
    RunUntilIdle();
    EXPECT_EQ(Read(DownLoad::CachePath(PictureMd5)), Picture) << "md5 '" << md5 << "'";
  }
  EXPECT_EQ(events, (std::vector<std::string>{"done /picture", "done /picture"}));
}

TEST_F(DownloadQueue, AnAbortedTransferOrAnHttpErrorLeavesNoFileAndReportsAFailure) {
  // Has the form of a digest, so the target is accepted, and gives the second task a file of its
  // own.
  const std::string other = std::string(32, 'a');
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/aborted", PictureMd5)));
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/missing", other)));
  RunUntilIdle();
  // The failures arrive in the order the tasks were added, and the first does not stop the queue
  // from going on to the second.
  EXPECT_EQ(events, (std::vector<std::string>{"failed /aborted", "failed /missing"}));
  EXPECT_EQ(FilesIn(DownLoad::CacheDir()), 0u) << "neither a target nor a part file stays";
  EXPECT_FALSE(publisher::Utils::FileExists(DownLoad::CachePath(PictureMd5), PictureMd5));
}

TEST_F(DownloadQueue, TargetsOutsideTheCacheOrNotNamedByAnMd5AreRefused) {
  const std::filesystem::path cache = DownLoad::CacheDir();
  // A target must lie directly in the cache directory and be named by exactly 32 lowercase hex
  // digits. The list breaks this by climbing out, by another name, by an added extension, by
  // capital letters, and by a digest name in a different or nested directory.
  for (const std::filesystem::path& target :
       {cache / "../prefs.db", cache / "picture.png", cache / (PictureMd5 + ".png"), cache / std::string(32, 'A'),
        dir.Path() / PictureMd5, cache / "sub" / PictureMd5, std::filesystem::path("/tmp") / PictureMd5}) {
    // The rest of the task is valid, so only the target can cause the refusal.
    DownLoad::DownloadTask task = Task("/picture", PictureMd5);
    task.FilePath = target;
    EXPECT_FALSE(DownLoad::Instance().AddDownLoadTask(std::move(task))) << target;
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is not a file of the download cache"));
  EXPECT_FALSE(DownLoad::Instance().IsDownloading());
  EXPECT_EQ(server.requests, 0);
}

TEST_F(DownloadQueue, TasksForTheSameFileRunOneAfterTheOther) {
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/picture", PictureMd5)));
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/picture", PictureMd5)));
  RunUntilIdle();
  EXPECT_EQ(events, std::vector<std::string>{"done /picture"}) << "the second found the first's file";
  // The second task starts after the first has finished, finds a file with the right digest and is
  // skipped without a callback. Run side by side, both would have asked the server.
  EXPECT_EQ(server.requests, 1);
}

TEST_F(DownloadQueue, OfflineTheWaitingTasksStallUntilTheNextTaskIsAdded) {
  platform::android::Network::reachable = false;
  const std::string second = std::string(32, 'b');
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/picture", PictureMd5)));
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/missing", second)));
  // Returns although one task still waits, because IsDownloading() is false while the queue is
  // stalled. The first task was started in spite of the missing network; the second was not.
  RunUntilIdle();
  Step(30);
  EXPECT_EQ(events, std::vector<std::string>{"done /picture"});
  EXPECT_EQ(DownLoad::Instance().Waiting(), 1u);
  platform::android::Network::reachable = true;
  // Adding a third task sets the queue going again, so the stalled task and the new one both run,
  // which gives the two failures expected below.
  ASSERT_TRUE(DownLoad::Instance().AddDownLoadTask(Task("/missing", std::string(32, 'c'))));
  RunUntilIdle();
  EXPECT_EQ(events, (std::vector<std::string>{"done /picture", "failed /missing", "failed /missing"}));
  EXPECT_EQ(DownLoad::Instance().Waiting(), 0u);
}

TEST_F(DownloadQueue, TheSecondDownloaderRefusesATaskInFlightAndKeepsAFailedOne) {
  auto& manager = publisher::DownLoadManager::Instance();
  auto good = std::make_shared<publisher::DownLoadManager::DownloadTask>();
  good->filePath = DownLoad::CachePath(PictureMd5);
  good->url = server.Url("/picture");
  good->md5 = PictureMd5;
  int completed = 0;
  good->OnDownloadCompelete = [&](const auto&) { ++completed; };
  // A copy of the good task that keeps its callback, so completed would reach 2 if the failing
  // download were ever reported as complete.
  auto bad = std::make_shared<publisher::DownLoadManager::DownloadTask>(*good);
  bad->filePath = DownLoad::CachePath(std::string(32, 'd'));
  bad->url = server.Url("/missing");
  ASSERT_TRUE(manager.DownLoadFile(good));
  EXPECT_FALSE(manager.DownLoadFile(good));
  ASSERT_TRUE(manager.DownLoadFile(bad));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The server counts a request when it arrives, not when the answer has been handled, so this
  // loop can end before the failure has reached the manager. The extra frames below give it time.
  while ((completed < 1 || server.requests < 2) && std::chrono::steady_clock::now() < deadline) {
    Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 50; ++i) {  // the refused file's transfer ends soon after
    Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(completed, 1);
  // The finished download has left the list, so the one entry that remains is the failed task.
  EXPECT_EQ(manager.InFlight(), 1u) << "the failed task stays listed";
  EXPECT_EQ(Read(DownLoad::CachePath(PictureMd5)), Picture);
}

}  // namespace
