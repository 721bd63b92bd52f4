#pragma once
// The road objects that react to the player: the ammunition box, taken by running within
// reach of it, and the finish marker, which wins the level once the player is past it
// (anywhere sideways). Both are placed by the enemy manager.
#include "battle/map_object.h"

namespace battle {

class ObsBase : public MapObject {};

class ObsBox final : public ObsBase {
 protected:
  void Update() override;
};

class ObsTarget final : public ObsBase {
 protected:
  void Update() override;
};

}  // namespace battle
