// One promotion video picture at the card's size (256 × 256 RGB565): decoded from a small
// MPEG-4 file made here, scaled into the texture and uploaded into an SDL texture of the
// software renderer, as the window does with each new picture. And the frame loop's share
// while a card plays: a playing player's Update takes decoded pictures from its worker and
// should allocate nothing on the main thread.
#include <memory>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/node.h"
#include "platform/video/render_texture.h"
#include "platform/video/video_decoder.h"
#include "platform/video/video_player.h"
#include "support/allocation_count.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"
#include "support/test_video.h"

namespace {

constexpr int Card = 256;

std::filesystem::path MakeVideo(const testing_support::TempDir& dir, int frames) {
  const auto path = dir.Path() / "card.mp4";
  std::string error;
  if (!testing_support::WriteTestVideo(path, Card, Card, 30, testing_support::ColourCycle(frames), error)) std::abort();
  return path;
}

void BM_DecodeAndUploadOneCardPicture(benchmark::State& state) {
  testing_support::TempDir dir;
  std::string error;
  auto decoder = platform::VideoDecoder::Open(MakeVideo(dir, 60), Card, Card, error);
  if (!decoder) return state.SkipWithError(error.c_str());
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, Card, Card);
  platform::RenderTexture pixels(Card, Card);
  for (auto _ : state) {
    if (!decoder->DecodeNext(pixels.MutablePixels(), error)) return state.SkipWithError(error.c_str());
    SDL_UpdateTexture(texture, nullptr, pixels.Pixels(), pixels.PitchBytes());
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_DecodeAndUploadOneCardPicture)->Unit(benchmark::kMicrosecond);

// A frame of 1/30 s while a 30-pictures-a-second card plays: one picture taken each frame.
void BM_FrameLoopWhileACardPlays(benchmark::State& state) {
  testing_support::TempDir dir;
  const auto video = MakeVideo(dir, 60);
  auto engine = testing_support::MakeTestEngine(dir.Path());
  auto* player = platform::Node::Create("Card")->AddComponent<platform::VideoPlayer>();
  player->targetTexture = std::make_shared<platform::RenderTexture>(Card, Card);
  player->url = video.string();
  player->Play();
  for (int i = 0; i < 10; ++i) engine->Frame(1.0 / 30);  // prepared and warmed up
  long long made = 0;
  const std::int64_t shownBefore = player->FramesShown();
  for (auto _ : state) {
    const long long before = bench_support::ThreadAllocations();
    engine->Frame(1.0 / 30);
    made += bench_support::ThreadAllocations() - before;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["pictures_per_frame"] =
      static_cast<double>(player->FramesShown() - shownBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameLoopWhileACardPlays)->Unit(benchmark::kMicrosecond);

}  // namespace
