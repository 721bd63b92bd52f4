#pragma once
// The base of every screen and popup. The layout carries no logic: the screen is attached
// to the loaded layout, finds its widgets by node name in OnCreate, binds its buttons and
// fills its texts. UIManager opens, caches and closes screens.
//
// Hook order, guaranteed here and by UIManager (screens only override the hooks):
//   first Show: OnCreate, OnActive, OnOpen     later Show: OnActive (if it was hidden), OnOpen
//   Close: OnDisActive (if it was shown), OnClose     HideSelf / CloseAll: OnDisActive only
// OnActive/OnDisActive follow the node's activity, so they also run when an ancestor is
// switched, and OnDisActive when the screen is destroyed while shown. A screen's routines
// stop when it is hidden.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/event_subscriptions.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "ui/button_binding.h"

namespace platform::widgets {
class RawImage;
}

namespace ui {

class UIBase : public platform::Component {
 public:
  // Run by the screen itself when it closes, for whoever opened it; may be empty.
  std::function<void()> closeAction;

  // The screen's class name, the key of its cache entry and of its layout.
  const std::string& UIName() const;

  void Show();
  // Runs OnClose also when the node was hidden already.
  void Close();
  // Hides without OnClose.
  void HideSelf();

  // True for screens that stay when every other screen is hidden (CloseAll): the battle
  // HUD and the loading screen, and classes derived from them.
  virtual bool IsKeptByCloseAll() const { return false; }

  bool Created() const { return created; }

 protected:
  // Slot order as the game defines it; empty here except SetUIGun.
  virtual void OnActive() {}
  virtual void OnDisActive() {}
  virtual void OnCreate() {}
  virtual void OnOpen() {}
  virtual void OnClose() {}
  // Takes "CameraRender" + id from the pool under "Gun/" at world `pos`, places it under
  // `parent` and shows what its camera renders in `raw`; returns the pooled node.
  virtual platform::Node* SetUIGun(platform::Node* parent, platform::widgets::RawImage* raw, int id,
                                   platform::Vector3 pos);

  // The screen's event handlers: state each once (in OnCreate) with
  //   Events().Add(EventNames::OnChangeGold, this, &MyUI::OnChangeGold);
  // they are on the bus exactly while the screen is shown (from before OnActive to after
  // OnDisActive) and never after it is gone. Do not subscribe by hand.
  core::EventSubscriptions& Events() { return events_; }

  // Rebinds the button (every earlier listener goes); the click runs `ac`, then the click
  // sound when `isSound`. An empty button is ignored.
  void SetBtnFunc(platform::widgets::Button* btn, std::function<void()> ac, bool isSound);
  template <class Ob>
  void SetBtnFunc(platform::widgets::Button* btn, std::function<void(Ob)> ac, Ob ob, bool isSound) {
    BindButton(btn, BindArgument(std::move(ac), std::move(ob)), isSound);
  }

  // Restarts every toolkit tween on the screen (or on `target`, and its descendants when
  // `child`) from its beginning.
  void PlayTweens();
  void PlayTweens(platform::Node& target, bool child);

  // Registers `tran` and its whole subtree by node name, depth first in child order: with
  // duplicate names the last one visited wins.
  void CheckObjDic(platform::Node& tran);
  platform::Node* GetChildNode(std::string_view cName) const;
  // The component T on the node registered as `cName`; null when there is none.
  template <class T>
  T* GetChildElement(std::string_view cName) const {
    platform::Node* node = GetChildNode(cName);
    return node ? node->GetComponent<T>() : nullptr;
  }
  // GetChildElement for a widget the screen cannot work without: a missing one logs one
  // warning naming the layout and the node, and the screen carries on without it.
  template <class T>
  T* RequireChildElement(std::string_view cName) const {
    T* found = GetChildElement<T>(cName);
    if (!found) WarnMissing(cName);
    return found;
  }

  std::unordered_map<std::string, platform::Handle<platform::Node>> objDic;
  bool created = false;

 private:
  void OnEnable() final;
  void OnDisable() final;
  void WarnMissing(std::string_view cName) const;

  friend class UIManager;
  core::EventSubscriptions events_;
  mutable std::string uiName_;  // the cache key; the dynamic class name when not set
};

}  // namespace ui
