#pragma once
// One ground tile: its moving grass and its ground, which take the battle variant's
// materials when the tile is laid. Only the tile under the player at the start of a battle
// has the moving grass. The road runs down column 0: a tile there shows its road and lays
// the ground beside it.
#include <string>

#include "platform/component.h"
#include "platform/object.h"

namespace platform {
class Node;
}

namespace battle {

class GrassItem final : public platform::Component {
 public:
  platform::Handle<platform::Node> grass;
  platform::Handle<platform::Node> ground;
  platform::Handle<platform::Node> road;
  // The materials the tile was given last, by resource path.
  std::string grassMaterial;
  std::string groundMaterial;

  void Init(bool first);
  // Fields: "grass", "ground", "road": paths below the tile; "groundMesh" and
  // "roadsideMesh": the ground's mesh off the road and beside it.
  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;

 private:
  std::string grassPath_ = "grass";
  std::string groundPath_ = "ground";
  std::string roadPath_;
  std::string groundMesh_;
  std::string roadsideMesh_;
};

}  // namespace battle
