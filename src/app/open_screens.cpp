/*
 * Keeps the names of the open screens in the order they were last opened.
 */
#include "app/open_screens.h"

#include <algorithm>

namespace app {

namespace {
constexpr std::string_view BattleUI = "BattleUI";
constexpr std::string_view LoadingSceneUI = "LoadingSceneUI";
}  // namespace

void OpenScreens::Open(std::string_view name) {
  // Removing the name first keeps it in the list once: opening A, B, A leaves B, A.
  Close(name);
  // BattleUI and LoadingSceneUI survive each other's opening, as CloseAll() spares both.
  if (name == BattleUI || name == LoadingSceneUI) CloseAll();
  open_.emplace_back(name);
}

void OpenScreens::Close(std::string_view name) { std::erase(open_, std::string(name)); }

void OpenScreens::CloseAll() {
  std::erase_if(open_, [](const std::string& n) { return n != BattleUI && n != LoadingSceneUI; });
}

bool OpenScreens::IsOpen(std::string_view name) const {
  return std::find(open_.begin(), open_.end(), name) != open_.end();
}

std::vector<std::string> OpenScreens::TopmostFirst() const { return {open_.rbegin(), open_.rend()}; }

}  // namespace app
