/*
 * Runs the merge board's screen: finds its widgets, ties buttons and game events to handlers, and
 * keeps the labels in step with the economy modules. Those modules own the values; the handlers
 * read them again and rewrite what is shown. OnCreate sets up once, in the order find, bind,
 * subscribe, while OnOpen rebuilds the view at each opening. A bought gun enters the board through
 * CloneIndex, from this screen's buy button and from the shop rows alike. Cells are numbered from
 * 1, which leaves 0 to mean that no cell is free.
 */
#include "screens/main_ui.h"

#include <string>

#include "core/custom_tools.h"
#include "core/data_config.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "core/game_tools.h"
#include "core/sound_manager.h"
#include "economy/clone_level_choice.h"
#include "economy/game_manager.h"
#include "economy/level_data_module.h"
#include "economy/merge_level_data_module.h"
#include "economy/quest_log.h"
#include "economy/shop_data_module.h"
#include "economy/task_data_module.h"
#include "platform/engine.h"
#include "platform/motion/ui_tweens.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "screens/element_item.h"
#include "screens/merge_new_max_gun_ui.h"
#include "screens/offer_popups.h"
#include "screens/shop_ui.h"
#include "screens/turntable_ui.h"
#include "screens/weap_ui.h"
#include "ui/ui_manager.h"

namespace screens {

using core::EventNames;
using economy::GameManager;

// Set in OnCreate and cleared in OnDestroy; the shop rows reach CloneIndex through it.
platform::Handle<MainUI> MainUI::instance_;

namespace {

constexpr platform::Color CloneAffordable = platform::Color::White();
// Same alpha as white, so a button that is too dear turns darker but not transparent.
constexpr platform::Color CloneTooDear{0.5f, 0.5f, 0.5f, 1};
constexpr const char* GunLevelQuest = "GunLevel";

economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}
economy::ShopDataModule& Shop() { return core::DataManager::Instance().GetDataModule<economy::ShopDataModule>(); }
economy::TaskDataModule& Tasks() { return core::DataManager::Instance().GetDataModule<economy::TaskDataModule>(); }

// Without a sound manager the tap simply stays silent.
void PlaySound(core::SoundManager::Sound sound) {
  if (core::SoundManager* manager = core::SoundManager::Instance()) manager->PlaySound(sound, false);
}

// SetActive is called only on a real change, so event handlers may ask for the same state again
// and again. A null node is ignored, which lets callers pass optional widgets unchecked.
void SetNodeActive(platform::Node* node, bool active) {
  if (node && node->ActiveSelf() != active) node->SetActive(active);
}

platform::widgets::Image* ImageOf(platform::widgets::Button* btn) {
  return btn ? btn->GetNode().GetComponent<platform::widgets::Image>() : nullptr;
}

// The layout's cell names carry the number from 1: cell 3 is "Item1 (3)".
std::string CellName(int i) { return MainUI::Join({"Item1 (", std::to_string(i), ")"}); }

}  // namespace

// Takes views, so a caller may pass temporaries such as std::to_string(i): they live until the
// call ends, and the result is a copy of its own.
std::string MainUI::Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

