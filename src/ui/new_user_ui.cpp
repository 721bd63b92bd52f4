/*
 * Runs the guide overlay: keeps track of the step showing and the steps done, and places the frame
 * pieces and the hand. GuideBook holds the state in memory, PlayerData the closed steps. ShowGuide
 * records the step and opens the overlay, then PointAt or ShowDrag rebuilds the layout, frames the
 * widgets and starts an endless hand tween. CloseGuide stores the recorded step and closes the
 * overlay, and OnClose stops the tween.
 */
#include "ui/new_user_ui.h"

#include "core/player_data.h"
#include "core/singleton_self.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/motion/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

constexpr float HandRise = 100;  // layout units above the target the bounce starts
constexpr float HandBounceSeconds = 1;
constexpr float HandDragSeconds = 0.5f;

struct GuideBook : core::SingletonSelf<GuideBook> {
  bool isCompleteGuide = false;
  int curGuideIndex = 0;
};

// The default of 0 makes a step that was never stored read as open.
bool Closed(int index) { return core::PlayerData::GetInt(NewUserUI::StepKey(index), 0) == 1; }

// A widget's rectangle in world units: its centre and its layout size.
struct Box {
  platform::Vector3 centre;
  platform::Vector2 size;
};

// Corners 0 and 2 lie opposite each other, so their mean is the centre wherever the pivot sits.
// The centre is in world units but the size is in layout units, so offsets built from it need
// RootScale. Without a RectTransform the size is zero and the frame closes in on the node's
// position.
Box BoxOf(const platform::widgets::Image& widget) {
  const auto* rect = widget.GetNode().GetComponent<platform::widgets::RectTransform>();
  if (!rect) return {widget.GetNode().Position(), {}};
  const auto corners = rect->WorldCorners();
  return {(corners[0] + corners[2]) * 0.5f, rect->Size()};
}

// Layout units to world units: the horizontal scale of the UI root.
float RootScale() {
  const platform::Node* root = UIManager::Instance().Root();
  return root ? root->LossyScale().x : 1.0f;
}

// Rectangles placed this frame are measured before the overlay reads them.
void MeasureLayout() { platform::Engine::Current().Service<platform::widgets::UiLayout>().Rebuild(); }

void SetHeight(platform::widgets::Image& piece, float height) {
  if (auto* rect = piece.GetNode().GetComponent<platform::widgets::RectTransform>())
    rect->SetSizeWithCurrentAnchors(1, height);
}

NewUserUI* OpenOverlay(int index) {
  // Set before opening, so the step is recorded even when no overlay comes back; CloseGuide stores
  // whatever index stands here.
  GuideBook::Instance().curGuideIndex = index;
  return UIManager::Instance().Open<NewUserUI>();
}

}  // namespace

std::string NewUserUI::StepKey(int index) { return "NewUserGuide_" + std::to_string(index); }

// The last step alone decides: once step 3 is stored, the guide is complete even if an earlier
// step was left open.
void NewUserUI::Init() { GuideBook::Instance().isCompleteGuide = Closed(LastStep); }

bool NewUserUI::IsGuide(int index) { return !GuideBook::Instance().isCompleteGuide && !Closed(index); }

bool NewUserUI::isCompleteGuide() { return GuideBook::Instance().isCompleteGuide; }

int NewUserUI::curGuideIndex() { return GuideBook::Instance().curGuideIndex; }

void NewUserUI::ShowGuide(int index, platform::widgets::Image* target) {
  NewUserUI* overlay = OpenOverlay(index);
  if (!overlay) return;
  // The overlay is already open by now, so a missing target leaves it up with its frame and hand
  // as they were.
  if (!target) {
    platform::Log::Warning("NewUserUI: guide step " + std::to_string(index) + " has no target widget");
    return;
  }
  overlay->PointAt(*target);
}

void NewUserUI::ShowGuide(int index, platform::widgets::Image* from, platform::widgets::Image* to) {
  NewUserUI* overlay = OpenOverlay(index);
  if (!overlay) return;
  if (!from || !to) {
    platform::Log::Warning("NewUserUI: guide step " + std::to_string(index) + " lacks a widget to drag between");
    return;
  }
  overlay->ShowDrag(*from, *to);
}

