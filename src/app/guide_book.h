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
  // The step shown last becomes due no more; closing step 3 finishes the board's half.
  void Show(int index) { curGuideIndex_ = index; }
  void Close();
  int CurGuideIndex() const { return curGuideIndex_; }

 private:
  bool isCompleteGuide_ = false;
  int curGuideIndex_ = 0;
};

}  // namespace app
