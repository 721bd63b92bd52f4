#pragma once
// Placeholder of the screen manager until the screen framework exists: which screens are
// open, by class name, topmost last, and the UI root they will hang from. Opening a screen
// that is open brings it to the top. Opening the battle HUD or the loading screen hides
// every other screen, as those screens do when they open.
#include <string>
#include <string_view>
#include <vector>

#include "platform/node.h"

namespace app {

class OpenScreens {
 public:
  void SetUIRoot(platform::Node* root) { uiRoot_ = platform::Handle<platform::Node>(root); }
  platform::Node* UIRoot() const { return uiRoot_.Get(); }

  void Open(std::string_view name);
  void Close(std::string_view name);
  // Hides every screen but the battle HUD and the loading screen.
  void CloseAll();
  bool IsOpen(std::string_view name) const;
  std::vector<std::string> TopmostFirst() const;

 private:
  platform::Handle<platform::Node> uiRoot_;
  std::vector<std::string> open_;  // topmost last
};

}  // namespace app
