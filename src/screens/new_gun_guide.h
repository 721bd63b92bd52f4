#pragma once
// Guide step 3 of the board: once the new-gun popup has revealed the new gun, the guide
// frames the popup's back button. Closing the popup closes the step, which finishes the
// board guide (and lets gun drops fall and offline gold be offered).
namespace platform::widgets {
class Button;
}

namespace screens {

// Step 3 is due: the guide is not finished and the step not closed yet.
bool IsNewGunGuideDue();
// Shows step 3 on `backBtn` when it is due; nothing otherwise.
void ShowNewGunGuide(platform::widgets::Button* backBtn);

}  // namespace screens
