#pragma once
// The native video slot: a picture (node "Picture", hidden until a video plays) holding the
// video ("Picture/Video", a raw image) and the promoted app's title ("Picture/Title"); a tap
// on the picture opens the app's store page. Plays the native feed's cached videos in turn,
// skipping IntervalNumber chances after each show.
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "publisher/video_cloud_attribute_message.h"

namespace platform {
class RenderTexture;
class VideoPlayer;
namespace widgets {
class Button;
class RawImage;
class Text;
}  // namespace widgets
}  // namespace platform

namespace publisher {

class NativeVideoController final : public platform::Component {
 public:
  static constexpr int TextureSize = 256;

  // Logs the chance; true when this page may show a video now (the next one is picked).
  bool ShouldShowNativeVideoPage(int page);
  void Play();
  void StopPlay();
  void OnClick();

  // The slot last woken that still exists (the merge screen's), for the driver's state.
  static const NativeVideoController* Current();

  int FromLastShowCount() const { return fromLastShowCount; }
  bool Showing() const;
  const platform::VideoPlayer* Player() const { return player_.Get(); }
  const std::optional<VideoCloudAttributeMessage::VideoInfo>& Info() const { return info_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  void OnPrepared();

  int fromLastShowCount = 1;
  bool bound_ = false;
  std::optional<VideoCloudAttributeMessage::VideoInfo> info_;
  std::string package_, link_, title_;
  platform::Handle<platform::Node> picture_;
  platform::Handle<platform::widgets::Button> button_;
  platform::Handle<platform::widgets::Text> titleText_;
  platform::Handle<platform::VideoPlayer> player_;
};

// Puts the native slot on a screen: each time the node shows, the page's chance is asked
// and a video plays; when it hides, the video stops.
class NativeVideoSlot final : public platform::Component {
 public:
  int page = 0;
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace publisher
