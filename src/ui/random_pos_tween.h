#pragma once
// A node that stays at one of its places for a while, vanishes in a puff of smoke and
// reappears at another place, for as long as it is shown. The places are local positions;
// the smoke is the pooled effect "Effect/EF_yan" at the node's world position.
// Layout fields: "isLoop", "isRandomPos", "listItem" [{"pos": [x, y, z], "YieldCloseTime": s,
// "YieldOpenTime": s}, ...].
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace ui {

struct PosItem {
  platform::Vector3 pos;
  float YieldCloseTime = 0;  // seconds shown at this place
  float YieldOpenTime = 0;   // seconds hidden before appearing here
};

class RandomPosTween final : public platform::Component {
 public:
  // Carried from the layouts: the cycle runs while the node is shown, set or not.
  bool isLoop = false;
  std::vector<PosItem> listItem;
  // Draw the next place from all of them (the same may come again); else walk the list.
  bool isRandomPos = true;
  int nowIndex = 0;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void OnEnable() override;

 private:
  platform::Routine Cycle();
  int NextIndex();
  void ShowChildren(bool show);
  void Smoke();
};

}  // namespace ui
