/*
 * Holds one tween by handle and restarts it both on adoption and at each enable; an empty handle
 * makes the replay and the pause switch do nothing.
 */
#include "ui/tween_open.h"

#include "platform/node.h"

namespace ui {

namespace {
void Replay(platform::UITweener& t) {
  t.ResetToBeginning();
  t.PlayForward();
}
}  // namespace

void TweenOpen::InitTween(platform::UITweener* m) {
  tween = m;
  if (m) Replay(*m);
}

void TweenOpen::OnEnable() {
  if (platform::UITweener* t = tween.Get()) Replay(*t);
}

void TweenOpen::e_PausePlayer(bool mValue) {
  platform::UITweener* t = tween.Get();
  if (!t || !GetNode().ActiveInHierarchy()) return;
  if (mValue)
    t->SetEnabled(false);
  else
    t->PlayForward();
}

}  // namespace ui
