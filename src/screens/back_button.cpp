/*
 * Goes through the open screens in the order the manager lists them and acts on the first one that
 * is not an overlay; the screens after it are not looked at.
 */
#include "screens/back_button.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screens/quit_ui.h"
#include "ui/ui_manager.h"

namespace screens {

namespace {

// Screens drawn over others that the back button looks through.
constexpr std::array<std::string_view, 2> Overlays = {"NewUserUI", "TipsUI"};
// Full screens the back button does nothing on.
constexpr std::array<std::string_view, 3> Ignoring = {"BattleUI", "LoadingSceneUI", "PurchaseLoadingUI"};
constexpr std::string_view Board = "MainUI";

template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

BackOutcome PressBack(ui::UIManager& screens, std::function<void()> quit) {
  for (const std::string& name : screens.OpenScreenNames()) {
    if (In(Overlays, name)) continue;
    // A popup listed before one of these still closes, because it is met first.
    if (In(Ignoring, name)) return BackOutcome::Ignored;
    if (name == Board) {
      // The quit action goes to the dialog and nothing is called here.
      if (auto* ask = screens.Open<QuitUI>()) ask->onQuit = std::move(quit);
      return BackOutcome::AskedToQuit;
    }
    screens.Close(name);
    return BackOutcome::ClosedPopup;
  }
  // Reached when no screen is open or only overlays are.
  return BackOutcome::Ignored;
}

}  // namespace screens
