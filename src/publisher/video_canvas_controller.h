#pragma once
// The pages of video cards of one scene. The panel (child "Panel") waits off screen; its
// cards are the frames already in it (each with a VideoFrameConfig naming its page) and the
// cards the cloud attribute "JHrhRSq" lays out (a JSON array of Config) from the card
// template. PlayVideo(page) brings the panel on screen and plays that page's cards;
// StopPlay() sends it away again.
#include <map>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "publisher/video_card_player_controller.h"

namespace publisher {

// A card frame's own page; its rectangle is its node's.
class VideoFrameConfig final : public platform::Component {
 public:
  int page = 0;
  void Deserialize(const nlohmann::json& fields) override;
};

class VideoCanvasController final : public platform::Component {
 public:
  static constexpr const char* LayoutKey = "JHrhRSq";
  static constexpr const char* CardTemplate = "Prefabs/UI/Templates/VideoCard";
  static constexpr float WaitingY = 5000, StoppedY = 10000;
  // A card's size in the template: a config's size scales it.
  static constexpr float TemplateSize = 450;

  struct Config {
    int page = 0;
    struct {
      float width = 0, height = 0;
    } size;
    struct {
      float x = 0, y = 0;
    } position;
  };

  void PlayVideo(int page);
  void StopPlay();

  std::size_t CardCount(int page) const;
  const VideoCardPlayerController* Card(int page, std::size_t i) const;
  // -1 when no page plays.
  int PlayingPage() const { return playingPage_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void MovePanel(float y, bool resetX);
  void Register(int page, VideoCardPlayerController* card);

  platform::Handle<platform::Node> panel_;
  std::map<int, std::vector<platform::Handle<VideoCardPlayerController>>> cards_;
  int playingPage_ = -1;
};

}  // namespace publisher
