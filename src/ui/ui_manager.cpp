/*
 * Turns a class name into a shown screen. Open asks Cached for a live instance; failing that,
 * LoadNewUI resolves the layout, builds its node under the root and lets the factory attach the
 * screen. Both paths then raise the screen and show it. uiDic holds the screens in opening order
 * and index_ maps names to positions in it, so the two must change together. SetUIRoot has to run
 * before the first load. Sprites are announced to ScreenSprites on preload, on load and again
 * after each showing.
 */
#include "ui/ui_manager.h"

#include <cassert>

#include "core/pool_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/message_screen.h"
#include "ui/screen_sprites.h"

namespace ui {

namespace {
constexpr const char* TipsPoolName = "Tips";

// Every sprite a layout's components name, looked up (the look-up is kept) and announced
// for the renderer to decode; one that is missing is left for the opening to report.
void FindSprites(const nlohmann::json& node, const platform::Resources& resources, ScreenSprites& sprites) {
  // A key that is absent or holds another JSON type is skipped, so a node without components or
  // children adds nothing and raises no error.
  if (auto components = node.find("components"); components != node.end() && components->is_array())
    for (const nlohmann::json& component : *components)
      if (auto sprite = component.find("sprite"); sprite != component.end() && sprite->is_string()) {
        // Borrows the text held inside the layout's JSON instead of copying it; the tree is only
        // read here, so the reference stays valid.
        const std::string& path = sprite->get_ref<const std::string&>();
        if (resources.Has(path)) sprites.Announce(path);
      }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const nlohmann::json& child : *children) FindSprites(child, resources, sprites);
}
// The sprites a shown screen's images hold, hidden parts included: what its code chose as it
// was made and shown (a list's icons) goes with what its layout names.
void AnnounceSprites(const platform::Node& screen, ScreenSprites& sprites) {
  std::vector<platform::widgets::Image*> images;
  screen.GetComponentsInChildren(images, true);
  for (const platform::widgets::Image* image : images) sprites.Announce(image->sprite);
}
}  // namespace

// Kept as a handle rather than a raw pointer: OpenScreenNames and TopScreen test what it yields
// for null, and LoadNewUI asserts on it.
void UIManager::SetUIRoot(platform::Node* uiRoot) { root = platform::Handle<platform::Node>(uiRoot); }

void UIManager::RegisterScreen(std::string uiName, ScreenFactory factory, std::string fallbackLayout) {
  assert(factory && "RegisterScreen needs a factory that attaches the screen");
  // Assigning overwrites an earlier registration. A live screen already made under that name is
  // not affected, because Open looks in the cache before it uses a factory.
  factories_[std::move(uiName)] = Registration{std::move(factory), std::move(fallbackLayout)};
}

bool UIManager::IsRegistered(std::string_view uiName) const { return factories_.find(uiName) != factories_.end(); }

