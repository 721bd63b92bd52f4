#pragma once
// A named scene node: parent and children, a transform, activity and components. Nodes are
// owned by their parent, or by their scene when they are roots.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace platform {

class Scene;

class Node final : public Object {
 public:
  // A new active node under `parent`, or a root of the active scene.
  static Node* Create(std::string name, Node* parent = nullptr);
  // Deferred to the end of the frame; the node and its subtree then get OnDisable and
  // OnDestroy, and handles to them read as null.
  static void Destroy(Object* object);

  ~Node() override;

  // --- hierarchy
  Node* Parent() const { return parent_; }
  Scene* GetScene() const { return scene_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const { return children_[index].get(); }
  // Moves the node under `parent` (nullptr: a root of its scene), appended last.
  void SetParent(Node* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // "a/b/c": a path of child names below this node.
  Node* Find(std::string_view path) const;
  // The first node of that name in the subtree below, depth first, inactive ones included.
  Node* FindInDescendants(std::string_view name) const;
  Node* Root();
  bool IsChildOf(const Node* ancestor) const;

  // --- activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  int layer = 0;
  std::string tag;
  // The layout description this node was built from, for cloning templates.
  std::shared_ptr<const nlohmann::json> sourceTree;
  std::string sourceFile;

  // --- transform
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    AnnounceMoved();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    AnnounceMoved();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    AnnounceMoved();
  }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void Translate(Vector3 world) { SetPosition(Position() + world); }
  void LookAt(Vector3 worldTarget);

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyPending()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !t->IsDestroyPending()) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

  // --- changes, announced to the UI layout pass so that it lays out only what changed.
  // A node marks itself and tells its ancestors that something below them changed; the
  // first ancestor that already knows stops the climb, so a node moved every frame pays
  // one test once it is marked. The layout pass clears the marks of the nodes it lays out.
  enum LayoutChange : std::uint8_t {
    Moved = 1,         // placement or rectangle: this subtree is laid out again
    MovedBelow = 2,    // a descendant moved
    Restructured = 4,  // here or below: activity, children, their order or components
  };
  // Placement, rotation, scale or layout rectangle changed.
  void AnnounceMoved() {
    if (!(layoutChanges_ & Moved)) Announce(Moved);
  }
  // What the layout walks or draws changed here; the next pass walks the whole UI.
  void AnnounceRestructured() { Announce(Restructured); }
  std::uint8_t LayoutChanges() const { return layoutChanges_; }
  void ClearLayoutChanges() { layoutChanges_ = 0; }

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class SceneManager;
  Node(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Node> DetachFromOwner();
  void Announce(std::uint8_t change);

  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  std::uint8_t layoutChanges_ = 0;  // LayoutChange bits the layout pass has not seen
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace platform
