#pragma once
// The short centred prompt behind UIManager::ShowTips(con): one line of text, its appear
// animation replayed from the start, closed one second (scaled) after the last message.
#include <string>
#include <string_view>

#include "platform/routine.h"
#include "platform/ui/text.h"
#include "ui/message_screen.h"
#include "ui/ui_base.h"

namespace screens {

class TipsUI final : public ui::UIBase, public ui::MessageScreen {
 public:
  static constexpr float ShowSeconds = 1;

  // A new message within the second replaces the text and starts the second again.
  void Refresh(std::string_view con) override;
  // The message showing; empty while the prompt is closed.
  std::string ShownText() const;

 protected:
  void OnCreate() override;

 private:
  platform::Routine CloseLater();

  platform::widgets::Text* TipText = nullptr;
};

}  // namespace screens
