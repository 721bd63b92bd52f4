#pragma once
// The remote tuning fetch: once per run, on its first frame, it downloads the tuning
// document from `url` off the frame loop and, back on the main loop, copies the four
// interstitial values into the tuning constants (also the ones the document lacks, as its
// defaults) and starts the banner cycle when BannerState is 1. Any failure (no network, an
// HTTP error, the time-out, a document that does not parse) is one warning line and leaves
// the built-in values. Nothing waits for it; a quit during the fetch does not either.
#include <string>

#include "platform/component.h"

namespace ads {

class HttpFetch;
struct WJsonGameURL;

class WWWGameData final : public platform::Component {
 public:
  static constexpr double DefaultTimeoutSeconds = 10;
  // Empty: no fetch in this run (the built-in values stay).
  static inline std::string url;
  static inline double timeoutSeconds = DefaultTimeoutSeconds;

  // The fetch ended (applied, failed or skipped).
  bool Done() const { return done_; }
  // The document's effect, on the main loop.
  static void Apply(const WJsonGameURL& doc);

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Routine Fetch();
  void Received(HttpFetch& fetch);
  bool done_ = false;
  bool owner_ = false;
};

}  // namespace ads