// Leaves an equal text alone, so frequent gold events that format to the same label do not touch
// the widget.
void MainUI::SetText(platform::widgets::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

// Seconds above 0 are written and shown; 0 or less hides the label and leaves its old text. That
// is why the text is set before the label is shown again.
void MainUI::ShowTimeLabel(platform::widgets::Text* label, int seconds) {
  if (!label) return;
  if (seconds > 0) SetText(label, core::GameTools::TimeToString(seconds));
  SetNodeActive(&label->GetNode(), seconds > 0);
}

// BindButtons works on the pointers FindWidgets has filled in, so that order must stay. Events
// come after both, so a handler finds its widgets in place.
void MainUI::OnCreate() {
  instance_ = this;
  CheckObjDic(GetNode());
  FindWidgets();
  BindButtons();
  SubscribeEvents();
  // The shop and the weaponry make a row for every gun on their first opening: their
  // layouts are read now, with the board, so the tap does not wait for the files too.
  ui::UIManager::Instance().Preload<ShopUI>();
  ui::UIManager::Instance().Preload<WeapUI>();
}

void MainUI::OnDestroy() {
  // Another MainUI may have registered itself since; only the screen that still holds the place
  // clears it.
  if (instance_.Get() == this) instance_ = nullptr;
}

void MainUI::FindWidgets() {
  using platform::widgets::Button;
  using platform::widgets::Image;
  using platform::widgets::Text;
  // Cells count from 1 in the layout and the board data but from 0 in eleItems, hence i - 1.
  for (int i = 1; i <= CellCount; ++i) {
    ElementItem* cell = RequireChildElement<ElementItem>(CellName(i));
    eleItems[i - 1] = cell;
    if (cell && cell->selecetIcon) cell->selecetIcon->SetEnabled(false);
  }
  DragIcon = RequireChildElement<Image>("DragIcon");
  CloneBtn = RequireChildElement<Button>("CloneBtn");
  GoldNumT = RequireChildElement<Text>("GoldNumT");
  GoldSpeedT = RequireChildElement<Text>("GoldSpeedT");
  DiamonNumT = RequireChildElement<Text>("DiamonNumT");
  EnergyNumT = RequireChildElement<Text>("EnergyNumT");
  ShopBtn = RequireChildElement<Button>("ShopBtn");
  CloneIcon = RequireChildElement<Image>("CloneIcon");
  CloneLvl = RequireChildElement<Text>("CloneLvl");
  CloneGoldT = RequireChildElement<Text>("CloneGoldT");
  BoxDrop = GetChildNode("BoxDrop");
  // One node carries both the motion and the button of the falling box, so the same name is looked
  // up twice.
  BoxDropIconTP = RequireChildElement<platform::TweenPosition>("BoxDropIcon");
  BoxDropIconBtn = RequireChildElement<Button>("BoxDropIcon");
  StartBtn = RequireChildElement<Button>("StartBtn");
  ChangeWeapBtn = RequireChildElement<Button>("ChangeWeapBtn");
  DeleteBtn = RequireChildElement<Button>("DeleteBtn");
  SettingBtn = RequireChildElement<Button>("SettingBtn");
  GunIconBtn = RequireChildElement<Button>("GunIconBtn");
  IncomeBtn = RequireChildElement<Button>("IncomeBtn");
  EnergyBtn = RequireChildElement<Button>("EnergyBtn");
  TaskBtn = RequireChildElement<Button>("TaskBtn");
  TaskComplete = GetChildNode("TaskComplete");
  TaskUnComplete = GetChildNode("TaskUnComplete");
  TaskRewardIcon = RequireChildElement<Image>("TaskRewardIcon");
  TaskRewardNumT = RequireChildElement<Text>("TaskRewardNumT");
  TaskDesc = RequireChildElement<Text>("TaskDesc");
  BoxBtn = RequireChildElement<Button>("BoxBtn");
  AutoMergeBtn = RequireChildElement<Button>("AutoMergeBtn");
  twnSetting = RequireChildElement<platform::TweenScale>("Setting");
  btnMusic = RequireChildElement<Button>("btnMusic");
  btnVibrate = RequireChildElement<Button>("btnVibrate");
  RateBtn = RequireChildElement<Button>("RateBtn");
  lblGameLevel = RequireChildElement<Text>("GameLevel");
  lblIncomeTime = RequireChildElement<Text>("lblIncomeTime");
  lblAutoMergeTime = RequireChildElement<Text>("lblAutoMergeTime");
  GunIconTop = GetChildNode("GunIconTop");
  GunIconBottom = GetChildNode("GunIconBottom");
  GunIconGroup = GetChildNode("GunIconGroup");
  btnTurntable = RequireChildElement<Button>("btnTurntable");
}

// CloneBtn alone passes false as the last argument; its handler plays a sound of its own in each
// of its branches.
void MainUI::BindButtons() {
  SetBtnFunc(
      CloneBtn, [this] { OnClickCloneBtn(); }, false);
  SetBtnFunc(
      ShopBtn, [this] { OnClickShopBtn(); }, true);
  SetBtnFunc(
      BoxDropIconBtn, [this] { OnClickDropingBox(); }, true);
  SetBtnFunc(
      StartBtn, [this] { OnClickStartBtn(); }, true);
  SetBtnFunc(
      ChangeWeapBtn, [this] { OnClickChangeWeapBtn(); }, true);
  SetBtnFunc(
      SettingBtn, [this] { OnClickSettingBtn(); }, true);
  SetBtnFunc(
      GunIconBtn, [this] { OnClickGunIconBtn(); }, true);
  SetBtnFunc(
      IncomeBtn, [this] { OnClickIncomeBtn(); }, true);
  SetBtnFunc(
      EnergyBtn, [this] { OnClickEnergyBtn(); }, true);
  SetBtnFunc(
      TaskBtn, [this] { OnClickTaskBtn(); }, true);
  SetBtnFunc(
      BoxBtn, [this] { OnClickBoxBtn(); }, true);
  SetBtnFunc(
      AutoMergeBtn, [this] { OnClickAutoMergeBtn(); }, true);
  SetBtnFunc(
      btnMusic, [this] { OnClickSoundBtn(); }, true);
  SetBtnFunc(
      btnVibrate, [this] { OnClickVibrateBtn(); }, true);
  SetBtnFunc(
      RateBtn, [this] { OnClickRateBtn(); }, true);
  SetBtnFunc(
      btnTurntable, [this] { OnBtnTurntableClick(); }, true);
}

// Handlers that refresh from the modules ignore the event's data, so OnOpen can call them directly
// with {}. OnSelcetGun, OnMergeMaxLevel and the two time handlers read an int from it and cannot
// be called that way; OnOpen uses ShowGunIcon and ShowTimeLabel instead.
void MainUI::SubscribeEvents() {
  Events().Add(EventNames::OnChangeGold, this, &MainUI::OnChangeGold);
  Events().Add(EventNames::OnChangeSecGold, this, &MainUI::OnChangeSecGold);
  Events().Add(EventNames::OnChangeDragState, this, &MainUI::OnChangeDragState);
  Events().Add(EventNames::OnDragElement, this, &MainUI::OnDragElement);
  Events().Add(EventNames::OnInitDragIconPos, this, &MainUI::OnInitDragIconPos);
  Events().Add(EventNames::OnMergeMaxLevel, this, &MainUI::OnMergeMaxLevel);
  Events().Add(EventNames::OnRefreshEnergy, this, &MainUI::OnRefreshEnergy);
  Events().Add(EventNames::OnCompleteTask, this, &MainUI::OnCompleteTask);
  Events().Add(EventNames::OnGetGunBox, this, &MainUI::OnGetGunBox);
  Events().Add(EventNames::OnSelcetGun, this, &MainUI::OnSelcetGun);
  Events().Add(EventNames::OnChangeDiamon, this, &MainUI::OnChangeDiamon);
  Events().Add(EventNames::OnUnlockAutoMerge, this, &MainUI::OnUnlockAutoMerge);
  Events().Add(EventNames::OnRefreshAutoMergeTime, this, &MainUI::OnRefreshAutoMergeTime);
  Events().Add(EventNames::OnRefreshIncomeTime, this, &MainUI::OnRefreshIncomeTime);
}

void MainUI::OnOpen() {
  GameManager& game = GameManager::Instance();
  economy::MergeLevelDataModule& board = Board();
  GetNode().SetLocalPosition({0, 0, 300});
  if (DragIcon) DragIcon->SetEnabled(false);
  for (int i = 1; i <= CellCount; ++i) {
    ElementItem* cell = Cell(i);
    if (!cell) continue;
    // Each opening starts from the stored grid. A merge or box drop that was under way when the
    // board last closed must not leave its flag behind, as IsCanMerge would then go on refusing
    // the cell.
    cell->index = i;
    if (cell->icon) cell->icon->SetEnabled(false);
    SetNodeActive(cell->lvlTip, false);
    cell->isAutoMerging = false;
    cell->isDropping = false;
    RefreshElement(i, board.GetElementLevelGrid(i), false, true);
  }
  if (GunIconTop && GunIconBottom && GunIconGroup) {
    // The anchors are laid out by the layout pass; run it now so the first open sees them.
    platform::Engine::Current().Service<platform::widgets::UiLayout>().Rebuild();
    // Midpoint of the two anchors: heights of 100 and 40 put the group at 70.
    GunIconGroup->SetPosition((GunIconTop->Position() + GunIconBottom->Position()) * 0.5f);
  }
  dropBoxEmptyIndex = nullptr;
  isCanClickDropingBox = false;
  OnChangeGold({});
  OnChangeSecGold({});
  OnChangeDiamon({});
  OnRefreshEnergy({});
  CheckCloneBtn();
  SetNodeActive(BoxDrop, false);
  StartTimerDropGun();
  CheckTask();
  ShowGunIcon(board.curUseGunLevel());
  ShowTimeLabel(lblAutoMergeTime, game.AutoMergeTime());
  ShowTimeLabel(lblIncomeTime, board.doubleIncomeTime());
  // A loop left from an earlier opening is stopped first, or two would run side by side.
  if (gunBoxLoop_ != 0) StopRoutine(gunBoxLoop_);
  gunBoxLoop_ = StartRoutine(HandleGunBox(), "HandleGunBox");
  economy::GuideHooks& guide = game.Guide();
  // At most one step is shown, step 0 before step 1, and both point at the buy button.
  if (guide.IsGuide(0)) {
    guide.ShowGuide(0, CloneBtn ? &CloneBtn->GetNode() : nullptr);
  } else if (guide.IsGuide(1)) {
    guide.ShowGuide(1, CloneBtn ? &CloneBtn->GetNode() : nullptr);
  }
  SetText(
      lblGameLevel,
      Join({"MISSION.",
            std::to_string(core::DataManager::Instance().GetDataModule<economy::LevelDataModule>().GetNowLevel())}));
  // Cleared before CheckAutoCheckMerge, so that the check starts with no popup or merge counted as
  // running.
  isDuringShowMergeMaxGun_ = false;
  isAutoMerging = false;
  CheckAutoCheckMerge();
}

// --- header

void MainUI::OnChangeGold(const core::EventData&) {
  SetText(GoldNumT, core::CustomTools::FromatString(GameManager::Instance().GetItemNum(core::ItemType::gold, 0)));
  // Gold decides both what can be paid and which level is offered, so the buy button is worked out
  // again along with the label.
  CheckCloneBtn();
}

void MainUI::OnChangeSecGold(const core::EventData&) {
  economy::MergeLevelDataModule& board = Board();
  // The rate shown includes the income multiplier: 50 a second with a factor of 2 is shown as 100.
  SetText(GoldSpeedT, Join({"+", core::CustomTools::FromatString(board.secGold() * board.DoubleIncomeTNum()), "/s"}));
}

void MainUI::OnChangeDiamon(const core::EventData&) {
  SetText(DiamonNumT, core::CustomTools::FromatString(GameManager::Instance().GetItemNum(core::ItemType::diamon, 0)));
}

void MainUI::OnRefreshEnergy(const core::EventData&) {
  // The cast drops a fraction, so 4.9 energy reads as 4 and the label does not promise more than
  // the player has.
  const int energy = static_cast<int>(GameManager::Instance().GetItemNum(core::ItemType::Energy, 0));
  SetText(EnergyNumT, Join({std::to_string(energy), "/", std::to_string(core::DataConfig::MaxEnergyNum)}));
}

void MainUI::OnCompleteTask(const core::EventData&) { CheckTask(); }

void MainUI::OnSelcetGun(const core::EventData& data) { ShowGunIcon(data.As<int>()); }

void MainUI::OnUnlockAutoMerge(const core::EventData&) { CheckAutoCheckMerge(); }

void MainUI::OnRefreshAutoMergeTime(const core::EventData& data) { ShowTimeLabel(lblAutoMergeTime, data.As<int>()); }

void MainUI::OnRefreshIncomeTime(const core::EventData& data) { ShowTimeLabel(lblIncomeTime, data.As<int>()); }

void MainUI::ShowGunIcon(int lvl) {
  if (platform::widgets::Image* image = ImageOf(GunIconBtn)) image->sprite = GameManager::GetElementIcon(lvl, false);
}

// --- buy button

void MainUI::CheckCloneBtn() {
  // Chooses the level to offer from maxCloneLevel and the gold at hand, then shows its price,
  // picture and colour. It has to run again after anything that moves gold, a price or that
  // maximum, because showCloneLevel is what the next tap buys.
  economy::ShopDataModule& shop = Shop();
  const double gold = GameManager::Instance().GetItemNum(core::ItemType::gold, 0);
  showCloneLevel = economy::ChooseCloneLevel(shop, Board().maxCloneLevel(), gold);
  const double price = shop.GetBuyElementCost(showCloneLevel);
  if (platform::widgets::Image* image = ImageOf(CloneBtn))
    image->color = price <= gold ? CloneAffordable : CloneTooDear;
  SetText(CloneLvl, Join({"LV.", std::to_string(showCloneLevel)}));
  // Hands over the sprite string to be written in place, since this runs on every gold event.
  if (CloneIcon) GameManager::WriteElementIcon(showCloneLevel, false, CloneIcon->sprite);
  SetText(CloneGoldT, core::CustomTools::FromatString(price));
}

void MainUI::OnClickCloneBtn() {
  GameManager& game = GameManager::Instance();
  const int index = Board().GetEmptyGirdIndex();
  // Paying raises the gold event, which chooses the offer again: keep the level shown.
  const int lvl = showCloneLevel;
  const double price = Shop().GetBuyElementCost(lvl);
  // A full board is reported before a lack of gold, so a player with both problems hears about the
  // room first.
  if (index == 0) {
    ui::UIManager::ShowNoPosition();
    PlaySound(core::SoundManager::Sound::Click);
  } else if (price > game.GetItemNum(core::ItemType::gold, 0)) {
    ui::UIManager::ShowNeedMoeny();
    PlaySound(core::SoundManager::Sound::Click);
  } else {
    // The order is pay, place, offer again. With 120 gold and a price of 100, 20 are left, and the
    // offer may switch to another level at once; the saved lvl is still the gun that gets placed.
    game.Cost(core::ItemType::gold, -price, true);
    CloneIndex(index, lvl);
    // The gold event above chose the offer before this purchase raised its price.
    CheckCloneBtn();
    PlaySound(core::SoundManager::Sound::CloneGun);
  }
  // Runs after refused taps too, so the guide closes whatever the tap led to.
  AfterCloneTap();
}

// Closes the step that was showing and opens the one now due: the buy button again for step 1, or
// the drag from cell 1 onto cell 2 for step 2.
void MainUI::AfterCloneTap() {
  economy::GuideHooks& guide = GameManager::Instance().Guide();
  guide.CloseGuide();
  if (guide.IsGuide(1)) {
    guide.ShowGuide(1, CloneBtn ? &CloneBtn->GetNode() : nullptr);
  } else if (guide.IsGuide(2)) {
    ElementItem* from = Cell(1);
    ElementItem* to = Cell(2);
    guide.ShowGuideDrag(2, from && from->bg ? &from->bg->GetNode() : nullptr,
                        to && to->bg ? &to->bg->GetNode() : nullptr);
  }
}

// The index must be a free cell, which the callers look up first. The grid is written before the
// cell is redrawn, and the auto-merge check comes last so that it meets the new gun.
void MainUI::CloneIndex(int index, int lvl) {
  Board().CloneElement(index, lvl);
  RefreshElement(index, lvl, true, false);
  CheckAutoCheckMerge();
}

void MainUI::OnMergeMaxLevel(const core::EventData& data) {
  const int lvl = data.As<int>();
  CheckCloneBtn();
  if (auto* popup = ui::UIManager::Instance().Open<MergeNewMaxGunUI>()) {
    // The popup gets the merged level and the new one: for 7 these are 6 and 7. The auto-merge
    // check waits in the callback, so merging does not go on behind the popup.
    popup->Merge(lvl - 1, lvl, [this] {
      CheckAutoCheckMerge();
      GameManager::Instance().Guide().CloseGuide();
    });
  }
  // The new best gun becomes the one in use without the player choosing it, and the gun button's
  // icon follows. This does not wait for the popup.
  Board().SetCurUseLevel(lvl);
  ShowGunIcon(lvl);
  economy::QuestLog::Instance().LogQuest(lvl, economy::QuestStatus::FINISH, economy::QuestType::SUB, GunLevelQuest, "");
}

// --- the other buttons

void MainUI::OnClickShopBtn() { ui::UIManager::Instance().Open<ShopUI>(); }

void MainUI::OnClickStartBtn() {
  GameManager& game = GameManager::Instance();
  // Closed first, so that no guide step is left open when the battle begins.
  game.Guide().CloseGuide();
  game.StartBattle(true);
}

void MainUI::OnClickChangeWeapBtn() { ui::UIManager::Instance().Open<WeapUI>(); }
void MainUI::OnClickGunIconBtn() { ui::UIManager::Instance().Open<WeapUI>(); }
void MainUI::OnClickIncomeBtn() { ui::UIManager::Instance().Open<DoubleIncomeUI>(); }
void MainUI::OnClickEnergyBtn() { ui::UIManager::Instance().Open<AddEnergyUI>(); }
void MainUI::OnClickBoxBtn() { ui::UIManager::Instance().Open<GetBoxUI>(); }
void MainUI::OnClickAutoMergeBtn() { ui::UIManager::Instance().Open<GetAutoMergeUI>(); }
void MainUI::OnBtnTurntableClick() { ui::UIManager::Instance().Open<TurntableUI>(); }

// --- task panel

void MainUI::CheckTask() {
  economy::TaskDataModule& tasks = Tasks();
  // An id of 0 means that no task is finished: the panel then describes the task in progress,
  // otherwise it shows the reward waiting to be collected.
  const int id = tasks.GetCompleteTask();
  SetNodeActive(TaskComplete, id != 0);
  SetNodeActive(TaskUnComplete, id == 0);
  if (id != 0) {
    auto reward = tasks.GetTaskRewardInfo(id);
    if (TaskRewardIcon)
      TaskRewardIcon->sprite = reward ? economy::TaskDataModule::GetTaskIcon(reward->rewardType).value_or("") : "";
    SetText(TaskRewardNumT, reward ? core::CustomTools::FromatString_Int(reward->rewardNum) : "");
  } else if (const config::Task_Item* task = tasks.GetTaskItem(tasks.showTaskID())) {
    SetText(TaskDesc, economy::TaskDataModule::GetTaskDesc(task->type(), task->limit()));
  }
}

void MainUI::OnClickTaskBtn() {
  economy::TaskDataModule& tasks = Tasks();
  // Looks the finished task up again instead of relying on what the panel shows, so a tap with
  // none finished does nothing. CheckTask afterwards moves the panel on.
  const int id = tasks.GetCompleteTask();
  if (id == 0) return;
  tasks.CollectTaskReward(id);
  CheckTask();
}

// --- settings panel

void MainUI::OnClickSettingBtn() {
  if (!twnSetting) return;
  isOpenSetting = !isOpenSetting;
  if (isOpenSetting) {
    // Brought up to date while the panel is still hidden, so it does not open with old switches.
    CheckSettingGroup();
    twnSetting->GetNode().SetActive(true);
    twnSetting->PlayForward();
    // Matters when the panel is reopened during a close: the hide action of that unfinished close
    // would otherwise fire at the end of the opening and switch the panel off.
    twnSetting->ClearOnFinished();
  } else {
    // The panel is hidden only when the reverse motion has ended, and the action removes itself so
    // that it runs once. It is added before PlayReverse, to be in place however short the motion
    // is.
    twnSetting->AddOnFinished([this] {
      twnSetting->ClearOnFinished();
      twnSetting->GetNode().SetActive(false);
    });
    twnSetting->PlayReverse();
  }
}

void MainUI::CheckSettingGroup() {
  core::SoundManager* sound = core::SoundManager::Instance();
  // Without a sound manager both switches read as on. The sound state is a number, with 1 for on,
  // while vibration is a bool.
  const bool soundOn = sound ? sound->GetSoundState() == 1 : true;
  const bool vibrateOn = sound ? sound->GetVibrateState() : true;
  auto showPair = [](platform::widgets::Button* btn, bool first) {
    if (!btn || btn->GetNode().ChildCount() < 2) return;
    // Child 0 is the look for on and child 1 the look for off. A button with fewer than two
    // children is left as it is.
    SetNodeActive(btn->GetNode().Child(0), first);
    SetNodeActive(btn->GetNode().Child(1), !first);
  };
  showPair(btnMusic, soundOn);
  showPair(btnVibrate, vibrateOn);
}

void MainUI::OnClickSoundBtn() {
  if (core::SoundManager* sound = core::SoundManager::Instance())
    sound->SetSoundState(sound->GetSoundState() != 1 ? 1 : 0);
  CheckSettingGroup();
}

void MainUI::OnClickVibrateBtn() {
  if (core::SoundManager* sound = core::SoundManager::Instance()) sound->SetVibrateState(!sound->GetVibrateState());
  CheckSettingGroup();
}

void MainUI::OnClickRateBtn() {
  // The settings panel folds away so the rating panel is what the player sees.
  if (isOpenSetting) OnClickSettingBtn();
  // openRatePanel may be unset; the tap then does no more than fold the settings away.
  if (openRatePanel) openRatePanel();
}

}  // namespace screens
