/*
 * Turns a script's pointer commands into events for the engine's event system and steps the frames
 * in which the game reacts. Commands that name a node mostly resolve it through FindActive, and
 * CentreOf gives the point to touch, while the pointer command takes raw coordinates. Each handler
 * checks its argument count and then calls RequireFrames before it looks at the scene. Commands
 * report trouble by throwing DriverError, whereas the two exported lookups answer with nothing for
 * a missing or inactive node.
 */
#include "app/driver_pointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

constexpr int DragFrames = 10;
constexpr double FramesPerSecond = 60;
// A finger held longer than an hour is a typo.
constexpr double MaxHoldSeconds = 3600;

// Goes root by root and tests each root before its descendants. With duplicate names the first
// root that holds one decides.
platform::Node* FindInScene(platform::Scene& scene, const std::string& name) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    platform::Node* r = scene.Root(i);
    if (r->Name() == name) return r;
    if (platform::Node* n = r->FindInDescendants(name)) return n;
  }
  return nullptr;
}

// Active screens first, topmost first, then the scenes (the kept-alive one holds the UI).
platform::Node* FindNode(const std::string& name) {
  ui::UIManager& screens = ui::UIManager::Instance();
  // A slash ties the search to one screen: past this point nothing falls back to other screens or
  // the scenes. An unknown screen throws, but a later word without a match only makes the result
  // null.
  if (auto slash = name.find('/'); slash != std::string::npos) {
    const std::string screenName = name.substr(0, slash);
    ui::UIBase* screen = screens.GetUI(screenName);
    if (!screen) throw DriverError{"no screen " + screenName + " has been opened"};
    // Each later word names a node anywhere below the one before ("ShopUI/GunItem (9)/goldBuyBtn").
    platform::Node* node = &screen->GetNode();
    // For "ShopUI/GunItem (9)/goldBuyBtn" start is 7 and end 18, which gives "GunItem (9)". Then
    // start is 19 and end 29, the length of the name, since min turns npos into the size. Start
    // becomes 30 and the loop ends.
    for (std::size_t start = slash + 1; node && start <= name.size();) {
      const std::size_t end = std::min(name.find('/', start), name.size());
      const std::string part = name.substr(start, end - start);
      platform::Node* next = node->Find(part);
      node = next ? next : node->FindInDescendants(part);
      start = end + 1;
    }
    return node;
  }
  for (const std::string& open : screens.OpenScreenNames()) {
    platform::Node& node = screens.GetUI(open)->GetNode();
    if (node.Name() == name) return &node;
    if (platform::Node* found = node.FindInDescendants(name)) return found;
  }
  platform::SceneManager& scenes = platform::Engine::Current().GetScenes();
  if (platform::Node* n = FindInScene(scenes.ActiveScene(), name)) return n;
  return FindInScene(scenes.PersistentScene(), name);
}

// Keeps apart a name that matches nothing and a node that is there but switched off, so a script's
// author sees which one happened.
platform::Node& FindActive(const std::string& name) {
  platform::Node* node = FindNode(name);
  if (!node) throw DriverError{"no node " + name};
  if (!node->ActiveInHierarchy()) throw DriverError{"node " + name + " is not active"};
  return *node;
}

platform::Vector2 CentreOf(const std::string& name) {
  auto centre = platform::widgets::ScreenCenterOf(FindActive(name));
  if (!centre) throw DriverError{"node " + name + " is not on the screen"};
  return *centre;
}

platform::widgets::EventSystem& Events() {
  return platform::Engine::Current().Service<platform::widgets::EventSystem>();
}

// The reply is a JSON array, so the point (320, 180) reads [320.0,180.0].
std::string Position(platform::Vector2 p) { return nlohmann::json::array({p.x, p.y}).dump(); }

// The count must match exactly, so an argument with blanks in it has to arrive as one quoted word.
void NeedArgs(const Driver::Args& args, std::size_t n, const char* usage) {
  if (args.size() != n) throw DriverError{std::string("usage: ") + usage};
}

}  // namespace

std::optional<platform::Vector2> ScreenCentreOfNamed(const std::string& name) {
  platform::Node* node = FindNode(name);
  if (!node || !node->ActiveInHierarchy()) return std::nullopt;
  return platform::widgets::ScreenCenterOf(*node);
}

std::optional<std::array<float, 4>> ScreenBoundsOfNamed(const std::string& name) {
  platform::Node* node = FindNode(name);
  const auto* rect =
      node && node->ActiveInHierarchy() ? node->GetComponent<platform::widgets::RectTransform>() : nullptr;
  if (!rect || !rect->IsLaidOut()) return std::nullopt;
  // The limits start far outside any screen, so the first corner replaces all four. Taking min and
  // max over the corners gives an upright box even when the rectangle is rotated.
  std::array<float, 4> bounds = {1e9f, 1e9f, -1e9f, -1e9f};
  for (platform::Vector2 c : rect->ScreenCorners()) {
    bounds[0] = std::min(bounds[0], c.x), bounds[1] = std::min(bounds[1], c.y);
    bounds[2] = std::max(bounds[2], c.x), bounds[3] = std::max(bounds[3], c.y);
  }
  return bounds;
}

