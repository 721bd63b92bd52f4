#pragma once
// A screen that shows one line of text on request: the centred prompt behind
// UIManager::ShowTips(con). The screens layer provides it (TipsUI) under its class name.
#include <string_view>

namespace ui {

class MessageScreen {
 public:
  static constexpr std::string_view TipsUIName = "TipsUI";

  virtual ~MessageScreen() = default;
  virtual void Refresh(std::string_view con) = 0;
};

}  // namespace ui
