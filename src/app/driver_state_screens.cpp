/*
 * Adds the figures of the wheel, shop, weaponry and popup screens to the state object.
 * CollectMetaScreens sets each key to null and replaces it only if Shown finds that screen active.
 * Result walks the open screens by name and describes the first one that pays something out.
 */
#include "app/driver_state_screens.h"

#include <string_view>

#include "battle/battle_end_ui.h"
#include "economy/gun_state.h"
#include "platform/ui/text.h"
#include "screens/gun_item.h"
#include "screens/offer_popups.h"
#include "screens/offline_ui.h"
#include "screens/reward_ui.h"
#include "screens/shop_ui.h"
#include "screens/turntable_ui.h"
#include "screens/weap_ui.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

// Gives the screen only while its node is active. One that was never opened and one that is hidden
// both yield null, so callers need a single test.
template <class T>
const T* Shown() {
  const T* screen = ui::UIManager::Instance().GetUI<T>();
  return screen && screen->GetNode().ActiveInHierarchy() ? screen : nullptr;
}

std::string_view GunStateName(economy::GunState state) {
  switch (state) {
    case economy::GunState::Gold: return "Gold";
    case economy::GunState::Video: return "Video";
    case economy::GunState::Diamon: return "Diamon";
    case economy::GunState::Lock: return "Lock";
  }
  return "?";
}

// A price label without text becomes null, so a script can tell it from a shown price.
nlohmann::json TextOrNull(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); }

// The popup on top wins when several reward popups show.
nlohmann::json Result() {
  // Each branch returns at once, and names not handled here are passed over. Every result has
  // screen, gold and diamonds, so a script can read those without knowing which popup it is.
  for (const std::string& name : ui::UIManager::Instance().OpenScreenNames()) {
    if (name == "RewardUI") {
      const auto* popup = Shown<screens::RewardUI>();
      // The amount is repeated under its currency: a reward of 50 diamonds gives amount 50, gold
      // 0, diamonds 50. Other item types leave both at 0.
      const bool gold = popup->Type() == core::ItemType::gold;
      const bool diamonds = popup->Type() == core::ItemType::diamon;
      return {{"screen", name},
              {"type", core::ItemTypeName(popup->Type())},
              {"amount", popup->Amount()},
              {"gold", gold ? popup->Amount() : 0},
              {"diamonds", diamonds ? popup->Amount() : 0}};
    }
    if (name == "BattleEndUI") {
      const auto* screen = Shown<battle::BattleEndUI>();
      return {{"screen", name},
              {"result", screen->Result()},
              {"gold", screen->Total()},
              {"diamonds", screen->DiamondValue()},
              {"adP", screen->AdP()}};
    }
    if (name == "OfflineUI") {
      const auto* popup = Shown<screens::OfflineUI>();
      return {{"screen", name}, {"gold", popup->Total()}, {"diamonds", 0}, {"adP", popup->AdP()}};
    }
    if (name == "GetGoldUI")
      return {{"screen", name}, {"gold", Shown<screens::GetGoldUI>()->RewardNum()}, {"diamonds", 0}};
  }
  return nullptr;
}

}  // namespace

void CollectMetaScreens(nlohmann::json& s) {
  s["offlineGold"] = nullptr;
  if (const auto* offline = Shown<screens::OfflineUI>()) s["offlineGold"] = offline->Total();
  s["result"] = Result();

  s["wheel"] = nullptr;
  if (const auto* wheel = Shown<screens::TurntableUI>()) {
    nlohmann::json texts = nlohmann::json::array();
    // An item without a label still adds an entry, so index n in texts stays item n of the wheel.
    for (const auto& item : wheel->Items()) texts.push_back(item.lblInfo ? item.lblInfo->text : "");
    s["wheel"] = {{"isRotate", wheel->IsRotate()},
                  {"rewardId", wheel->RewardId()},
                  {"texts", std::move(texts)},
                  {"angle", wheel->Angle()}};
  }

  s["shop"] = nullptr;
  if (const auto* shop = Shown<screens::ShopUI>()) {
    nlohmann::json rows = nlohmann::json::array();
    for (const screens::GunItem* row : shop->Rows()) {
      // Hidden rows are skipped, so a position in this array is not a gun level. The level field
      // tells which gun a row stands for.
      if (!row->GetNode().ActiveSelf()) continue;
      rows.push_back({{"level", row->Level()},
                      {"state", GunStateName(row->State())},
                      {"goldPrice", TextOrNull(row->GoldPriceText())},
                      {"diamondPrice", TextOrNull(row->DiamondPriceText())}});
    }
    s["shop"] = std::move(rows);
  }

  s["weaponry"] = nullptr;
  if (const auto* weap = Shown<screens::WeapUI>())
    s["weaponry"] = {{"level", weap->CentredLevel()}, {"canSelect", weap->CanSelect()}};
}

}  // namespace app
