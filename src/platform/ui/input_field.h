#pragma once
// A one-line text entry. Pressing it selects it and gives it focus; while focused it takes
// typed text (InsertText, Backspace) from the front end's keyboard, and Submit or
// selecting something else ends the edit (onEndEdit). Its text shows in its text
// component, and its placeholder node shows while the text is empty.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace platform::widgets {

class Text;

class InputField final : public Component, public ISelectHandler, public IDeselectHandler {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  bool interactable = true;

  const std::string& GetText() const { return text_; }
  // Cut to the character limit; listeners run when it changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // Characters (not bytes); 0 = no limit.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return focused_; }
  // Typing while focused; control characters are dropped, and what passes the limit.
  // False when the field is not focused or not interactable.
  bool InsertText(std::string_view typed);
  bool Backspace();
  // Ends the edit: onEndEdit runs with the text and the field lets go of the focus.
  void Submit();

  void OnSelect() override;
  void OnDeselect() override;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Resolve(bool warn);
  void Set(std::string text, bool notify);
  void EndEdit();
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  std::string textPath_, placeholderPath_;
  Handle<Text> textComponent_;
  Handle<Node> placeholder_;
};

}  // namespace platform::widgets
