#pragma once
// What the card feed's players share: a button that opens the promoted app (clickable only
// while playing), the video content (child "Content", a raw image showing the player's
// 256 × 256 RGB565 texture), UI frames (children of "Frames", each with a "Title" text)
// shown in turn every playCountToChangeUi videos, and the pick of the next cached video.
// The pick counter and the frame turn are shared by every card of one kind.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace platform {
class VideoPlayer;
namespace widgets {
class Button;
}
}  // namespace platform

namespace publisher {

class VideoCard : public platform::Component {
 public:
  static constexpr int TextureSize = 256;
  static constexpr int playCountToChangeUi = 2;

  const platform::VideoPlayer* Player() const { return player_.Get(); }
  bool ContentShown() const;
  const std::string& Title() const { return title_; }
  const std::string& Package() const { return package_; }
  int PlayCount() const { return playCount_; }
  // The UI frame showing (-1: none).
  int CurrentFrame() const { return currentFrame_; }
  bool Clickable() const;

  void OnClick();

  // Shared by every card of one kind.
  struct Turns {
    unsigned index = 0;     // picks so far
    int changeUiCount = 0;  // videos left before the next UI frame
    int uiIndex = 0;        // the UI frame in turn
  };

 protected:
  virtual Turns& Turn() = 0;
  // The page the logs name; none for the single card.
  virtual std::optional<std::string_view> PageName() const = 0;

  void Awake() override;

  // Picks the next cached video and starts preparing it; false when none can play.
  bool PrepareVideo();
  void StopCard();
  void StartCard();
  void LogPlay();
  // The player's own state: already prepared or preparing.
  bool PlayerReady() const;
  void PlayPrepared();

  bool _isStop = true;
  int playCount_ = 0;

 private:
  void ChangeFrame();
  void OnPrepared();
  void SetAnimator(platform::Node& frame, bool enabled);

  platform::Handle<platform::widgets::Button> button_;
  platform::Handle<platform::VideoPlayer> player_;
  platform::Handle<platform::Node> content_;
  std::vector<platform::Handle<platform::Node>> uiFrames_;
  int currentFrame_ = -1;
  std::string package_, link_, title_, clickEventName_, playEventName_;
};

}  // namespace publisher
