#include "platform/world/physics.h"

#include <algorithm>
#include <cassert>

#include "platform/guarded.h"
#include "platform/node.h"
#include "platform/world/collider.h"
#include "platform/world/rigidbody.h"
#include "platform/world/shape.h"
#include "platform/world/trigger_handler.h"

namespace platform {

namespace {

bool Selected(const Collider& c, std::uint32_t layerMask, QueryTriggers triggers) {
  if (c.isTrigger && triggers == QueryTriggers::Ignore) return false;
  return (LayerBit(c.GetNode().layer) & layerMask) != 0;
}

void CallHandlers(Node& node, Collider& other, bool enter) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    auto* handler = dynamic_cast<ITriggerHandler*>(c);
    if (!handler || !c->IsActiveAndEnabled()) continue;
    Guarded(node.Name(), enter ? "OnTriggerEnter" : "OnTriggerExit",
            [&] { enter ? handler->OnTriggerEnter(other) : handler->OnTriggerExit(other); });
  }
}

}  // namespace

template <class T>
void Physics::AddLive(std::vector<T*>& list, T& item) {
  if (item.slot_ >= 0) return;
  item.slot_ = static_cast<int>(list.size());
  list.push_back(&item);
}

// Swap-remove; the order of the others may change.
template <class T>
void Physics::RemoveLive(std::vector<T*>& list, T& item) {
  if (item.slot_ < 0) return;
  auto slot = static_cast<std::size_t>(item.slot_);
  assert(slot < list.size() && list[slot] == &item && "a physics list lost track of a component");
  list[slot] = list.back();
  list[slot]->slot_ = static_cast<int>(slot);
  list.pop_back();
  item.slot_ = -1;
}

void Physics::Add(Collider& collider) { AddLive(colliders_, collider); }
void Physics::Remove(Collider& collider) { RemoveLive(colliders_, collider); }
void Physics::Add(Rigidbody& body) { AddLive(bodies_, body); }
void Physics::Remove(Rigidbody& body) { RemoveLive(bodies_, body); }

template <class Visit>
void Physics::EachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                      Visit visit) const {
  if (ray.direction.SqrMagnitude() == 0 || !(maxDistance >= 0)) return;
  for (Collider* c : colliders_) {
    if (!Selected(*c, layerMask, triggers)) continue;
    if (auto hit = RaycastShape(c->WorldSpaceShape(), ray, maxDistance))
      visit(RaycastHit{hit->point, hit->normal, hit->distance, c});
  }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                           QueryTriggers triggers) const {
  std::optional<RaycastHit> best;
  EachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) {
    if (!best || hit.distance < best->distance) best = hit;
  });
  return best;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) const {
  return Raycast(Ray{origin, direction.Normalized()}, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  EachHit(Ray{origin, direction.Normalized()}, maxDistance, layerMask, triggers,
          [&](const RaycastHit& hit) { hits.push_back(hit); });
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) const {
  std::vector<Collider*> found;
  WorldShape probe = WorldShape::Sphere(center, std::max(radius, 0.0f));
  for (Collider* c : colliders_)
    if (Selected(*c, layerMask, triggers) && Overlaps(probe, c->WorldSpaceShape())) found.push_back(c);
  // The live list is swap-removed; report in a stable order.
  std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
  return found;
}

void Physics::AfterUpdate() { Step(static_cast<float>(engine_.GetTime().deltaTime)); }

void Physics::Step(float dt) {
  for (Rigidbody* body : bodies_) {
    body->Integrate(dt, gravity);
    if (!groundHeight || body->isKinematic) continue;
    Node& n = body->GetNode();
    Vector3 p = n.Position();
    if (p.y >= *groundHeight) continue;
    n.SetPosition({p.x, *groundHeight, p.z});
    if (body->velocity.y < 0) body->velocity.y = 0;
  }
  CheckTriggers();
}

void Physics::CheckTriggers() {
  struct Entry {
    Collider* collider;
    Rigidbody* body;
    WorldShape shape;
  };
  std::vector<Entry> entries;
  entries.reserve(colliders_.size());
  bool anyTrigger = false;
  for (Collider* c : colliders_) {
    entries.push_back({c, c->AttachedRigidbody(), c->WorldSpaceShape()});
    anyTrigger = anyTrigger || c->isTrigger;
  }
  std::map<PairKey, Contact> now;
  if (anyTrigger) {
    for (const Entry& t : entries) {
      if (!t.collider->isTrigger) continue;
      for (const Entry& o : entries) {
        // Equal bodies: both sides without one, or parts of the same body.
        if (&o == &t || t.body == o.body) continue;
        // Two triggers meet in both loops; the first visit keeps the pair.
        PairKey key = std::minmax(t.collider->InstanceId(), o.collider->InstanceId());
        if (now.count(key) || !Overlaps(t.shape, o.shape)) continue;
        Collider* first = t.collider->InstanceId() == key.first ? t.collider : o.collider;
        Collider* second = first == t.collider ? o.collider : t.collider;
        now.emplace(key, Contact{first, second});
      }
    }
  }
  std::vector<Contact> exits, enters;
  for (const auto& [key, contact] : contacts_)
    if (!now.count(key) && contact.first && contact.second) exits.push_back(contact);
  for (const auto& [key, contact] : now)
    if (!contacts_.count(key)) enters.push_back(contact);
  contacts_ = std::move(now);
  // Handlers may enable, disable or destroy colliders; the handles notice.
  for (const Contact& c : exits) Deliver(c, false);
  for (const Contact& c : enters) Deliver(c, true);
}

void Physics::Deliver(const Contact& contact, bool enter) {
  auto side = [&](const Handle<Collider>& self, const Handle<Collider>& other) {
    Collider* s = self.Get();
    Collider* o = other.Get();
    if (!s || !o) return;
    Node& node = s->GetNode();
    CallHandlers(node, *o, enter);
    if (Rigidbody* body = s->AttachedRigidbody(); body && &body->GetNode() != &node)
      CallHandlers(body->GetNode(), *o, enter);
  };
  side(contact.first, contact.second);
  side(contact.second, contact.first);
}

}  // namespace platform