void AddPointerCommands(Driver& driver) {
  // The handlers run after this function has returned. They hold a copy of this pointer, so the
  // driver must outlive them.
  Driver* d = &driver;
  auto running = [d] { d->RequireFrames(); };
  driver.Add("click", [d, running](const Driver::Args& a) {
    NeedArgs(a, 1, "click NAME");
    running();
    // The point is taken once, so the release lands where the press did even if the node moves or
    // closes in between.
    platform::Vector2 at = CentreOf(a[0]);
    Events().PointerDown(at);
    // The frame between down and up lets the game see the pointer held.
    d->Step(1);
    Events().PointerUp(at);
    d->Step(1);
    return Position(at);
  });
  driver.Add("press", [d, running](const Driver::Args& a) {
    NeedArgs(a, 1, "press NAME");
    running();
    platform::Vector2 at = CentreOf(a[0]);
    // The pointer stays down after this command, until a release or a pointer up.
    Events().PointerDown(at);
    d->Step(1);
    return Position(at);
  });
  driver.Add("release", [d, running](const Driver::Args& a) {
    NeedArgs(a, 1, "release NAME");
    running();
    // The centre is looked up afresh, so the node must be active now, and it may be another one
    // than was pressed.
    platform::Vector2 at = CentreOf(a[0]);
    Events().PointerUp(at);
    d->Step(1);
    return Position(at);
  });
  driver.Add("hold", [d, running](const Driver::Args& a) {
    NeedArgs(a, 2, "hold NAME S");
    running();
    const double seconds = ParseDouble(a[1]);
    if (seconds < 0 || seconds > MaxHoldSeconds) throw DriverError{"hold needs 0 to 3600 seconds"};
    platform::Vector2 at = CentreOf(a[0]);
    Events().PointerDown(at);
    // Half a second makes 30 frames. Zero seconds still gives one, so that down and up never share
    // a frame.
    d->Step(std::max(1, static_cast<int>(std::lround(seconds * FramesPerSecond))));
    Events().PointerUp(at);
    d->Step(1);
    return Position(at);
  });
  driver.Add("drag", [d, running](const Driver::Args& a) {
    NeedArgs(a, 2, "drag NAME NAME");
    running();
    platform::Vector2 from = CentreOf(a[0]);
    // Both ends are resolved before the press, so a bad second name fails without leaving the
    // pointer down. A target that moves during the drag is not followed.
    platform::Vector2 to = CentreOf(a[1]);
    Events().PointerDown(from);
    d->Step(1);
    for (int i = 1; i <= DragFrames; ++i) {
      // From x 100 to x 300, step 3 of 10 is at 160, and step 10 lands on the target itself. The
      // cast keeps the division from truncating to zero.
      Events().PointerMove(from + (to - from) * (static_cast<float>(i) / DragFrames));
      d->Step(1);
    }
    Events().PointerUp(to);
    d->Step(1);
    return Position(to);
  });
  driver.Add("pointer", [d, running](const Driver::Args& a) {
    NeedArgs(a, 3, "pointer down|move|up X Y");
    running();
    platform::Vector2 at{static_cast<float>(ParseDouble(a[1])), static_cast<float>(ParseDouble(a[2]))};
    if (a[0] == "down")
      Events().PointerDown(at);
    else if (a[0] == "move")
      Events().PointerMove(at);
    else if (a[0] == "up")
      Events().PointerUp(at);
    else
      throw DriverError{"pointer needs down, move or up, not " + a[0]};
    d->Step(1);
    return Position(at);
  });
  driver.Add("text", [running](const Driver::Args& a) {
    NeedArgs(a, 1, "text NAME");
    running();
    platform::Node& node = FindActive(a[0]);
    auto* text = node.GetComponentInChildren<platform::widgets::Text>();
    if (!text) throw DriverError{"node " + a[0] + " shows no text"};
    return text->text;
  });
  driver.Add("type", [d, running](const Driver::Args& a) {
    NeedArgs(a, 2, "type NAME TEXT");
    running();
    // The input field must sit on the named node itself; its children are not searched.
    platform::Node& node = FindActive(a[0]);
    auto* input = node.GetComponent<platform::widgets::InputField>();
    if (!input) throw DriverError{"node " + a[0] + " is not an input field"};
    // A finger taps the field first, so whatever lies on top of it gets the tap instead.
    platform::Vector2 at = CentreOf(a[0]);
    Events().PointerDown(at);
    d->Step(1);
    Events().PointerUp(at);
    d->Step(1);
    // Without this check the text would go into a field that a real tap could not have reached.
    if (!input->IsFocused()) throw DriverError{"input field " + a[0] + " did not take the focus"};
    input->InsertText(a[1]);
    input->Submit();
    d->Step(1);
    return input->GetText();
  });
  driver.Add("active", [running](const Driver::Args& a) {
    NeedArgs(a, 1, "active NAME");
    running();
    // Uses FindNode rather than FindActive, because an inactive node is a valid answer here and
    // not an error.
    platform::Node* node = FindNode(a[0]);
    if (!node) throw DriverError{"no node " + a[0]};
    return std::string(node->ActiveInHierarchy() ? "true" : "false");
  });
}

}  // namespace app
