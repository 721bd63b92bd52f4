#pragma once
// Opens, caches, finds and closes the screens by class, under the one UI root that lives for
// the whole run, and offers the short prompts many screens share. A screen's key is its
// class name; its layout is "Prefabs/UI/" + that name. A screen, once made, stays cached
// and under the root (each class has at most one instance); opening brings it to the top.
//
// Screens are opened by type (Open<ShopUI>()) or, for code that cannot name the type (the
// game manager's hooks, the driver, tests), by class name once the class is registered
// (RegisterScreen<ShopUI>() or a named factory).
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton_self.h"
#include "core/type_name.h"
#include "platform/math.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/text_hash.h"
#include "ui/button_binding.h"
#include "ui/ui_base.h"

namespace ui {

class UIManager : public core::SingletonSelf<UIManager> {
 public:
  // Attaches a new screen of the class to its freshly loaded layout node.
  using ScreenFactory = std::function<UIBase*(platform::Node&)>;

  static constexpr std::string_view LayoutFolder = "Prefabs/UI/";
  static constexpr std::string_view NoVideoText = "No videos this time";
  static constexpr std::string_view NeedMoneyText = "you need more money !";
  static constexpr std::string_view NoPositionText = "no position !";
  // Screens of the layers above, opened here by class name.
  static constexpr std::string_view GetGoldUIName = "GetGoldUI";
  static constexpr std::string_view PurchaseLoadingUIName = "PurchaseLoadingUI";

  // Called once at start-up by the application object.
  void SetUIRoot(platform::Node* uiRoot);
  platform::Node* Root() const { return root.Get(); }

  // The cached screen, else a new one on its layout; brought to the top and shown. Null,
  // with one error logged, when the layout is missing; null when the cached screen is not a T.
  template <class T>
  T* Open() {
    static const Registration how{[](platform::Node& n) -> UIBase* { return n.AddComponent<T>(); }, {}};
    return dynamic_cast<T*>(Open(core::TypeName<T>(), how));
  }
  // By class name: the registered class, or null with one error when none is registered.
  UIBase* Open(std::string_view uiName);

  // Reads a screen's layout ahead of its first opening, and looks up the sprites it names
  // and announces them to the renderer (ScreenSprites), so that opening reads and searches no
  // file (the board reads those of its heavy screens while it is made, the battle its result
  // screen). Quiet when the layout is missing: the opening says so. A screen that loads
  // unannounced announces its sprites as it loads.
  template <class T>
  void Preload() {
    Preload(core::TypeName<T>());
  }
  void Preload(std::string_view uiName);

  template <class T>
  void Close() {
    Close(core::TypeName<T>());
  }
  void Close(std::string_view uiName);

  // The cached screen; never loads or shows.
  template <class T>
  T* GetUI() const {
    return dynamic_cast<T*>(GetUI(core::TypeName<T>()));
  }
  UIBase* GetUI(std::string_view uiName) const;

  // Hides every cached screen that is not kept (UIBase::IsKeptByCloseAll): no OnClose runs
  // and no closeAction is called.
  void CloseAll();

  // Shown screens, topmost first, by class name.
  std::vector<std::string> OpenScreenNames() const;
  // The shown screen drawn on top of the others; null when none shows.
  UIBase* TopScreen() const;

  void ShowNoVideo();
  // true: opens PurchaseLoadingUI; false: closes it.
  void SetPurchaserLoading(bool state);

  template <class T>
  void RegisterScreen() {
    RegisterScreen(core::TypeName<T>(), [](platform::Node& n) -> UIBase* { return n.AddComponent<T>(); });
  }
  // A later registration of the same name replaces the earlier one. `fallbackLayout` (a
  // resource path) serves while the class's own layout does not exist yet; stand-ins of
  // screens still to be built use it.
  void RegisterScreen(std::string uiName, ScreenFactory factory, std::string fallbackLayout = {});
  bool IsRegistered(std::string_view uiName) const;

  // The same binding as the screens' own SetBtnFunc, for widgets that are not screens.
  static void SetBtnFunc(platform::widgets::Button* btn, std::function<void()> ac, bool isSound) {
    BindButton(btn, std::move(ac), isSound);
  }
  template <class Ob>
  static void SetBtnFunc(platform::widgets::Button* btn, std::function<void(Ob)> ac, Ob ob, bool isSound) {
    BindButton(btn, BindArgument(std::move(ac), std::move(ob)), isSound);
  }

  // A floating text ("Tips" from the pool under "Prefabs/UI/") at world `pos`, under
  // `parent` when given; it returns itself to the pool after its layout's pool time.
  static platform::Node* ShowTips(platform::Vector3 pos, platform::Node* parent, std::string_view con);
  // The centred message of TipsUI (a MessageScreen); it closes itself after 1 s.
  static void ShowTips(std::string_view con);
  static void ShowGetGold();
  static void ShowNeedMoeny();
  static void ShowNoPosition();

 private:
  struct Entry {
    std::string name;
    platform::Handle<UIBase> screen;
  };

  struct Registration {
    ScreenFactory factory;
    std::string fallbackLayout;
  };

  UIBase* Open(std::string_view uiName, const Registration& how);
  // Loads the layout under the root and attaches the screen; null when the layout is missing.
  UIBase* LoadNewUI(const std::string& uiname, const Registration& how);
  // The class's own layout, else the registration's stand-in; empty when neither exists.
  static std::string LayoutOf(std::string_view uiName, const std::string& fallbackLayout);
  // The live cached screen; an entry whose screen was destroyed with its engine is dropped.
  UIBase* Cached(std::string_view uiName) const;

  platform::Handle<platform::Node> root;
  // In the order first opened, which is the order CloseAll walks.
  mutable std::vector<Entry> uiDic;
  mutable std::unordered_map<std::string, std::size_t, platform::TextHash, std::equal_to<>> index_;
  std::unordered_map<std::string, Registration, platform::TextHash, std::equal_to<>> factories_;
};

}  // namespace ui
