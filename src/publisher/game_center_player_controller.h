#pragma once
// The single video card of a screen (GameCenter.Video.PlayerController): Play refreshes the
// card feed first; the interval is shared by every single card and starts at 1; a video
// prepared ahead plays at once, and StopPlay prepares the next one ahead.
#include "publisher/video_card.h"

namespace publisher::gamecenter::video {

class PlayerController final : public VideoCard {
 public:
  static constexpr const char* TypeName = "GameCenter.Video.PlayerController";

  void Play();
  void StopPlay();

  static int LeftIntervalTimes();

 protected:
  Turns& Turn() override;
  std::optional<std::string_view> PageName() const override { return std::nullopt; }
};

}  // namespace publisher::gamecenter::video
