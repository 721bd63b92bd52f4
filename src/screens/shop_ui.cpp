/*
 * Binds the shop's widgets once, then on each opening writes both balances and brings the gun rows
 * in line with the gun table. A hidden template row is cloned whenever the table has more guns
 * than there are rows, and surplus rows are hidden rather than destroyed. While the screen is
 * active, currency events rewrite the labels; the handlers ignore the event's data and read the
 * balance from GameManager, so opening can call them with empty data.
 */
#include "screens/shop_ui.h"

#include <string>

#include "core/custom_tools.h"
#include "core/data_manager.h"
#include "core/event_manager.h"
#include "core/event_names.h"
#include "economy/game_manager.h"
#include "economy/shop_data_module.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/ui/text.h"
#include "screens/gun_item.h"
#include "screens/screen_widgets.h"
#include "ui/ui_manager.h"

namespace screens {

using core::EVENT;
using core::EventManager;
using core::EventNames;

void ShopUI::OnCreate() {
  CheckObjDic(GetNode());
  CloseBtn = RequireChildElement<platform::widgets::Button>("CloseBtn");
  GoldNumT = RequireChildElement<platform::widgets::Text>("GoldNumT");
  DiamonNumT = RequireChildElement<platform::widgets::Text>("DiamonNumT");
  gunItem = RequireChildElement<GunItem>("GunItem");
  // The template stays hidden and is not in gunList; it serves only as the source of clones.
  SetNodeActive(gunItem, false);
  SetBtnFunc(
      CloseBtn, [this] { OnCloseBtn(); }, true);
}

void ShopUI::OnActive() {
  EventManager::Add(EventNames::OnChangeGold, EVENT(this, &ShopUI::OnChangeGold));
  EventManager::Add(EventNames::OnChangeDiamon, EVENT(this, &ShopUI::OnChangeDiamon));
}

void ShopUI::OnDisActive() {
  // Each Remove names the same object and method as its Add in OnActive; keep the two lists
  // paired.
  EventManager::Remove(EventNames::OnChangeGold, EVENT(this, &ShopUI::OnChangeGold));
  EventManager::Remove(EventNames::OnChangeDiamon, EVENT(this, &ShopUI::OnChangeDiamon));
}

void ShopUI::OnOpen() {
  SetLabel(DiamonNumT, "0");
  OnChangeDiamon({});
  OnChangeGold({});
  RefreshMenu();
}

void ShopUI::OnChangeGold(const core::EventData&) {
  SetLabel(GoldNumT,
           core::CustomTools::FromatString(economy::GameManager::Instance().GetItemNum(core::ItemType::gold, 0)));
}

void ShopUI::OnChangeDiamon(const core::EventData&) {
  SetLabel(DiamonNumT,
           core::CustomTools::FromatString(economy::GameManager::Instance().GetItemNum(core::ItemType::diamon, 0)));
}

void ShopUI::RefreshMenu() {
  const auto& guns = core::DataManager::Instance().GetDataModule<economy::ShopDataModule>().GetAllGuns();
  // Only rows past the table's end are hidden: a row shown again is never hidden in
  // between, which would unsubscribe and subscribe it again for nothing.
  for (std::size_t i = guns.size(); i < gunList.size(); ++i) SetNodeActive(gunList[i], false);
  if (!gunItem) return;
  platform::Node& templ = gunItem->GetNode();
  for (std::size_t i = 0; i < guns.size(); ++i) {
    // Index and size meet only when a row is lacking: with 8 rows and 10 guns, i = 8 and i = 9
    // each add one.
    if (i == gunList.size()) {
      platform::Node* copy = platform::Engine::Current().GetPrefabs().Clone(templ, templ.Parent());
      GunItem* row = copy ? copy->GetComponent<GunItem>() : nullptr;
      // Without a new row gunList[i] below would be out of range, so the refresh ends here.
      if (!row) return;
      copy->SetLocalPosition({0, 0, 0});
      copy->SetLocalScale({1, 1, 1});
      copy->SetName(templ.Name() + " (" + std::to_string(i + 1) + ")");  // "GunItem (9)": a script can name a row
      gunList.push_back(row);
    }
    gunList[i]->SetGunState(guns[i]);
    SetNodeActive(gunList[i], true);
  }
}

void ShopUI::OnCloseBtn() { ui::UIManager::Instance().Close<ShopUI>(); }

}  // namespace screens
