// The ad facade's share of a frame and the cost of one analytics call written to the file.
#include <benchmark/benchmark.h>

#include <memory>

#include "ads/sdk_manager.h"
#include "core/game_session.h"
#include "platform/node.h"
#include "publisher/corvel_sdk.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

class LaunchedFacade {
 public:
  LaunchedFacade() {
    core::GameSession::Reset();
    engine_ = testing_support::MakeTestEngine(dir_.Path());
    platform::Node::Create("SDKManager")->AddComponent<ads::SDKManager>();
    for (int i = 0; i < 60; ++i) engine_->Frame(1.0 / 60.0);
  }
  ~LaunchedFacade() {
    engine_.reset();
    core::GameSession::Reset();
  }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<platform::Engine> engine_;
};

// Target: 5 us. One line built and appended to analytics.jsonl with one write.
void BM_AnalyticsCallAppended(benchmark::State& state) {
  LaunchedFacade game;
  for (auto _ : state) publisher::CorvelSDK::OnRewardRequest("AddEnergy", true);
}
BENCHMARK(BM_AnalyticsCallAppended);

// Target: 100 ns. The per-frame step with no reward waiting and no banner timer.
void BM_FacadeFrameEmptyQueue(benchmark::State& state) {
  LaunchedFacade game;
  ads::SDKManager& sdk = *ads::SDKManager::Instance();
  for (auto _ : state) {
    sdk.RunFrame(1.0 / 60.0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FacadeFrameEmptyQueue);

// The same step while the banner refresh timer counts.
void BM_FacadeFrameBannerTimer(benchmark::State& state) {
  LaunchedFacade game;
  ads::SDKManager& sdk = *ads::SDKManager::Instance();
  sdk.isbannerTimering = true;
  sdk.bannerTime = -1e30f;  // never reaches the refresh
  for (auto _ : state) {
    sdk.RunFrame(1.0 / 60.0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FacadeFrameBannerTimer);

}  // namespace
