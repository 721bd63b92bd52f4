#pragma once
// A button: a click on it runs its onClick listeners while it is interactable. It tints
// its target graphic (by default the graphic on its own node) by state: normal, pressed
// (the finger is down on it and still over it), disabled.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace platform::widgets {

class Graphic;

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  UiEvent<> onClick;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  Graphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  bool IsPressed() const { return pressed_ && over_; }

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;

  void Deserialize(const nlohmann::json& fields) override;
  // The graphic found while reading belongs to the tree read; a copy finds its own on waking.
  void ForgetLinksOfCopy() { target_ = nullptr; }

 protected:
  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

 private:
  void ApplyTint();

  bool interactable_ = true;
  bool pressed_ = false;
  bool over_ = false;
  std::string targetPath_;
  Handle<Graphic> target_;
};

}  // namespace platform::widgets
