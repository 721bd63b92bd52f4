#pragma once
// Asks whether to leave the game: "QuitBtn" closes it and runs `onQuit`, "StayBtn" (and the
// back button) only closes it.
#include <functional>

#include "ui/ui_base.h"

namespace screens {

class QuitUI final : public ui::UIBase {
 public:
  std::function<void()> onQuit;

 protected:
  void OnCreate() override;
};

}  // namespace screens
