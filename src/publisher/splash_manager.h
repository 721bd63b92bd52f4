#pragma once
// The launch scene's splash: on creation it decides whether this launch shows the
// cross-promotion picture (cloud switch, consent, first day, interval, daily cap, a cached
// picture) and otherwise moves straight on to the game's first scene (build index 1). A
// shown splash loads that scene behind it, counts down the seconds and lets the scene in on
// skip, on a click through to the promoted app, or when the countdown ends.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/component.h"
#include "publisher/splash_promotion.h"

namespace platform {
class AsyncOperation;
namespace widgets {
class RawImage;
class Text;
}  // namespace widgets
}  // namespace platform

namespace publisher {

class SplashManager final : public platform::Component {
 public:
  static constexpr int MainSceneIndex = 1;
  static constexpr const char* SponsoredSuffix = " Family";

  // The game label reported with every log of this run's splash ("EHEn37U").
  static inline std::string Label;

  // The launch scene's splash, or null.
  static SplashManager* Current();
  // Whether this launch keeps the splash up (decided on creation).
  bool Showing() const { return showing_; }
  std::string CountdownShown() const;
  std::string SponsoredShown() const;
  bool ButtonShown() const;
  int StayTime() const { return _stayTime; }
  // The node names the layout gives the splash's parts.
  static constexpr const char* SplashImageNode = "SplashImage";
  static constexpr const char* ButtonImageNode = "ButtonImage";
  static constexpr const char* CountdownTextNode = "CountdownText";
  static constexpr const char* SponsoredTextNode = "SponsoredText";

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;

 private:
  // Step 10: the main scene at once, no splash.
  void LoadMainScene();
  void OnSplashClick();
  void OnSkip();
  void LetMainSceneIn();

  platform::widgets::RawImage* splashImage = nullptr;
  platform::widgets::RawImage* buttonImage = nullptr;
  platform::widgets::Text* countdownText = nullptr;
  platform::widgets::Text* sponsoredText = nullptr;
  std::filesystem::path _splashName;
  std::filesystem::path _buttonName;
  bool _splashImageIsDownloading = false;
  std::shared_ptr<platform::AsyncOperation> _async;
  int _stayTime = 0;
  bool showing_ = false;
};

}  // namespace publisher
