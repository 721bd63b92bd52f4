/*
 * Holds the text being edited and mirrors it to a text component and a placeholder node. Typing,
 * deletion, program calls and loading all pass through Set, which cuts to the limit, ignores
 * unchanged text, redraws and only then notifies. Focus arrives through selection, and each way of
 * losing it tests focused_ before running EndEdit, so one edit ends once.
 */
#include "platform/ui/input_field.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"
#include "platform/ui/event_system.h"
#include "platform/ui/node_ref.h"
#include "platform/ui/text.h"

namespace platform::widgets {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view s, std::size_t limit) {
  std::size_t seen = 0;
  // Counts lead bytes, so a cut falls between characters: for "aéb" and limit 2 the third lead
  // byte is at index 3, and the first 3 bytes stay.
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!IsContinuation(s[i]) && seen++ == limit) return s.substr(0, i);
  return s;
}

}  // namespace

void InputField::Awake() { Resolve(true); }

void InputField::Resolve(bool warn) {
  if (!textPath_.empty() && !textComponent_) textComponent_ = FindByPath<Text>(*this, textPath_, "textComponent", warn);
  if (!placeholderPath_.empty() && !placeholder_) {
    Node* node = GetNode().Find(placeholderPath_);
    if (!node && warn)
      Log::Warning("layout " + GetNode().sourceFile + ": node " + GetNode().Name() + ": placeholder '" +
                   placeholderPath_ + "' names no node below it");
    placeholder_ = node;
  }
  // Needed even when nothing new was found: Set skips Show for unchanged text, and an empty field
  // still has to show its placeholder.
  Show();
}

void InputField::Set(std::string text, bool notify) {
  if (characterLimit_ > 0) text = std::string(FirstCharacters(text, static_cast<std::size_t>(characterLimit_)));
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  if (notify) onValueChanged.Invoke(GetNode().Name(), text_);
}

void InputField::SetText(std::string_view text) { Set(std::string(text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Set(std::string(text), false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

bool InputField::InsertText(std::string_view typed) {
  if (!focused_ || !interactable) return false;
  std::string clean;
  // The unsigned cast lets the bytes of multi-byte characters, 0x80 and up, pass where char is
  // signed.
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
  Set(text_ + clean, true);
  return true;
}

bool InputField::Backspace() {
  if (!focused_ || !interactable) return false;
  if (text_.empty()) return true;
  // Steps back over continuation bytes to the lead byte, so both bytes of "é" go together.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && IsContinuation(text_[cut])) --cut;
  Set(text_.substr(0, cut), true);
  return true;
}

void InputField::Submit() {
  if (!focused_) return;
  // Clears focused_ before the deselection below, so OnDeselect does not report the same edit
  // again.
  EndEdit();
  EventSystem& events = Engine::Current().Service<EventSystem>();
  if (events.Selected() == &GetNode()) events.SetSelected(nullptr);
}

void InputField::EndEdit() {
  focused_ = false;
  onEndEdit.Invoke(GetNode().Name(), text_);
}

void InputField::OnSelect() {
  if (interactable && IsActiveAndEnabled()) focused_ = true;
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

void InputField::OnDisable() {
  if (focused_) EndEdit();
}

void InputField::Show() {
  if (Text* t = textComponent_.Get()) t->text = text_;
  if (Node* p = placeholder_.Get()) p->SetActive(text_.empty());
}

void InputField::Deserialize(const nlohmann::json& fields) {
  LayoutFields f(fields, *this);
  f.Read("characterLimit", characterLimit_);
  if (characterLimit_ < 0) characterLimit_ = 0;
  f.Read("interactable", interactable);
  f.Read("textComponent", textPath_);
  f.Read("placeholder", placeholderPath_);
  std::string text;
  f.Read("text", text);
  // Comes after the limit is read, so loaded text is cut too.
  Set(text, false);
  Resolve(false);
}

}  // namespace platform::widgets
