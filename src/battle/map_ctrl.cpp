/*
 * Keeps the road laid around a running player. CheckGrass turns the player's place into a column
 * and row and asks CloneGrass for the tiles wanted there. CloneGrass skips keys already in
 * grassDic, and after each tile it lays it sweeps out those behind the player.
 */
#include "battle/map_ctrl.h"

#include <charconv>
#include <iterator>
#include <cmath>

#include "battle/grass_item.h"
#include "battle/player_ctrl.h"
#include "core/pool_manager.h"
#include "platform/node.h"

namespace battle {

namespace {

constexpr const char* TilePath = "Prefabs/Enemy/";
constexpr const char* TileName = "Grass";

void AppendKey(std::string& out, int x, int z) {
  char buffer[32];
  auto put = [&](int v) {
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, end);
  };
  put(x);
  out.push_back('_');
  put(z);
}

}  // namespace

TileCoord TileUnder(platform::Vector3 p, float size) {
  const float h = size * 0.5f;
  const int q = static_cast<int>(p.x / h);
  // For size 14, x = 8 gives q = 1 and column 1. C++ division truncates and -1 % 2 is -1, so x =
  // -8 stays in column 0 and x = -15 gives column -1.
  const int a = q / 2 + (q % 2 == 1 ? 1 : 0);
  int b = static_cast<int>(p.z / h);
  if (b < 0) b = 0;
  b = (b + 1) / 2;
  return {a, b};
}

std::string TileKey(int x, int z) {
  std::string key;
  AppendKey(key, x, z);
  return key;
}

void MapCtrl::Init() {
  first = true;
  CheckGrass();
}

void MapCtrl::Clear() {
  for (auto& [key, tile] : grassDic) core::PoolManager::Instance().AddPool(tile.Get());
  grassDic.clear();
}

void MapCtrl::Update() {
  if (PlayerCtrl::Instance()->IsStart()) CheckGrass();
}

void MapCtrl::CheckGrass() {
  platform::Node* player = PlayerCtrl::Instance()->Player();
  if (!player) return;
  const TileCoord t = TileUnder(player->Position() - orginPos, size);
  const int a = t.x;
  const int b = t.z;
  // Row b is laid in the player's column alone, rows b + 1 to b + 3 in all three columns: ten keys
  // a call.
  CloneGrass(a, b);
  for (int dz = 1; dz <= 3; ++dz) CloneGrass(a, b + dz);
  for (int dz = 1; dz <= 3; ++dz) CloneGrass(a - 1, b + dz);
  for (int dz = 1; dz <= 3; ++dz) CloneGrass(a + 1, b + dz);
}

void MapCtrl::CloneGrass(int x, int z) {
  key_.clear();
  AppendKey(key_, x, z);
  if (grassDic.contains(key_)) return;
  const platform::Vector3 at =
      orginPos + platform::Vector3{size * static_cast<float>(x), 0, size * static_cast<float>(z)};
  platform::Node* tile = core::PoolManager::Instance().GetPool(TilePath, TileName, at);
  if (!tile) return;
  if (spareEntries_.empty()) {
    grassDic.emplace(key_, tile);
  } else {
    GrassDic::node_type entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    // A node's key may be changed only while it is outside the map.
    entry.key() = key_;
    entry.mapped() = tile;
    grassDic.insert(std::move(entry));
  }
  if (auto* item = tile->GetComponent<GrassItem>()) item->Init(first);

  const float playerZ = PlayerCtrl::Instance()->Player()->Position().z;
  for (auto it = grassDic.begin(); it != grassDic.end();) {
    platform::Node* node = it->second.Get();
    if (!node || node->Position().z < playerZ) {
      core::PoolManager::Instance().AddPool(node);
      // extract invalidates only the iterator it takes, so the successor is fetched first.
      const auto next = std::next(it);
      spareEntries_.push_back(grassDic.extract(it));
      it = next;
    } else {
      ++it;
    }
  }
  // A failed pool fetch returns earlier and leaves the flag set for the next tile.
  first = false;
}

}  // namespace battle
