#pragma once
// One row of the gun shop: the gun's level, name and side-view icon, and exactly one of
// four buy buttons by the level's state (gold, video, diamonds, locked), its price and a
// background that darkens when the player cannot pay. A bought gun goes straight onto
// the board, into its first empty cell.
//
// Layout type "GunItem". Widget fields are paths below the row: "titleT", "nameT", "icon",
// "goldBuyBtn", "diamonBuyBtn", "videoBuyBtn", "lockBtn", "goldBuyT", "diamonBuyT".
// Sprite fields are resource paths: "buyBG", "diamonBG", "videoBG", "lockBG", "darkBG".
#include <string>

#include "core/event_data.h"
#include "economy/gun_state.h"
#include "platform/component.h"
#include "platform/object.h"

namespace config {
class Shop_Gun;
}
namespace platform::widgets {
class Button;
class Image;
class Text;
}  // namespace platform::widgets

namespace screens {

class GunItem final : public platform::Component {
 public:
  void SetGunState(const config::Shop_Gun& data);
  void CheckBtnState(bool init);
  void OnClickGoldBuyBtn();
  void OnClickDiamonBuyBtn();
  void OnClickVideoBuyBtn();
  void CloneElement(int cloneIndex);

  int Level() const;
  economy::GunState State() const { return state_; }
  // The price texts of the shown buy button; empty when that button is hidden.
  std::string GoldPriceText() const;
  std::string DiamondPriceText() const;

  void Deserialize(const nlohmann::json& fields) override;

  platform::Handle<platform::widgets::Text> titleT, nameT, goldBuyT, diamonBuyT;
  platform::Handle<platform::widgets::Image> icon;
  platform::Handle<platform::widgets::Button> goldBuyBtn, diamonBuyBtn, videoBuyBtn, lockBtn;
  std::string buyBG, diamonBG, videoBG, lockBG, darkBG;
  const config::Shop_Gun* mData = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChangeGold(const core::EventData&);
  void OnChangeBuyElementTimes(const core::EventData& data);
  platform::widgets::Button* ShownButton() const;
  void ShowGoldPrice(double price);

  economy::GunState state_ = economy::GunState::Lock;
  unsigned boundStates_ = 0;  // bit per GunState whose button has its action
  double shownGoldPrice_ = -1;
  int iconLevel_ = 0;  // the level whose picture the icon shows
  std::string paths_[9];
};

}  // namespace screens
