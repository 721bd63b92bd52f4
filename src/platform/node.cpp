/*
 * Keeps the scene tree: who owns each node, where it stands and what the layout pass must hear
 * about. World transforms are not stored but worked out by climbing the parents on each call, so
 * moving a parent needs no update below it. Structural edits move the owning pointer between child
 * or root lists, then mark the change for layout, and activity or parent changes are reported to
 * the lifecycle last.
 */
#include "platform/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine.h"
#include "platform/scene.h"

namespace platform {

Node::Node(std::string name, Scene* scene) : Object(std::move(name)), scene_(scene) {}

Node::~Node() = default;

Node* Node::Create(std::string name, Node* parent) {
  Scene* scene = parent ? parent->scene_ : &Engine::Current().GetScenes().ActiveScene();
  std::unique_ptr<Node> node(new Node(std::move(name), scene));
  Node* raw = node.get();
  raw->parent_ = parent;
  (parent ? parent->children_ : scene->roots_).push_back(std::move(node));
  // Needs parent_ set, because the marks climb from there.
  raw->AnnounceRestructured();
  return raw;
}

void Node::Destroy(Object* object) {
  if (object) Engine::Current().GetLifecycle().QueueDestroy(*object);
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The back pointer and the list entry are in place before the lifecycle hears of the component.
  c.node_ = this;
  components_.push_back(std::move(component));
  AnnounceRestructured();
  Engine::Current().GetLifecycle().ComponentAttached(c);
}

void Node::Announce(std::uint8_t change) {
  layoutChanges_ |= change;
  // Ancestors see a move as MovedBelow, while the other two bits pass up unchanged: Moved (1)
  // becomes 2, Restructured (4) stays 4.
  const std::uint8_t above = ((change & Moved) ? MovedBelow : 0) | (change & (MovedBelow | Restructured));
  // The early stop relies on a marked ancestor having told those above it. Clearing an ancestor's
  // marks while a node between keeps its own would hide later changes from that ancestor.
  for (Node* n = parent_; n && (n->layoutChanges_ & above) != above; n = n->parent_) n->layoutChanges_ |= above;
}

std::unique_ptr<Node> Node::DetachFromOwner() {
  // The old parent is told here, since later marks climb through the new one.
  if (parent_) parent_->AnnounceRestructured();
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  assert(it != list.end() && "node missing from its owner's list");
  // Ownership is taken out before the erase, which would otherwise destroy this node.
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  assert(parent != this && !(parent && parent->IsChildOf(this)) && "SetParent would make a cycle");
  // World values depend on the old parent, so they are read before the node is detached.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 scale = LossyScale();
  std::unique_ptr<Node> self = DetachFromOwner();
  Scene* scene = parent ? parent->scene_ : scene_;
  parent_ = parent;
  (parent ? parent->children_ : scene->roots_).push_back(std::move(self));
  // Each node stores its scene, so a change of scene has to reach the whole subtree.
  if (scene != scene_) {
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      n->scene_ = scene;
      for (auto& c : n->children_) stack.push_back(c.get());
    }
  }
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. On an axis where the
    // parent's scale is almost zero, the world value is kept as the local one.
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
    SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
  }
  AnnounceRestructured();
  // The new ancestors may differ in activity, even though the node's own flag is unchanged.
  Engine::Current().GetLifecycle().NodeActivityChanged(*this);
}

int Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index counts after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  list.insert(list.begin() + to, std::move(self));
  AnnounceRestructured();
}

// The clamp in SetSiblingIndex brings this down to the last place.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child with each name and does not backtrack, so with two children "a", "a/b"
// searches only the first. An empty path returns this node.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& c : current->children_)
      if (c->Name() == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(current);
}

Node* Node::FindInDescendants(std::string_view name) const {
  // A match deep under an earlier child wins over a later direct child.
  for (const auto& c : children_) {
    if (c->Name() == name) return c.get();
    if (Node* deep = c->FindInDescendants(name)) return deep;
  }
  return nullptr;
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  AnnounceRestructured();
  Engine::Current().GetLifecycle().NodeActivityChanged(*this);
}

Vector3 Node::TransformPoint(Vector3 local) const {
  // Scale, then rotation, then offset: unrotated at x = 1 with scale 2, local x = 3 becomes 7 in
  // the parent.
  Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint from the outermost parent inwards: 7 less 1, divided by 2, is 3 again.
  // An axis scaled to almost zero yields 0 instead of a huge quotient.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
  auto div = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : 0.0f; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

// localPosition_ is already in the parent's space, so this node's own rotation and scale play no
// part.
Vector3 Node::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Node::SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

Quaternion Node::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

Vector3 Node::LossyScale() const { return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_; }

void Node::LookAt(Vector3 worldTarget) {
  Vector3 d = (worldTarget - Position()).Normalized();
  // A zero direction has no heading, so the rotation is left alone.
  if (d.SqrMagnitude() == 0) return;
  float yaw = std::atan2(d.x, d.z) * Rad2Deg;
  // The clamp guards against rounding just past 1, where asin gives NaN. A direction straight up
  // gives a pitch of -90.
  float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * Rad2Deg;
  SetRotation(Quaternion::Euler(pitch, yaw, 0));
}

}  // namespace platform
