/*
 * Runs a screen's life cycle around its node's activity and gives screens shared helpers for
 * buttons, tweens and widget lookup. Show and Close switch the node and then call the open and
 * close hooks through Guarded, while OnEnable and OnDisable tie the event subscriptions to the
 * activity hooks. Lookups by name read objDic, which finds nothing until CheckObjDic has
 * registered a tree.
 */
#include "ui/ui_base.h"

#include <string>
#include <vector>

#include "core/pool_manager.h"
#include "core/type_name.h"
#include "platform/guarded.h"
#include "platform/log.h"
#include "platform/motion/ui_tweener.h"
#include "platform/ui/raw_image.h"

namespace ui {

namespace {
constexpr const char* GunPoolPath = "Gun/";
constexpr const char* GunRenderPrefix = "CameraRender";

void CollectTweeners(platform::Node& node, bool child, std::vector<platform::UITweener*>& out) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    if (auto* t = dynamic_cast<platform::UITweener*>(node.ComponentAt(i)); t && !t->IsDestroyPending())
      out.push_back(t);
  if (!child) return;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectTweeners(*node.Child(i), true, out);
}
}  // namespace

const std::string& UIBase::UIName() const {
  // Filled on first use. typeid gives the most derived class only once construction is over, so
  // the name must not be asked for in a base constructor.
  if (uiName_.empty()) uiName_ = core::ShortTypeName(typeid(*this));
  return uiName_;
}

void UIBase::Show() {
  if (!created) {
    // Set before the hook runs, so a Show called from within OnCreate does not create the screen
    // twice.
    created = true;
    platform::Guarded(UIName(), "OnCreate", [this] { OnCreate(); });
  }
  GetNode().SetActive(true);
  platform::Guarded(UIName(), "OnOpen", [this] { OnOpen(); });
}

void UIBase::Close() {
  // Hiding comes first, so for a shown screen the event handlers are already off the bus when
  // OnClose runs.
  GetNode().SetActive(false);
  platform::Guarded(UIName(), "OnClose", [this] { OnClose(); });
}

void UIBase::HideSelf() {
  if (GetNode().ActiveSelf()) GetNode().SetActive(false);
}

void UIBase::OnEnable() {
  events_.Subscribe();
  OnActive();
}
void UIBase::OnDisable() {
  OnDisActive();
  events_.Unsubscribe();
}

platform::Node* UIBase::SetUIGun(platform::Node* parent, platform::widgets::RawImage* raw, int id,
                                 platform::Vector3 pos) {
  std::string name = GunRenderPrefix;  // appended: GCC 12 -O3 warns falsely on literal + to_string
  // An id of 7 gives the pooled name CameraRender7 and the texture Gun/CameraRender7.
  name += std::to_string(id);
  platform::Node* gun = core::PoolManager::Instance().GetPool(GunPoolPath, name, pos);
  if (!gun) return nullptr;
  if (parent) gun->SetParent(parent);
  // The preview camera renders into the target named after its pooled node.
  if (raw) raw->texture = GunPoolPath + name;
  return gun;
}

void UIBase::SetBtnFunc(platform::widgets::Button* btn, std::function<void()> ac, bool isSound) {
  BindButton(btn, std::move(ac), isSound);
}

void UIBase::PlayTweens() { PlayTweens(GetNode(), true); }

void UIBase::PlayTweens(platform::Node& target, bool child) {
  std::vector<platform::UITweener*> tweeners;
  CollectTweeners(target, child, tweeners);
  // The tweens are collected before any is restarted, so the restarts cannot disturb the walk over
  // the nodes.
  for (platform::UITweener* t : tweeners) {
    t->ResetToBeginning();
    t->SetEnabled(true);
  }
}

void UIBase::CheckObjDic(platform::Node& tran) {
  objDic[tran.Name()] = platform::Handle<platform::Node>(&tran);
  for (std::size_t i = 0; i < tran.ChildCount(); ++i) CheckObjDic(*tran.Child(i));
}

platform::Node* UIBase::GetChildNode(std::string_view cName) const {
  auto it = objDic.find(std::string(cName));
  // Null for an unregistered name, and also when the registered node has since been destroyed.
  return it == objDic.end() ? nullptr : it->second.Get();
}

void UIBase::WarnMissing(std::string_view cName) const {
  platform::Log::Warning("layout " + GetNode().sourceFile + ": node " + std::string(cName) + ": missing, " + UIName() +
                         " goes on without it");
}

}  // namespace ui
