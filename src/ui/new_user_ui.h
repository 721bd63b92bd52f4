#pragma once
// The merge-board half of the new-player guide: four numbered steps (buy a gun, buy a
// second, drag one onto the other, close the new-gun popup), each shown on an overlay that
// frames its target widget and moves a pointing hand over it. A step counts as done when
// the guide is closed while it shows (the buy button after every tap, the battle button,
// the new-gun popup's close); it is then stored as 1 under "NewUserGuide_" + n and never
// cleared. Closing step 3 finishes this half for good. The overlay lets every touch through
// to the widgets below it.
//
// The guide book's state (isCompleteGuide, curGuideIndex) lasts one game session: it is
// computed by Init at the Start state and forgotten by GameSession::Reset.
#include <string>

#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui/image.h"
#include "ui/ui_base.h"

namespace ui {

class NewUserUI final : public UIBase {
 public:
  static constexpr int LastStep = 3;
  // "NewUserGuide_" + the step number.
  static std::string StepKey(int index);

  // At the Start state: the half is complete once step 3 has been closed.
  static void Init();
  // False once the half is complete; otherwise true while step `index` is not closed.
  static bool IsGuide(int index);
  // Opens the overlay framing `target`, with the hand bouncing on it.
  static void ShowGuide(int index, platform::widgets::Image* target);
  // Opens the overlay showing a drag from `from` to `to`.
  static void ShowGuide(int index, platform::widgets::Image* from, platform::widgets::Image* to);
  // Stores the step showing last as done and closes the overlay; nothing once complete.
  static void CloseGuide();

  static bool isCompleteGuide();
  // The step shown last (0 before any).
  static int curGuideIndex();

  platform::Handle<platform::widgets::Image> Left;   // frame piece at the target's top-left corner
  platform::Handle<platform::widgets::Image> Right;  // frame piece at the target's bottom-right corner
  platform::Handle<platform::widgets::Image> Up;     // looked up with the others; the steps leave them
  platform::Handle<platform::widgets::Image> Down;
  platform::Handle<platform::Node> Hand;

 protected:
  void OnCreate() override;
  void OnClose() override;

 private:
  void PointAt(platform::widgets::Image& target);
  void ShowDrag(platform::widgets::Image& from, platform::widgets::Image& to);
  // Left at the top-left corner of `topLeftOf`, Right at the bottom-right corner of
  // `bottomRightOf`, both `height` high.
  void Frame(platform::widgets::Image& topLeftOf, platform::widgets::Image& bottomRightOf, float height);
  void StopHand();
};

}  // namespace ui
