#pragma once
// The one way a meta screen offers a rewarded video: the request is reported under the
// offer's trigger; with a video ready it shows, and `onReward` runs once the video was
// watched to the end (never on a close); with none ready a load is asked for and "No videos
// this time" shows. Returns whether a video is showing.
#include <functional>

namespace screens {

enum class VideoTrigger {
  DoubleIncome = 1,
  AddEnergy = 2,
  AutoMerge = 3,
  GetGold = 4,
  GetBox = 5,
  Shop = 6,
  Offline = 8,
  MergeUpgrade = 10,
  Turntable = 11,
};

bool OfferVideo(VideoTrigger trigger, std::function<void()> onReward);

// The analytics purchase of a gun bought with diamonds: "DiamondGun" + level, one, price.
void LogDiamondGun(int lvl, double price);

}  // namespace screens
