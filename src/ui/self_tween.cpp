/*
 * Walks a node along its points with a looping path tween that is paused at chosen waypoints.
 * OnEnable starts Walk, which clears earlier motion and builds the tween; its waypoint callback
 * reaches OnWaypoint, which pauses the node's tweens and starts WaitAt to play them again.
 */
#include "ui/self_tween.h"

#include <nlohmann/json.hpp>

#include "platform/layout_fields.h"
#include "platform/node.h"

namespace ui {

namespace {
constexpr int PathResolution = 10;
constexpr const char* WaitRoutineName = "SelfTween.Wait";
}  // namespace

void SelfTween::KillTween() { platform::Tween::KillAll(&GetNode()); }

void SelfTween::OnTweenComplete() {
  KillTween();
  GetNode().SetActive(false);
}

void SelfTween::OnEnable() { StartRoutine(Walk(), "SelfTween.Walk"); }

platform::Routine SelfTween::Walk() {
  co_await platform::WaitFrame{};
  if (path.empty()) co_return;
  platform::Node& node = GetNode();
  KillTween();
  // A wait left over from an earlier walk would otherwise end during the new one and play a tween
  // paused at another waypoint.
  StopRoutine(WaitRoutineName);
  node.SetLocalPosition(path.front());
  platform::Tween::Path(node, path, speed, platform::PathType::Linear, true, PathResolution)
      .SetSpeedBased()
      .SetEase(ease)
      .SetLoops(-1, loopType)
      .OnWaypoint([self = platform::Handle<SelfTween>(this)](int index) {
        // The handle makes the callback do nothing once the component is gone.
        if (SelfTween* t = self.Get()) t->OnWaypoint(index);
      });
}

void SelfTween::OnWaypoint(int index) {
  // A hidden node cannot run the wait; it starts over when shown again.
  if (!IsActiveAndEnabled()) return;
  // The time list may be shorter than the path: {0, 2} waits 2 s at waypoint 1 and passes all
  // others.
  if (index < 0 || static_cast<std::size_t>(index) >= time.size() || time[index] == 0) return;
  platform::Tween::PauseAll(&GetNode());
  StartRoutine(WaitAt(time[index]), WaitRoutineName);
}

platform::Routine SelfTween::WaitAt(float seconds) {
  co_await platform::WaitSeconds{seconds};
  platform::Tween::PlayAll(&GetNode());
}

void SelfTween::Deserialize(const nlohmann::json& fields) {
  const platform::LayoutFields f(fields, *this);
  f.Read("path", path);
  f.Read("time", time);
  f.Read("speed", speed);
  f.ReadEnum("ease", ease, platform::EaseFromName);
  f.ReadEnum("loopType", loopType, {{"Restart", platform::LoopType::Restart}, {"Yoyo", platform::LoopType::Yoyo}});
}

}  // namespace ui
