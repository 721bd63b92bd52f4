/*
 * Runs one cell of the merge board: input, income and the motion of the gun image. Pointer events
 * go to MainUI and, for dragging, to the event manager; a routine pays gold again and again while
 * the cell holds a gun. The cell stores no level of its own but reads it from the board data by
 * `index`, so a change there shows at the next read. Awake looks up the child nodes that the other
 * methods use.
 */
#include "screens/element_item.h"

#include <string>

#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/cell_income.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "platform/log.h"
#include "platform/motion/tween.h"
#include "platform/motion/ui_tweens.h"
#include "platform/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/main_ui.h"
#include "ui/ui_manager.h"

namespace screens {

namespace {

constexpr float ShakeReturnTime = 0.2f;
constexpr float PopScale = 1.5f;
constexpr float PopUpTime = 0.3f;
constexpr float PopDownTime = 0.2f;

economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}

}  // namespace

// Searches all descendants. A missing node and a missing component both end as null with one
// warning, so code that uses the result must check it.
template <class T>
T* ElementItem::Child(const char* name) const {
  platform::Node* node = GetNode().FindInDescendants(name);
  T* found = node ? node->GetComponent<T>() : nullptr;
  if (!found) platform::Log::Warning("board cell " + GetNode().Name() + ": no " + name + " in its layout");
  return found;
}

void ElementItem::Awake() {
  bg = Child<platform::widgets::Image>("bg");
  icon = Child<platform::widgets::Image>("icon");
  lvlNum = Child<platform::widgets::Text>("lvlNum");
  // Kept as a plain node, so it is looked up directly and checked at the end of Awake.
  lvlTip = GetNode().FindInDescendants("lvlTip");
  selecetIcon = Child<platform::widgets::Image>("selecetIcon");
  eff = GetNode().FindInDescendants("eff");
  if (!lvlTip || !eff) platform::Log::Warning("board cell " + GetNode().Name() + ": no lvlTip or eff in its layout");
}

int ElementItem::mLevel() const { return Board().GetElementLevelGrid(index); }

// --- pointer

void ElementItem::OnPointerDown(platform::widgets::PointerEventData& eventData) {
  using core::EventManager;
  using core::EventNames;
  // The starting point for the first step that OnDrag works out.
  lastPoint = eventData.position;
  const platform::Vector3 at = selecetIcon ? selecetIcon->GetNode().Position() : GetNode().Position();
  EventManager::Call(EventNames::OnInitDragIconPos, platform::Vector2{at.x, at.y});
  // Level 0 is an empty cell, so pressing one sends false.
  EventManager::Call(EventNames::OnChangeDragState, mLevel() > 0);
  if (MainUI* main = MainUI::Instance()) main->TouchStart(this);
}

void ElementItem::OnDrag(platform::widgets::PointerEventData& eventData) {
  // Sends the step since the last event, not the whole distance: a press at x 100 followed by
  // drags to 130 and 135 sends 30, then 5. lastPoint must therefore move on after each call.
  core::EventManager::Call(core::EventNames::OnDragElement, eventData.position - lastPoint);
  lastPoint = eventData.position;
  if (MainUI* main = MainUI::Instance()) main->DragStart(this);
}

void ElementItem::OnPointerEnter(platform::widgets::PointerEventData&) {
  if (MainUI* main = MainUI::Instance()) main->TouchEtner(this);
}

void ElementItem::OnPointerExit(platform::widgets::PointerEventData&) {
  if (MainUI* main = MainUI::Instance()) main->TouchExit(this);
}

void ElementItem::OnPointerUp(platform::widgets::PointerEventData&) {
  core::EventManager::Call(core::EventNames::OnChangeDragState, false);
  if (MainUI* main = MainUI::Instance()) main->TouchEnd(this);
}

// --- income

void ElementItem::StartTimer(bool open) {
  isOpen = open;
  // The old routine must stop first, or two would pay for the same cell.
  StopTimer();
  // A hidden board earns nothing; opening it starts every cell again.
  if (!GetNode().ActiveInHierarchy()) return;
  incomeRoutine_ = StartRoutine(Income(), "Income");
}

void ElementItem::StopTimer() {
  if (incomeRoutine_ != 0) StopRoutine(incomeRoutine_);
  // 0 stands for no routine, so a second StopTimer does nothing.
  incomeRoutine_ = 0;
}

platform::Routine ElementItem::Income() {
  economy::GameManager& game = economy::GameManager::Instance();
  economy::MergeLevelDataModule& board = Board();
  economy::ShopDataModule& shop = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>();
  while (mLevel() > 0) {
    // Looked up again in each round, because the screen may have come or gone during the wait.
    MainUI* main = MainUI::Instance();
    // Without a MainUI each round starts from FirstYieldTime again.
    float fallbackYield = economy::FirstYieldTime;
    const float waitTime = economy::NextIncomeWait(isOpen, main ? main->yieldTime : fallbackYield);
    co_await platform::WaitSeconds{waitTime};
    // The level is read again after the wait, so a gun that changed meanwhile is paid at its new
    // level, for the same time that was waited.
    const std::optional<double> earned = economy::CellPayout(shop, mLevel(), waitTime, board.DoubleIncomeTNum());
    // No payout ends the routine for good; income resumes only with another StartTimer.
    if (!earned) co_return;
    const double payout = *earned;
    game.SendReward(core::ItemType::gold, payout, false);
    platform::Node* parent = GetNode().Parent();
    std::string tip = core::CustomTools::FromatString(payout);
    tip.insert(0, 1, '+');
    // The tip hangs from the cell's grandparent, or gets null when the cell has no parent.
    ui::UIManager::ShowTips(GetNode().Position(), parent ? parent->Parent() : nullptr, tip);
  }
}

// --- motion of the gun image

void ElementItem::PlayShake() {
  if (!icon) return;
  isShake = true;
  // Found on the first shake and kept for later ones.
  if (!tweenR) tweenR = icon->GetNode().GetComponent<platform::TweenRotation>();
  if (!tweenR) return;
  tweenR->from = platform::Vector3{0, 0, 0};
  tweenR->SetEnabled(true);
  // Rewinding makes a repeated call start from upright and not from the middle of a swing.
  tweenR->ResetToBeginning();
  tweenR->PlayForward();
}

void ElementItem::StopShake() {
  // Without this check each call would start another return tween on an icon that is not shaking.
  if (!isShake) return;
  isShake = false;
  // The shake has to stop first, or it and the return tween would both set the same rotation.
  if (tweenR) tweenR->SetEnabled(false);
  if (!icon) return;
  platform::Node& node = icon->GetNode();
  // A quaternion tween: back to upright the shortest way.
  platform::Tween::To([&node] { return node.LocalRotation(); },
                      [&node](platform::Quaternion q) { node.SetLocalRotation(q); }, platform::Quaternion::Identity(),
                      ShakeReturnTime)
      .SetTarget(&node);
}

void ElementItem::ChangeScale() {
  if (!icon) return;
  platform::Node& node = icon->GetNode();
  // Ends a pop still running on the icon, so that two do not set its scale at once. The new one
  // rises to 1.5 in 0.3 and returns to 1 in 0.2, so 0.5 in all.
  platform::Tween::KillAll(&node);
  platform::Tween::Scale(node, PopScale, PopUpTime).OnComplete([&node] {
    platform::Tween::Scale(node, 1.0f, PopDownTime);
  });
}

}  // namespace screens
