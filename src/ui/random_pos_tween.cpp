/*
 * Moves a node from place to place by a routine started on enable. Deserialize fills listItem;
 * Cycle then waits, hides the children, picks the next index, waits again, moves the node and
 * shows the children. nowIndex carries the current place from one round to the next.
 */
#include "ui/random_pos_tween.h"

#include <nlohmann/json.hpp>

#include "core/pool_manager.h"
#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/node.h"

namespace ui {

namespace {
constexpr const char* SmokePath = "Effect/";
constexpr const char* SmokeName = "EF_yan";
}  // namespace

void RandomPosTween::OnEnable() { StartRoutine(Cycle(), "RandomPosTween.Cycle"); }

platform::Routine RandomPosTween::Cycle() {
  co_await platform::WaitFrame{};
  // The indexing below needs at least one place; with none the node stays where it is.
  if (listItem.empty()) co_return;
  nowIndex = 0;
  GetNode().SetLocalPosition(listItem[0].pos);
  while (true) {
    // The first wait belongs to the place being left, the second to the place coming up: leaving
    // one with YieldCloseTime 3 for one with YieldOpenTime 1 means 3 seconds shown, then 1 hidden.
    co_await platform::WaitSeconds{listItem[nowIndex].YieldCloseTime};
    ShowChildren(false);
    Smoke();
    nowIndex = NextIndex();
    co_await platform::WaitSeconds{listItem[nowIndex].YieldOpenTime};
    Smoke();
    GetNode().SetLocalPosition(listItem[nowIndex].pos);
    ShowChildren(true);
  }
}

int RandomPosTween::NextIndex() {
  const int count = static_cast<int>(listItem.size());
  const int next = isRandomPos ? platform::Engine::Current().GetRandom().Range(0, count) : nowIndex + 1;
  // Walking three places gives 0, 1, 2 and then 3, which wraps to 0; the check also keeps a drawn
  // index inside the list.
  return next >= count ? 0 : next;
}

// Switches the children and not the node itself, whose enabling is what starts the cycle.
void RandomPosTween::ShowChildren(bool show) {
  platform::Node& node = GetNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) node.Child(i)->SetActive(show);
}

void RandomPosTween::Smoke() { core::PoolManager::Instance().GetPool(SmokePath, SmokeName, GetNode().Position()); }

void RandomPosTween::Deserialize(const nlohmann::json& fields) {
  const platform::LayoutFields f(fields, *this);
  f.Read("isLoop", isLoop);
  f.Read("isRandomPos", isRandomPos);
  auto it = fields.find("listItem");
  if (it == fields.end()) return;
  if (!it->is_array()) {
    f.Warn("listItem", "no list of places");
    return;
  }
  // Reached only with an array, so an absent or wrongly typed field leaves the list alone. An
  // entry that is no object empties it, dropping the places already read.
  listItem.clear();
  for (const auto& entry : *it) {
    if (!entry.is_object()) {
      f.Warn("listItem", "no list of places");
      listItem.clear();
      return;
    }
    PosItem item;
    const platform::LayoutFields e(entry, *this);
    e.Read("pos", item.pos);
    e.Read("YieldCloseTime", item.YieldCloseTime);
    e.Read("YieldOpenTime", item.YieldOpenTime);
    listItem.push_back(item);
  }
}

}  // namespace ui
