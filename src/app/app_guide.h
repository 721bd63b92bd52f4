#pragma once
// The guide the game manager and the board ask, as the app answers it: NewUserUI's guide
// book, framing the image on the node it is given.
#include "economy/guide_hooks.h"
#include "platform/engine.h"

namespace app {

class AppGuide final : public platform::EngineService, public economy::GuideHooks {
 public:
  explicit AppGuide(platform::Engine&) {}

  void InitGuide() override;
  bool IsGuide(int index) override;
  bool IsGuideComplete() override;
  void ShowGuide(int index, platform::Node* target) override;
  void ShowGuideDrag(int index, platform::Node* from, platform::Node* to) override;
  void CloseGuide() override;
};

}  // namespace app
