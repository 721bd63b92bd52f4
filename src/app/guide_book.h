#pragma once
// Placeholder of the new-player guide's bookkeeping until the guide screen exists: the
// steps by their stored keys "NewUserGuide_" + n (1 once closed). The merge-board half is
// complete once step 3 is closed; from then on no step is due.
namespace app {

class GuideBook {
 public:
  // At the Start state: reads whether step 3 has been closed.
  void Init();
  bool IsGuide(int index) const;
  bool IsComplete() const { return isCompleteGuide_; }

 private:
  bool isCompleteGuide_ = false;
};

}  // namespace app
