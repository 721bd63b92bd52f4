/*
 * Shows one gun of the shop with the buy button its state calls for, and carries out the purchase
 * when that button is tapped. The layout fields are kept as paths, Awake turns them into widgets,
 * and SetGunState then ties the row to a gun; until then mData is null and the event handlers do
 * nothing. Gold and price events repaint only the price and the button's background. Each purchase
 * looks for an empty cell before it takes payment or plays a video, and hands the bought gun to
 * MainUI.
 */
#include "screens/gun_item.h"

#include <nlohmann/json.hpp>

#include "ads/sdk_manager.h"
#include "config/beans.h"
#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "economy/shop_data_module.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/node_ref.h"
#include "platform/ui/text.h"
#include "screens/main_ui.h"
#include "screens/screen_widgets.h"
#include "ui/ui_manager.h"

namespace screens {

using core::EVENT;
using core::EventManager;
using core::EventNames;
using economy::GameManager;
using economy::GunState;

namespace {
// The position in this list is the index into paths_, and Awake uses the same numbers:
// "goldBuyBtn" is entry 3 and is looked up with paths_[3]. A name inserted in the middle would
// shift the paths behind it.
constexpr const char* WidgetFields[] = {"titleT",      "nameT",   "icon",     "goldBuyBtn", "diamonBuyBtn",
                                        "videoBuyBtn", "lockBtn", "goldBuyT", "diamonBuyT"};

economy::MergeLevelDataModule& Board() {
  return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
}
economy::ShopDataModule& Shop() { return core::DataManager::Instance().GetDataModule<economy::ShopDataModule>(); }
double Owned(core::ItemType it) { return GameManager::Instance().GetItemNum(it, 0); }
}  // namespace

// A field that is absent or not a string leaves its path or sprite name as it was.
void GunItem::Deserialize(const nlohmann::json& fields) {
  for (std::size_t i = 0; i < std::size(WidgetFields); ++i)
    if (auto it = fields.find(WidgetFields[i]); it != fields.end() && it->is_string())
      paths_[i] = it->get<std::string>();
  auto sprite = [&](const char* key, std::string& out) {
    if (auto it = fields.find(key); it != fields.end() && it->is_string()) out = it->get<std::string>();
  };
  sprite("buyBG", buyBG);
  sprite("diamonBG", diamonBG);
  sprite("videoBG", videoBG);
  sprite("lockBG", lockBG);
  sprite("darkBG", darkBG);
}

void GunItem::Awake() {
  using platform::widgets::Button;
  using platform::widgets::FindByPath;
  using platform::widgets::Image;
  using platform::widgets::Text;
  titleT = FindByPath<Text>(*this, paths_[0], "titleT");
  nameT = FindByPath<Text>(*this, paths_[1], "nameT");
  icon = FindByPath<Image>(*this, paths_[2], "icon");
  goldBuyBtn = FindByPath<Button>(*this, paths_[3], "goldBuyBtn");
  diamonBuyBtn = FindByPath<Button>(*this, paths_[4], "diamonBuyBtn");
  videoBuyBtn = FindByPath<Button>(*this, paths_[5], "videoBuyBtn");
  lockBtn = FindByPath<Button>(*this, paths_[6], "lockBtn");
  goldBuyT = FindByPath<Text>(*this, paths_[7], "goldBuyT");
  diamonBuyT = FindByPath<Text>(*this, paths_[8], "diamonBuyT");
}

// The row listens only while enabled. OnDisable removes the same pairs, so a handler added here
// needs its removal there too.
void GunItem::OnEnable() {
  EventManager::Add(EventNames::OnChangeGold, EVENT(this, &GunItem::OnChangeGold));
  EventManager::Add(EventNames::OnChangeBuyElementTimes, EVENT(this, &GunItem::OnChangeBuyElementTimes));
}

void GunItem::OnDisable() {
  EventManager::Remove(EventNames::OnChangeGold, EVENT(this, &GunItem::OnChangeGold));
  EventManager::Remove(EventNames::OnChangeBuyElementTimes, EVENT(this, &GunItem::OnChangeBuyElementTimes));
}

// 0 stands for a row that has no gun yet.
int GunItem::Level() const { return mData ? mData->ID() : 0; }

void GunItem::SetGunState(const config::Shop_Gun& data) {
  // A row shown again for the same gun redoes only what can have changed meanwhile: its
  // state, its price and whether it can be paid.
  mData = &data;
  const int lvl = data.ID();
  state_ = Board().GetGunState(lvl, true);
  SetLabel(titleT.Get(), std::to_string(lvl));
  SetLabel(nameT.Get(), data.nameIndex());
  if (platform::widgets::Image* image = icon.Get()) {
    // The picture is replaced only for another gun, but the tint is set every time, since the same
    // gun may have left the Lock state meanwhile.
    if (iconLevel_ != lvl) image->sprite = GameManager::GetElementIcon(lvl, true);
    iconLevel_ = lvl;
    image->color = state_ == GunState::Lock ? platform::Color{0, 0, 0, 1} : platform::Color::White();
  }
  SetNodeActive(goldBuyBtn.Get(), state_ == GunState::Gold);
  SetNodeActive(videoBuyBtn.Get(), state_ == GunState::Video);
  SetNodeActive(diamonBuyBtn.Get(), state_ == GunState::Diamon);
  SetNodeActive(lockBtn.Get(), state_ == GunState::Lock);
  // Each buy button is bound once: its action reads the row's gun when tapped.
  const unsigned stateBit = 1u << static_cast<unsigned>(state_);
  // The binding is remembered per state: a row going from Gold to Video and back binds two
  // buttons, and the return to Gold finds its bit set and binds nothing.
  const bool bind = (boundStates_ & stateBit) == 0;
  boundStates_ |= stateBit;
  switch (state_) {
    case GunState::Gold:
      ShowGoldPrice(Shop().GetBuyElementCost(lvl));
      if (bind)
        ui::UIManager::SetBtnFunc(
            goldBuyBtn.Get(), [this] { OnClickGoldBuyBtn(); }, true);
      break;
    case GunState::Video:
      if (bind)
        ui::UIManager::SetBtnFunc(
            videoBuyBtn.Get(), [this] { OnClickVideoBuyBtn(); }, true);
      break;
    case GunState::Diamon:
      SetLabel(diamonBuyT.Get(), core::CustomTools::FromatString(Shop().GetBuyElementCostDiamon(lvl)));
      if (bind)
        ui::UIManager::SetBtnFunc(
            diamonBuyBtn.Get(), [this] { OnClickDiamonBuyBtn(); }, true);
      break;
    case GunState::Lock: break;
  }
  // Reads mData and state_, so it has to come after both are set.
  CheckBtnState(true);
}

void GunItem::ShowGoldPrice(double price) {
  // The last price written starts at -1, so a first price of 0 is still shown, while an unchanged
  // price is not formatted again.
  if (price == shownGoldPrice_) return;
  shownGoldPrice_ = price;
  SetLabel(goldBuyT.Get(), core::CustomTools::FromatString(price));
}

platform::widgets::Button* GunItem::ShownButton() const {
  switch (state_) {
    case GunState::Gold: return goldBuyBtn.Get();
    case GunState::Video: return videoBuyBtn.Get();
    case GunState::Diamon: return diamonBuyBtn.Get();
    case GunState::Lock: return lockBtn.Get();
  }
  return nullptr;
}

void GunItem::CheckBtnState(bool) {
  if (!mData) return;
  const int lvl = mData->ID();
  const std::string* sprite = &lockBG;
  switch (state_) {
    // A price equal to the gold owned counts as payable: 500 against 500 gives buyBG, 500 against
    // 499 gives darkBG. The click handlers use the same test.
    case GunState::Gold: sprite = Shop().GetBuyElementCost(lvl) <= Owned(core::ItemType::gold) ? &buyBG : &darkBG; break;
    case GunState::Video: sprite = &videoBG; break;
    case GunState::Diamon:
      sprite = Shop().GetBuyElementCostDiamon(lvl) <= Owned(core::ItemType::diamon) ? &diamonBG : &darkBG;
      break;
    case GunState::Lock: break;
  }
  // sprite points at one of the member strings, so the text is copied only when the background
  // really changes, not on every gold event.
  if (platform::widgets::Image* bg = ImageOfButton(ShownButton()); bg && bg->sprite != *sprite) bg->sprite = *sprite;
}

void GunItem::OnChangeGold(const core::EventData&) {
  if (mData) CheckBtnState(false);
}

void GunItem::OnChangeBuyElementTimes(const core::EventData& data) {
  // The event carries a gun's level as an int; rows showing another gun ignore it, as they do a
  // payload of another type.
  if (!mData || !data.Is<int>() || data.As<int>() != mData->ID()) return;
  ShowGoldPrice(Shop().GetBuyElementCost(mData->ID()));
  CheckBtnState(false);
}

void GunItem::OnClickGoldBuyBtn() {
  const int index = Board().GetEmptyGirdIndex();
  // Index 0 means the board is full, which works because MainUI numbers its cells from 1. Testing
  // it before the payment keeps the gold of a player who has no room.
  if (index == 0) {
    ui::UIManager::ShowNoPosition();
    return;
  }
  const double price = Shop().GetBuyElementCost(Level());
  if (price <= Owned(core::ItemType::gold)) {
    // The amount goes in negative: a price of 100 is passed as -100.
    GameManager::Instance().Cost(core::ItemType::gold, -price, true);
    CloneElement(index);
  } else {
    ui::UIManager::ShowGetGold();
  }
}

void GunItem::OnClickDiamonBuyBtn() {
  const int index = Board().GetEmptyGirdIndex();
  if (index == 0) {
    ui::UIManager::ShowNoPosition();
    return;
  }
  const double price = Shop().GetBuyElementCostDiamon(Level());
  if (price <= Owned(core::ItemType::diamon)) {
    GameManager::Instance().Cost(core::ItemType::diamon, -price, true);
    CloneElement(index);
    // The level is part of the logged name, and the price reported is the one read before paying.
    ads::SDKManager::LogBuy(std::string(ads::VexPoints::DiamondGun) + std::to_string(Level()), 1, price);
  } else {
    ui::UIManager::ShowNeedMoeny();
  }
}

void GunItem::OnClickVideoBuyBtn() {
  // Checked before the request, so nobody is sent to a video with the board already full. No
  // currency is taken on this path.
  const int index = Board().GetEmptyGirdIndex();
  if (index == 0) {
    ui::UIManager::ShowNoPosition();
    return;
  }
  ads::SDKManager::RequestRewardVideo(ads::ADTrigger::Shop, [this, index] {
    // A drop may have landed in the remembered cell while the video played: the paid gun
    // takes the first free cell then.
    const int cell = Board().IsEmptyGirdIndex(index) ? index : Board().GetEmptyGirdIndex();
    if (cell == 0) {
      ui::UIManager::ShowNoPosition();
      return;
    }
    CloneElement(cell);
  });
}

// Goes through MainUI rather than the board data alone, because CloneIndex stores the gun, redraws
// the cell and then rechecks auto-merging.
void GunItem::CloneElement(int cloneIndex) {
  if (MainUI* main = MainUI::Instance()) main->CloneIndex(cloneIndex, Level());
}

std::string GunItem::GoldPriceText() const {
  platform::widgets::Button* btn = goldBuyBtn.Get();
  return btn && btn->GetNode().ActiveSelf() && goldBuyT.Get() ? goldBuyT.Get()->text : "";
}

std::string GunItem::DiamondPriceText() const {
  platform::widgets::Button* btn = diamonBuyBtn.Get();
  return btn && btn->GetNode().ActiveSelf() && diamonBuyT.Get() ? diamonBuyT.Get()->text : "";
}

}  // namespace screens
