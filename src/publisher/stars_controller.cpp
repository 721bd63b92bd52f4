/*
 * Runs a row of clickable stars that shows a rating. Awake collects the stars and ties each button
 * to its star's index; a click then repaints only the stars between the old and the new score.
 */
#include "publisher/stars_controller.h"

#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace publisher {

namespace {
platform::Handle<StarsController> instance;
}

StarsController* StarsController::Instance() { return instance.Get(); }

void StarsController::Awake() {
  instance = platform::Handle<StarsController>(this);
  for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
    platform::Node* star = GetNode().Child(i);
    auto* image = star->GetComponent<platform::widgets::Image>();
    if (!image) continue;
    // Counts only children that have an image, so the index matches _stars even when other
    // children sit between the stars.
    const int index = static_cast<int>(_stars.size());
    _stars.emplace_back(image);
    if (auto* button = star->GetComponent<platform::widgets::Button>())
      button->onClick.AddListener([this, index] { Click(index); });
    image->sprite = _grayStar;
  }
}

void StarsController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void StarsController::Click(int clickIndex) {
  if (clickIndex < 0 || clickIndex >= static_cast<int>(_stars.size())) return;
  if (clickIndex > _score) {
    for (int i = 0; i <= clickIndex; ++i) Paint(i, true);
  } else {
    // This range includes the clicked star, which is lit again below. With _score 2, a click on 1
    // grays 1 and 2, then relights 1, and Score() gives 2.
    for (int i = clickIndex; i <= _score; ++i) Paint(i, false);
  }
  _score = clickIndex;
  Paint(clickIndex, true);
}

bool StarsController::IsLit(int index) const {
  if (index < 0 || index >= static_cast<int>(_stars.size())) return false;
  const auto* image = _stars[static_cast<std::size_t>(index)].Get();
  return image && image->sprite == _yellowStar;
}

void StarsController::Paint(int index, bool yellow) {
  if (auto* image = _stars[static_cast<std::size_t>(index)].Get()) image->sprite = yellow ? _yellowStar : _grayStar;
}

}  // namespace publisher
