#pragma once
// The splash overlay's rules on static state, for a game that opens the splash over a
// running scene (SplashCanvasController) rather than from the launch scene. Nothing in this
// game opens it; the rules are the launch splash's without the consent step.
#include <string>

#include "publisher/splash_promotion.h"

namespace publisher {

class SplashHelper {
 public:
  // Reads the pictures, queues their downloads, checks the caps; true only when the splash
  // picture is cached and not being downloaded.
  static bool ShouldShowSplash();
  // Counts a show.
  static void Show();
  // The click through to the promoted app.
  static void OnClick();

  static const std::string& Label() { return State().label; }
  static const splash::Pictures& Pictures() { return State().pictures; }
  static int StayTime() { return State().stayTime; }

 private:
  struct Static {
    std::string label;
    splash::Pictures pictures;
    int stayTime = 0;
    bool splashImageIsDownloading = false;
    bool forgetsAtReset = false;
  };
  static Static& State();
};

}  // namespace publisher
