/*
 * Fills a gun card's labels from one config row and slides its stat bars to that row's values.
 * Find must run first, because Show and Update write through the handles it stores, and Update has
 * to be called each frame for the slide to move.
 */
#include "screens/gun_card.h"

#include <string>

#include "config/beans.h"
#include "platform/node.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/screen_widgets.h"

namespace screens {

namespace {
template <class T>
T* Below(platform::Node& root, const std::string& name) {
  platform::Node* node = root.FindInDescendants(name);
  return node ? node->GetComponent<T>() : nullptr;
}
}  // namespace

void GunCard::Find(platform::Node& root) {
  using platform::widgets::Text;
  WeapName = Below<Text>(root, "WeapName");
  WeapID = Below<Text>(root, "WeapID");
  IntroduceText = Below<Text>(root, "IntroduceText");
  lblGunLevel = Below<Text>(root, "lblGunLevel");
  for (int i = 0; i < GunStatBars::Count; ++i) {
    gunInfos[i] = Below<Text>(root, "InfoNum" + std::to_string(i + 1));
    gunSliders[i] = Below<platform::widgets::Slider>(root, "Slider" + std::to_string(i + 1));
  }
}

void GunCard::Show(const config::Shop_Gun& row, const Divisors& divisors) {
  SetLabel(WeapName.Get(), row.nameIndex());
  SetLabel(WeapID.Get(), std::to_string(row.ID()));
  SetLabel(lblGunLevel.Get(), "LV." + std::to_string(row.ID()));
  SetLabel(IntroduceText.Get(), row.describe());
  SetLabel(gunInfos[0].Get(), std::to_string(row.clip()));
  SetLabel(gunInfos[1].Get(), ShortDecimal(row.atk()));
  SetLabel(gunInfos[2].Get(), ShortDecimal(row.bulletSpeed()));
  // Dividing by a float keeps the fraction: a clip of 30 with a divisor of 60 gives 0.5.
  bars.SetIndexValue(
      {static_cast<float>(row.clip()) / divisors[0], row.atk() / divisors[1], row.bulletSpeed() / divisors[2]});
  WriteBars();
}

void GunCard::Update(float dt) {
  if (!bars.IsPlaying()) return;
  bars.Advance(dt);
  // Written even when Advance has just ended the slide: that last write puts the bars on their
  // targets.
  WriteBars();
}

void GunCard::WriteBars() {
  for (int i = 0; i < GunStatBars::Count; ++i)
    if (platform::widgets::Slider* bar = gunSliders[i].Get()) bar->SetValueWithoutNotify(bars.Value(i));
}

}  // namespace screens
