/*
 * Keeps the live colliders and bodies in unordered lists, answers ray and sphere queries by
 * testing each listed collider, and advances the world by one step per frame. A step first moves
 * the bodies, then collects the overlapping trigger pairs, compares them with the pairs of the
 * step before and tells handlers about the differences. Colliders and bodies carry their own list
 * index, so joining and leaving take constant time. Pairs are kept between steps as handles, since
 * a collider may be destroyed while its pair is still remembered.
 */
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
  // A layer outside 0..31 has no bit, so its colliders are left out even with AllLayers.
  return (LayerBit(c.GetNode().layer) & layerMask) != 0;
}

void CallHandlers(Node& node, Collider& other, bool enter) {
  // Walks by index and reads the count again on each pass, because a handler may change the node's
  // components while the loop runs.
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
  // A slot of -1 means "not listed"; adding a listed item again does nothing, so no item is
  // stepped or tested twice.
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
  // The last item fills the gap and learns its new index: removing A from [A, B, C] gives [C, B]
  // with C at slot 0.
  list[slot] = list.back();
  list[slot]->slot_ = static_cast<int>(slot);
  list.pop_back();
  // Must come last: when the item is itself the last in the list, the line above has just written
  // its old slot back.
  item.slot_ = -1;
}

void Physics::Add(Collider& collider) { AddLive(colliders_, collider); }
void Physics::Remove(Collider& collider) { RemoveLive(colliders_, collider); }
void Physics::Add(Rigidbody& body) { AddLive(bodies_, body); }
void Physics::Remove(Rigidbody& body) { RemoveLive(bodies_, body); }

template <class Visit>
void Physics::EachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                      Visit visit) const {
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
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
    // Strictly nearer, so of two hits at the same distance the one earlier in the live list stays.
    if (!best || hit.distance < best->distance) best = hit;
  });
  return best;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) const {
  // The shape tests solve for distance assuming a unit direction, hence the normalising here.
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
  // A negative radius counts as zero, which leaves a point probe.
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
    // Tested after Integrate, on the new position: with the ground at 0, a body that has sunk to
    // -0.4 is put back to 0 and loses its downward speed, while sideways and upward speed stay.
    if (p.y >= *groundHeight) continue;
    n.SetPosition({p.x, *groundHeight, p.z});
    if (body->velocity.y < 0) body->velocity.y = 0;
  }
  // Runs after all bodies have moved, so pairs are judged on the final positions of the step.
  CheckTriggers();
}

void Physics::CheckTriggers() {
  // The lists are members, refilled each frame: a steady frame allocates nothing.
  entries_.clear();
  bool anyTrigger = false;
  for (Collider* c : colliders_) {
    // The shape and body are fetched once per collider here, not once per pair in the nested loop
    // below.
    entries_.push_back({c, c->AttachedRigidbody(), c->WorldSpaceShape()});
    anyTrigger = anyTrigger || c->isTrigger;
  }
  now_.clear();
  if (anyTrigger) {
    for (const Entry& t : entries_) {
      if (!t.collider->isTrigger) continue;
      for (const Entry& o : entries_) {
        // Equal bodies: both sides without one, or parts of the same body.
        if (&o == &t || t.body == o.body) continue;
        // Two triggers meet in both loops; the first visit keeps the pair.
        PairKey key = std::minmax(t.collider->InstanceId(), o.collider->InstanceId());
        // Only a pair of two triggers can come up twice, so the search through now_ is skipped for
        // ordinary colliders.
        if (o.collider->isTrigger && std::any_of(now_.begin(), now_.end(), [&](const Keyed& k) { return k.key == key; }))
          continue;
        if (!Overlaps(t.shape, o.shape)) continue;
        // Stores the sides in key order whichever one is the trigger: ids 7 and 3 give key (3, 7)
        // with collider 3 first.
        Collider* first = t.collider->InstanceId() == key.first ? t.collider : o.collider;
        Collider* second = first == t.collider ? o.collider : t.collider;
        now_.push_back({key, Contact{first, second}});
      }
    }
  }
  // Both lists in key order: exits, then enters, are told in that order.
  auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
  std::sort(now_.begin(), now_.end(), byKey);
  // The search needs both lists sorted; contacts_ is, being the sorted now_ of the step before.
  // The comparison looks at keys alone, so an empty contact will do for the probe.
  auto holds = [&](const std::vector<Keyed>& list, const PairKey& key) {
    return std::binary_search(list.begin(), list.end(), Keyed{key, {}}, byKey);
  };
  exits_.clear();
  enters_.clear();
  // A pair ends when its shapes part or when a collider has left the live list and so has no
  // entry; a handle that has become null drops the pair silently.
  for (const Keyed& k : contacts_)
    if (!holds(now_, k.key) && k.contact.first && k.contact.second) exits_.push_back(k.contact);
  for (const Keyed& k : now_)
    if (!holds(contacts_, k.key)) enters_.push_back(k.contact);
  // Done before any handler runs, so the remembered pairs are already those of this step whatever
  // the handlers do.
  contacts_.swap(now_);
  // Handlers may enable, disable or destroy colliders; the handles notice.
  for (const Contact& c : exits_) Deliver(c, false);
  for (const Contact& c : enters_) Deliver(c, true);
}

void Physics::Deliver(const Contact& contact, bool enter) {
  // Tells one side about the other: first the handlers on the collider's own node, then those on
  // its body's node if that is a different one. Handles are resolved anew for each side, since the
  // first side's handlers may have destroyed either collider.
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
