#pragma once
// The listener set of one ad format: six optional callbacks, each run by its Func.
#include <functional>
#include <string_view>

namespace ads {

struct ADAction {
  std::function<void()> onLoad;
  std::function<void(std::string_view reason)> onLoadFail;
  std::function<void()> onShow;
  std::function<void()> onClick;
  std::function<void()> onReward;
  std::function<void()> onClose;

  // A copy runs, so a callback may replace its own slot.
  void FuncOnLoad() const { Run(onLoad); }
  void FuncOnLoadFail(std::string_view reason) const {
    if (auto f = onLoadFail) f(reason);
  }
  void FuncOnShow() const { Run(onShow); }
  void FuncOnClick() const { Run(onClick); }
  void FuncOnReward() const { Run(onReward); }
  void FuncOnClose() const { Run(onClose); }

 private:
  static void Run(const std::function<void()>& slot) {
    if (auto f = slot) f();
  }
};

}  // namespace ads
