#pragma once
// The star row of the feedback form: its child images in order, lit up to the clicked star.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace platform::widgets {
class Image;
}

namespace publisher {

class StarsController final : public platform::Component {
 public:
  static constexpr const char* GraySprite = "Texture/star_gray";
  static constexpr const char* YellowSprite = "Texture/star_yellow";

  static StarsController* Instance();

  // Stars 0..clickIndex light up when the click is beyond the highest lit star; otherwise
  // stars clickIndex..highest go gray. The clicked star is lit either way.
  void Click(int clickIndex);
  // 0 = no star, else the number of lit stars.
  int Score() const { return _score + 1; }
  bool IsLit(int index) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Paint(int index, bool yellow);

  std::vector<platform::Handle<platform::widgets::Image>> _stars;
  const char* _grayStar = GraySprite;
  const char* _yellowStar = YellowSprite;
  int _score = -1;
};

}  // namespace publisher
