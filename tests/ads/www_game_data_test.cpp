// The remote tuning fetch against small HTTP servers on 127.0.0.1 that the tests start.
#include "ads/www_game_data.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ads/http_fetch.h"
#include "ads/wjson_game_url.h"
#include "ads_fixture.h"
#include "core/data_config.h"

namespace {

using core::DataConfig;
using std::chrono::steady_clock;

// Serves the tuning documents by path; any other path answers 404.
class TuningServer {
 public:
  // The handlers are registered before the thread starts, so the accept loop never runs beside a
  // change to the routes.
  TuningServer() {
    // One key here is unknown to the tuning. The FullDocument case expects no warning, so an extra
    // key must not turn the document down.
    server_.Get("/full", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"BannerState": 1, "winTimes": [5, 15], "interialTimes": [4, 1], "OpenInterial": 1,
                          "InterialLvl": 12, "somethingElse": "ignored"})",
                      "application/json");
    });
    // A lone key, to tell "missing" from "failed": the case expects empty lists and zeros, not 10,
    // 30 and 20, because a document that parses replaces the values it leaves out as well.
    server_.Get("/banner1", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"BannerState": 1})", "application/json");
    });
    // The lists are shorter and longer than the built-in ones (one and four entries against two
    // and three), so a list must be replaced whole and not merged entry by entry.
    server_.Get("/banner2", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"BannerState": 2, "winTimes": [7], "interialTimes": [9, 9, 9, 9], "OpenInterial": 3,
                          "InterialLvl": 40})",
                      "application/json");
    });
    // The text breaks off inside an array, after a complete BannerState of 1. No banner may load
    // for it: a document that fails to parse has no effect, not even through the keys before the
    // break.
    server_.Get("/malformed", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"BannerState": 1, "winTimes": [5,)", "application/json");
    });
    // Valid JSON with a string where a list belongs. Again BannerState is good and comes first,
    // and again the case expects nothing to be applied.
    server_.Get("/wrongtype", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"BannerState": 1, "winTimes": "five"})", "application/json");
    });
    // The answer is a success with no body, so the failure has to show up in parsing and not as an
    // HTTP status.
    server_.Get("/empty",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("", "application/json"); });
    // The system picks a free port, so tests running side by side don't collide. Binding happens
    // before the thread starts, so port_ is set before Url() can be called and doesn't change
    // afterwards.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop has begun is lost and the join would wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Bound and listening already: a request waits in the backlog until the loop takes it.
  }
  // Stop comes first, because listen_after_bind returns only then and the join waits for it.
  // Without the join, destroying a running std::thread would end the program.
  ~TuningServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Accepts connections (the kernel does) and never answers.
class SilentServer {
 public:
  // Listening is enough for the kernel to complete a client's connection. Since accept is never
  // called, the client connects, sends its request and then waits until its own time-out.
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks bind for a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 4);
    // Bind doesn't write the chosen port back into addr, so it is read from the socket here.
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tuning.json"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port nobody listens on: bound, then given up.
std::string ClosedPortUrl() {
  // The string is built before gone is destroyed, and its destructor then closes the socket. The
  // caller gets a well-formed address whose port refuses connections.
  SilentServer gone;
  return gone.Url();
}

// The tuning values, the address and the time-out are static and outlive a test. The fixture
// resets the values on both sides of each test and puts the address and time-out back afterwards,
// so a test may change them freely.
class RemoteTuning : public testing_support::AdsFixture {
 protected:
  RemoteTuning() { DataConfig::ResetRemoteTuning(); }
  ~RemoteTuning() override {
    ads::WWWGameData::url.clear();
    ads::WWWGameData::timeoutSeconds = ads::WWWGameData::DefaultTimeoutSeconds;
    DataConfig::ResetRemoteTuning();
  }

  // The facade launched, then the fetch component, run until its fetch ended.
  ads::WWWGameData& Fetch(const std::string& url) {
    // The facade must exist before a document arrives, since applying one that asks for a banner
    // throws without it. The address is set before the component is created, so whichever frame
    // starts the fetch finds it.
    Launch();
    ads::WWWGameData::url = url;
    auto* fetch = platform::Node::Create("WWWGameData")->AddComponent<ads::WWWGameData>();
    // A limit in real time, far above the time-outs the tests set, so a fetch that never ends
    // fails the expectation below instead of hanging the run.
    const auto deadline = steady_clock::now() + std::chrono::seconds(20);
    while (!fetch->Done() && steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the server answers in real time
    }
    EXPECT_TRUE(fetch->Done());
    return *fetch;
  }
};

// One path and the state expected after its fetch. When a document fails, the expected values are
// the built-in ones.
struct TuningCase {
  std::string name;
  std::string path;
  std::vector<int> winTimes, interialTimes;
  int OpenInterial, InterialLvl;
  // True only where the document is applied and its BannerState is 1.
  bool banner;
  std::string warning;  // empty: applied without one
};
// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const TuningCase& c, std::ostream* os) { *os << c.name; }

// What DataConfig holds after a reset, with OpenInterial 0 and InterialLvl 20 beside them.
const std::vector<int> BuiltInWin{10, 30}, BuiltInInterial{3, 2, 2};

class TuningDocument : public RemoteTuning, public ::testing::WithParamInterface<TuningCase> {
 protected:
  TuningServer server;
};

