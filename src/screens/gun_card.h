#pragma once
// The gun card the new-gun popup and the weaponry screen share: the gun's name
// ("WeapName"), level ("WeapID", "lblGunLevel" as "LV.n"), magazine, attack and bullet
// speed ("InfoNum1".."InfoNum3"), description ("IntroduceText") and three stat bars
// ("Slider1".."Slider3") that slide to the new values. Each screen scales the bars by its
// own divisors.
#include <array>

#include "platform/object.h"
#include "screens/gun_stat_bars.h"

namespace config {
class Shop_Gun;
}
namespace platform {
class Node;
namespace widgets {
class Slider;
class Text;
}  // namespace widgets
}  // namespace platform

namespace screens {

class GunCard {
 public:
  using Divisors = std::array<float, GunStatBars::Count>;

  // Looks the widgets up below `root` by node name.
  void Find(platform::Node& root);
  // Writes the row's texts and starts the bars sliding to clip, atk and bulletSpeed
  // divided by `divisors`.
  void Show(const config::Shop_Gun& row, const Divisors& divisors);
  // One frame of the bars' slide.
  void Update(float dt);

  const GunStatBars& Bars() const { return bars; }

 private:
  void WriteBars();

  platform::Handle<platform::widgets::Text> WeapName, WeapID, IntroduceText, lblGunLevel;
  std::array<platform::Handle<platform::widgets::Text>, GunStatBars::Count> gunInfos;
  std::array<platform::Handle<platform::widgets::Slider>, GunStatBars::Count> gunSliders;
  GunStatBars bars;
};

}  // namespace screens
