/*
 * Tells which guide steps are still due from their stored keys, with one flag that overrides them
 * once step 3 is closed.
 */
#include "app/guide_book.h"

#include <string>

#include "core/player_data.h"

namespace app {

namespace {
constexpr int LastStep = 3;
std::string StepKey(int index) { return "NewUserGuide_" + std::to_string(index); }
bool Closed(int index) { return core::PlayerData::GetInt(StepKey(index), 0) == 1; }
}  // namespace

void GuideBook::Init() { isCompleteGuide_ = Closed(LastStep); }

bool GuideBook::IsGuide(int index) const { return !isCompleteGuide_ && !Closed(index); }

void GuideBook::Close() {
  if (isCompleteGuide_) return;
  if (curGuideIndex_ == LastStep) isCompleteGuide_ = true;
  // Written for step 3 too, as Init() restores the flag from that key.
  core::PlayerData::SetInt(StepKey(curGuideIndex_), 1);
}

}  // namespace app