void NewUserUI::CloseGuide() {
  GuideBook& book = GuideBook::Instance();
  if (book.isCompleteGuide) return;
  // Only the last step ends the guide in memory; closing step 1 stores "NewUserGuide_1" and leaves
  // IsGuide(2) to its own stored value.
  if (book.curGuideIndex == LastStep) book.isCompleteGuide = true;
  core::PlayerData::SetInt(StepKey(book.curGuideIndex), 1);
  UIManager::Instance().Close<NewUserUI>();
}

void NewUserUI::OnCreate() {
  CheckObjDic(GetNode());
  Left = RequireChildElement<platform::widgets::Image>("Left");
  Right = RequireChildElement<platform::widgets::Image>("Right");
  Up = RequireChildElement<platform::widgets::Image>("Up");
  Down = RequireChildElement<platform::widgets::Image>("Down");
  Hand = GetChildNode("Hand");
  if (!Hand) platform::Log::Warning("NewUserUI: the layout has no node 'Hand'");
}

void NewUserUI::OnClose() { StopHand(); }

// The hand's tweens loop without end, so they stop only when killed here.
void NewUserUI::StopHand() {
  if (platform::Node* hand = Hand.Get()) platform::Tween::KillAll(hand);
}

void NewUserUI::Frame(platform::widgets::Image& topLeftOf, platform::widgets::Image& bottomRightOf, float height) {
  const float s = RootScale();
  const Box a = BoxOf(topLeftOf);
  const Box b = BoxOf(bottomRightOf);
  if (platform::widgets::Image* left = Left.Get()) {
    // Half the size is scaled to world units before it is added to the centre: a 200 by 100 target
    // at root scale 0.5 puts Left 50 to the left and 25 above.
    left->GetNode().SetPosition(a.centre + platform::Vector3{-a.size.x / 2, a.size.y / 2, 0} * s);
    SetHeight(*left, height);
  }
  if (platform::widgets::Image* right = Right.Get()) {
    right->GetNode().SetPosition(b.centre + platform::Vector3{b.size.x / 2, -b.size.y / 2, 0} * s);
    SetHeight(*right, height);
  }
}

void NewUserUI::PointAt(platform::widgets::Image& target) {
  MeasureLayout();
  Frame(target, target, BoxOf(target).size.y);
  platform::Node* hand = Hand.Get();
  if (!hand) return;
  // The previous loop has to go first, or it would keep pulling the hand towards the old target.
  StopHand();
  hand->SetPosition(BoxOf(target).centre);
  hand->SetLocalEulerAngles({0, 0, 180});
  // The world position is set first and read back as a local one, because the tween moves local y.
  // With a rest at 40 the hand is raised to 140, slides down to 40 in one second and starts again
  // from the top.
  platform::Vector3 local = hand->LocalPosition();
  const float restY = local.y;
  local.y += HandRise;
  hand->SetLocalPosition(local);
  platform::Tween::LocalMoveY(*hand, restY, HandBounceSeconds)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(-1, platform::LoopType::Restart);
}

void NewUserUI::ShowDrag(platform::widgets::Image& from, platform::widgets::Image& to) {
  MeasureLayout();
  // Left goes to `from` and Right to `to`, so the frame spans both widgets; its height comes from
  // `from` alone.
  Frame(from, to, BoxOf(from).size.y);
  platform::Node* hand = Hand.Get();
  if (!hand) return;
  StopHand();
  hand->SetPosition(BoxOf(from).centre);
  // Undoes the half turn that PointAt gives the hand.
  hand->SetLocalRotation(platform::Quaternion::Identity());
  // The end point is worked out once, so the loop does not follow a widget that moves later.
  platform::Tween::Move(*hand, BoxOf(to).centre, HandDragSeconds).SetLoops(-1, platform::LoopType::Restart);
}

}  // namespace ui