// The index gives a position in uiDic, and the handle there tells whether the screen still exists.
// Both containers are mutable because this const look-up also removes a dead entry.
UIBase* UIManager::Cached(std::string_view uiName) const {
  auto it = index_.find(uiName);
  if (it == index_.end()) return nullptr;
  if (UIBase* screen = uiDic[it->second].screen.Get()) return screen;
  // Destroyed with its engine (a test's, or before a relaunch): forget it, keep the order.
  uiDic.erase(uiDic.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Erasing moves the later entries down by one, so the positions are rebuilt: with A, B, C at 0,
  // 1, 2 and B gone, C goes from 2 to 1.
  index_.clear();
  for (std::size_t i = 0; i < uiDic.size(); ++i) index_.emplace(uiDic[i].name, i);
  return nullptr;
}

UIBase* UIManager::Open(std::string_view uiName) {
  static const Registration unregistered;
  auto it = factories_.find(uiName);
  // Refused only when the name is neither registered nor cached. A screen first opened by type is
  // cached without being registered, and its name still works here; the empty registration then
  // only fills the argument.
  if (it == factories_.end() && !Cached(uiName)) {
    platform::Log::Error("screen " + std::string(uiName) + " is not a registered screen class; not opened");
    return nullptr;
  }
  return Open(uiName, it == factories_.end() ? unregistered : it->second);
}

UIBase* UIManager::Open(std::string_view uiName, const Registration& how) {
  UIBase* screen = Cached(uiName);
  if (!screen) screen = LoadNewUI(std::string(uiName), how);
  if (!screen) return nullptr;
  // TopScreen and OpenScreenNames walk the root's children from the last one, so this step is what
  // makes a screen the top one, including a cached screen that is opened again.
  screen->GetNode().SetAsLastSibling();
  screen->Show();
  AnnounceSprites(screen->GetNode(), platform::Engine::Current().Service<ScreenSprites>());
  return screen;
}

std::string UIManager::LayoutOf(std::string_view uiName, const std::string& fallbackLayout) {
  const platform::Resources& resources = platform::Engine::Current().GetResources();
  std::string path = std::string(LayoutFolder) + std::string(uiName);
  // The class's own layout wins; for "ShopUI" that is "Prefabs/UI/ShopUI". The look-up in the
  // return tests whichever path was chosen, so a fallback that does not exist also ends as an
  // empty text.
  if (!resources.Find(path) && !fallbackLayout.empty()) path = fallbackLayout;
  return resources.Find(path) ? path : std::string();
}

void UIManager::Preload(std::string_view uiName) {
  auto registered = factories_.find(uiName);
  // A name without a registration can still be preloaded from its own layout; it just has no
  // fallback.
  const std::string path =
      LayoutOf(uiName, registered == factories_.end() ? std::string() : registered->second.fallbackLayout);
  if (path.empty()) return;
  platform::Engine& engine = platform::Engine::Current();
  if (auto layout = engine.GetPrefabs().Load(path))
    FindSprites(*layout, engine.GetResources(), engine.Service<ScreenSprites>());
}

UIBase* UIManager::LoadNewUI(const std::string& uiname, const Registration& how) {
  assert(root && "UIManager::SetUIRoot must be given the UI root before a screen opens");
  platform::Engine& engine = platform::Engine::Current();
  const std::string path = LayoutOf(uiname, how.fallbackLayout);
  if (path.empty()) {
    platform::Log::Error("screen " + uiname + ": its layout " + std::string(LayoutFolder) + uiname +
                         " is missing; not opened");
    return nullptr;
  }
  auto layout = engine.GetPrefabs().Load(path);
  if (!layout) {
    platform::Log::Error("screen " + uiname + ": its layout " + path + " is not a node tree; not opened");
    return nullptr;
  }
  FindSprites(*layout, engine.GetResources(), engine.Service<ScreenSprites>());
  // One batch: the screen wakes with its layout, and everything stays inactive until Show,
  // so OnCreate always runs before the first OnActive.
  platform::Lifecycle& lifecycle = engine.GetLifecycle();
  // Each path from here on must reach EndBatch, so a failure in between only leaves node or screen
  // null and is handled after the batch has ended.
  lifecycle.BeginBatch();
  platform::Node* node = engine.GetPrefabs().Instantiate(layout, root.Get(), path);
  UIBase* screen = nullptr;
  if (node) {
    node->SetActive(false);
    node->SetLocalScale(platform::Vector3::One());
    node->SetLocalPosition({});
    if (auto* rect = node->GetComponent<platform::widgets::RectTransform>()) {
      // Both offsets become zero whatever the layout stores. A layout root without a RectTransform
      // gets only the scale and position set above.
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
    // Calling an empty std::function throws, so a registration without a factory gives null here
    // and takes the failure path below.
    screen = how.factory ? how.factory(*node) : nullptr;
  }
  lifecycle.EndBatch();
  if (!screen) {
    // A node that was built but got no screen is destroyed, so a failed opening leaves no layout
    // behind under the root.
    if (node) platform::Node::Destroy(node);
    platform::Log::Error("screen " + uiname + ": no screen class to attach; not opened");
    return nullptr;
  }
  screen->uiName_ = uiname;
  // The size is read before push_back, so it is the position the new entry is about to take: with
  // two entries stored, the third gets 2. emplace would keep an older position for the same name,
  // which is why Open has Cached drop a dead entry before loading.
  index_.emplace(uiname, uiDic.size());
  uiDic.push_back({uiname, platform::Handle<UIBase>(screen)});
  return screen;
}

void UIManager::Close(std::string_view uiName) {
  // A name that was never opened has no cached screen, so closing it does nothing and loads
  // nothing.
  if (UIBase* screen = Cached(uiName)) screen->Close();
}

UIBase* UIManager::GetUI(std::string_view uiName) const { return Cached(uiName); }

void UIManager::CloseAll() {
  // Over a copy: a screen's OnDisActive may open another screen.
  std::vector<platform::Handle<UIBase>> screens;
  screens.reserve(uiDic.size());
  for (const Entry& e : uiDic) screens.push_back(e.screen);
  // Each handle is resolved just before its use, so a screen destroyed by an earlier hide is
  // skipped. A screen first made during the walk is not in the copy and is not hidden by this
  // call.
  for (const auto& handle : screens)
    if (UIBase* screen = handle.Get(); screen && !screen->IsKeptByCloseAll()) screen->HideSelf();
}

std::vector<std::string> UIManager::OpenScreenNames() const {
  std::vector<std::string> names;
  const platform::Node* r = root.Get();
  if (!r) return names;
  // The test comes before the decrement, so the unsigned index runs from ChildCount() - 1 down to
  // 0 and a root without children skips the loop.
  for (std::size_t i = r->ChildCount(); i-- > 0;) {
    const platform::Node* child = r->Child(i);
    if (!child->ActiveInHierarchy()) continue;
    if (const UIBase* screen = child->GetComponent<UIBase>()) names.push_back(screen->UIName());
  }
  return names;
}

UIBase* UIManager::TopScreen() const {
  const platform::Node* r = root.Get();
  if (!r) return nullptr;
  for (std::size_t i = r->ChildCount(); i-- > 0;) {
    const platform::Node* child = r->Child(i);
    if (!child->ActiveInHierarchy()) continue;
    // The root may have active children that are not screens; the walk passes over them and stops
    // at the first one that carries a UIBase.
    if (UIBase* screen = child->GetComponent<UIBase>()) return screen;
  }
  return nullptr;
}

void UIManager::ShowNoVideo() { ShowTips(NoVideoText); }

void UIManager::SetPurchaserLoading(bool state) {
  if (state) {
    Open(PurchaseLoadingUIName);
  } else {
    Close(PurchaseLoadingUIName);
  }
}

platform::Node* UIManager::ShowTips(platform::Vector3 pos, platform::Node* parent, std::string_view con) {
  platform::Node* tip = core::PoolManager::Instance().GetPool(LayoutFolder, TipsPoolName, pos);
  if (!tip) return nullptr;
  if (parent) tip->SetParent(parent);
  // Parent, scale and text are set on each call, because a tip from the pool may have been used
  // before with other values.
  tip->SetLocalScale(platform::Vector3::One());
  if (auto* text = tip->GetComponentInChildren<platform::widgets::Text>(true)) text->text = std::string(con);
  return tip;
}

void UIManager::ShowTips(std::string_view con) {
  UIBase* screen = Instance().Open(MessageScreen::TipsUIName);
  if (!screen) return;
  // The screen is found by name only, so its class is checked before Refresh; if another class is
  // registered under that name, the text goes to the log instead.
  if (auto* message = dynamic_cast<MessageScreen*>(screen)) {
    message->Refresh(con);
  } else {
    platform::Log::Warning("screen " + screen->UIName() + " cannot show the prompt \"" + std::string(con) + "\"");
  }
}

void UIManager::ShowGetGold() { Instance().Open(GetGoldUIName); }
void UIManager::ShowNeedMoeny() { ShowTips(NeedMoneyText); }
void UIManager::ShowNoPosition() { ShowTips(NoPositionText); }

}  // namespace ui
