#pragma once
// The splash as an overlay over a running scene, from the resource "SplashCanvas": the
// cached picture (clickable through to the promoted app), the button picture, and a
// countdown on its timer text after which the overlay goes. Once per run.
#include "platform/component.h"

namespace platform::widgets {
class RawImage;
class Text;
}  // namespace platform::widgets

namespace publisher {

class SplashCanvasController final : public platform::Component {
 public:
  static constexpr const char* ResourcePath = "SplashCanvas";
  static constexpr const char* TimerNode = "Timer";

  // Instantiates and shows the overlay unless it was shown this run.
  static void Show();
  static bool ShownThisRun();

 protected:
  void OnEnable() override;

 private:
  void Hide();

  platform::widgets::RawImage* splashImage = nullptr;
  platform::widgets::RawImage* buttonImage = nullptr;
  platform::widgets::Text* timer = nullptr;
  int stayTime_ = 0;
};

}  // namespace publisher
