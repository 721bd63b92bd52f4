// Digest of a promotion file the size of a splash picture set or a short video (10 MB),
// read from disk as the download cache does before it trusts a cached file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "publisher/utils.h"
#include "support/temp_dir.h"

namespace {

void BM_Md5OfA10MbFile(benchmark::State& state) {
  testing_support::TempDir dir;
  const auto path = dir.Path() / "promo.bin";
  constexpr std::size_t Size = 10 * 1024 * 1024;
  {
    std::string bytes(Size, '\0');
    std::uint32_t x = 12345;
    for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  for (auto _ : state) benchmark::DoNotOptimize(publisher::Utils::CalculateMD5Hash(path));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Size));
  state.counters["MB_per_s"] =
      benchmark::Counter(static_cast<double>(Size) / (1 << 20), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Md5OfA10MbFile)->Unit(benchmark::kMillisecond);

}  // namespace
