#pragma once
// The endless road: square ground tiles laid on a grid under and ahead of the player while
// it runs, the column under it and the two beside it three to four tiles deep; tiles
// behind the player go back to the pool whenever a new tile is laid.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/singleton_mono.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {
class Node;
}

namespace battle {

struct TileCoord {
  int x = 0;
  int z = 0;
  bool operator==(const TileCoord&) const = default;
};

// The tile column and row the player at `p` (relative to tile (0, 0)) stands on for tiles
// of edge `size`: x rounds half up to the nearest column for positive x and toward zero
// for negative x; the row never goes below 0.
TileCoord TileUnder(platform::Vector3 p, float size);

// "x_z" in decimal, as the tile map keys its tiles ("0_3", "-1_2").
std::string TileKey(int x, int z);

class MapCtrl final : public core::SingletonMono<MapCtrl> {
 public:
  platform::Vector3 orginPos{0, -2, 9};
  float size = 14;
  std::unordered_map<std::string, platform::Handle<platform::Node>> grassDic;
  bool first = true;

  void Init();
  void Clear();
  // Lays the tiles around the player (at Init and every running frame).
  void CheckGrass();

 protected:
  void Update() override;

 private:
  using GrassDic = std::unordered_map<std::string, platform::Handle<platform::Node>>;
  void CloneGrass(int x, int z);
  std::string key_;  // reused for every look-up, so a frame that lays nothing allocates nothing
  // Entries of tiles gone back to the pool, taken out of the map with their memory: the next
  // tiles laid reuse them, so laying a tile allocates nothing once the road is as long as
  // it gets.
  std::vector<GrassDic::node_type> spareEntries_;
};

}  // namespace battle
