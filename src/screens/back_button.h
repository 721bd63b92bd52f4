#pragma once
// The phone's back button (Escape on the desktop): it closes the popup on top, as its close
// button would (its close action runs); on the board it asks whether to quit. The guide's
// overlay and the short prompts are looked through; the battle HUD and the loading screens
// ignore it.
#include <functional>

namespace ui {
class UIManager;
}

namespace screens {

enum class BackOutcome { ClosedPopup, AskedToQuit, Ignored };

// `quit` runs when the player confirms quitting; it must end the game after the frame.
BackOutcome PressBack(ui::UIManager& screens, std::function<void()> quit);

}  // namespace screens