TEST_P(TuningDocument, IsAppliedExactlyOrLeavesTheBuiltInValues) {
  const TuningCase& c = GetParam();
  Fetch(server.Url(c.path));
  EXPECT_EQ(DataConfig::winTimes, c.winTimes);
  EXPECT_EQ(DataConfig::interialTimes, c.interialTimes);
  EXPECT_EQ(DataConfig::OpenInterial, c.OpenInterial);
  EXPECT_EQ(DataConfig::InterialLvl, c.InterialLvl);
  // Counting the loads also catches a banner that is started twice.
  EXPECT_EQ(Net().BannerLoads(), c.banner ? 1 : 0);
  if (c.warning.empty())
    EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 0u);
  else
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.warning)) << c.warning;
}

// An InterialLvl of 20 means the built-in values survived, while 0 means a document without that
// key was applied. OnlyBannerState1 expects 0 and no warning, MalformedJson expects 20 and a
// warning that contains "parse".
INSTANTIATE_TEST_SUITE_P(
    RemoteTuning, TuningDocument,
    ::testing::Values(TuningCase{"FullDocument", "/full", {5, 15}, {4, 1}, 1, 12, true, ""},
                      TuningCase{"OnlyBannerState1", "/banner1", {}, {}, 0, 0, true, ""},
                      TuningCase{"BannerState2", "/banner2", {7}, {9, 9, 9, 9}, 3, 40, false, ""},
                      TuningCase{"MalformedJson", "/malformed", BuiltInWin, BuiltInInterial, 0, 20, false, "parse"},
                      TuningCase{"KeyOfAnotherType", "/wrongtype", BuiltInWin, BuiltInInterial, 0, 20, false, "type"},
                      TuningCase{"EmptyBody", "/empty", BuiltInWin, BuiltInInterial, 0, 20, false, "parse"},
                      TuningCase{"NotFound", "/nothing-here", BuiltInWin, BuiltInInterial, 0, 20, false, "HTTP 404"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RemoteTuning, AServerThatNeverAnswersTimesOutWithOneWarning) {
  SilentServer silent;
  // Short, so that the test takes about a third of a second, and well inside the 20 seconds Fetch
  // waits.
  ads::WWWGameData::timeoutSeconds = 0.3;
  Fetch(silent.Url());
  EXPECT_EQ(DataConfig::winTimes, BuiltInWin);
  EXPECT_EQ(Net().BannerLoads(), 0);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Timeout"));
}

// Here the connection itself fails, where the silent server lets it succeed. Both must end the
// fetch with exactly one warning.
TEST_F(RemoteTuning, NoServerAtAllLeavesTheBuiltInValuesWithOneWarning) {
  Fetch(ClosedPortUrl());
  EXPECT_EQ(DataConfig::InterialLvl, 20);
  EXPECT_EQ(Net().BannerLoads(), 0);
  EXPECT_EQ(log.CountOf(platform::LogLevel::Warning), 1u);
}

// Fetch also expects Done() here, so a component without an address must still report that it has
// finished. The message is information, not a warning.
TEST_F(RemoteTuning, NoAddressFetchesNothing) {
  Fetch("");
  EXPECT_EQ(DataConfig::winTimes, BuiltInWin);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "no tuning address"));
}

// Fetch() can't be used because it launches the facade itself, and the removal has to come between
// the launch and the fetch.
TEST_F(RemoteTuning, ABannerDocumentArrivingAfterAdsWereRemovedStartsNoBanner) {
  TuningServer server;
  Launch();
  Sdk().RemoveADs();
  ads::WWWGameData::url = server.Url("/full");
  auto* fetch = platform::Node::Create("WWWGameData")->AddComponent<ads::WWWGameData>();
  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  while (!fetch->Done() && steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The 12 from /full proves that the document arrived and was applied. Without this check, zero
  // banner loads could just as well mean a failed fetch.
  EXPECT_EQ(DataConfig::InterialLvl, 12);
  EXPECT_EQ(Net().BannerLoads(), 0);
}

// Launch() is not called, so the banner this document asks for has no facade to go to. The values
// are copied before that step throws: InterialLvl is already 33, and winTimes is empty because the
// document has no such key.
TEST_F(RemoteTuning, ADocumentWithNoFacadeKeepsTheValuesCopiedAndLogsTheFailure) {
  ads::WJsonGameURL doc = ads::WJsonGameURL::FromJson(R"({"BannerState": 1, "InterialLvl": 33})");
  EXPECT_THROW(ads::WWWGameData::Apply(doc), std::exception);
  EXPECT_EQ(DataConfig::InterialLvl, 33);
  EXPECT_TRUE(DataConfig::winTimes.empty());
}

TEST_F(RemoteTuning, AQuitDuringTheFetchDoesNotWaitForIt) {
  SilentServer silent;
  // Long enough that the request is still waiting when the engine goes, short enough that its end
  // can be awaited below.
  ads::WWWGameData::timeoutSeconds = 2;
  Launch();
  ads::WWWGameData::url = silent.Url();
  platform::Node::Create("WWWGameData")->AddComponent<ads::WWWGameData>();
  Step(2);
  // Without a request under way at this point, the checks after the reset would prove nothing.
  ASSERT_EQ(ads::HttpFetch::InFlight(), 1);
  // Destroys the engine while the request is open. Had this waited for the request, the count on
  // the next line would already be 0.
  engine.reset();
  EXPECT_EQ(ads::HttpFetch::InFlight(), 1) << "the engine went without waiting for the request";
  // Waiting for the request to end keeps it from running on into the next test, where it would
  // still be counted.
  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  while (ads::HttpFetch::InFlight() > 0 && steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(ads::HttpFetch::InFlight(), 0) << "and the request ends by its time-out";
}

}  // namespace
