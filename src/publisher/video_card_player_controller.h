#pragma once
// One video card of a page of cards (VideoCanvasController): each Play counts down the SDK's
// interval first, so after a play the next PlayerIntervalTimes calls are skipped.
#include <string>

#include "publisher/video_card.h"

namespace publisher {

class VideoCardPlayerController final : public VideoCard {
 public:
  void Play(int page);
  void StopPlay();

  int LeftIntervalTimes() const { return _leftIntervalTimes; }

 protected:
  Turns& Turn() override;
  std::optional<std::string_view> PageName() const override { return _page; }

 private:
  std::string _page;
  int _leftIntervalTimes = 0;
};

}  // namespace publisher
