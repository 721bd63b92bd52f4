#pragma once
// Snaps a scroll view to whole pages: the pages are the active children of UIGrid, spread
// evenly over the normalised scroll position (page i of n at i / (n - 1), a single page at
// 0). When a drag ends the view glides to the page nearest its position (the lower page on
// a tie) and onMoveComplete hears that page at once. Sits on the node of the ScrollRect.
// The pages are measured once (on start with isAutoInit, else at the first Init); pages
// added later are not counted. Layout fields: "scrollSpeed", "UIGrid" (path from this
// node), "isAutoInit".
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/object.h"
#include "platform/ui/event_handlers.h"

namespace platform::widgets {
class ScrollRect;
}

namespace ui {

class UGUICenterOnChild final : public platform::Component,
                                public platform::widgets::IBeginDragHandler,
                                public platform::widgets::IEndDragHandler {
 public:
  float scrollSpeed = 8;
  platform::Handle<platform::Node> UIGrid;
  bool isAutoInit = false;
  std::function<void(int)> onMoveComplete;

  void Init();
  void ToLeft();
  void ToRight();
  int GetCurrentPageIndex() const { return currentPage; }
  // The caller keeps `index` within the pages.
  void SetCurrentPageIndex(int index);
  int GetTotalPages() const { return pageCount; }

  float TargetPagePosition() const { return targetPagePosition; }
  bool IsInit() const { return isInit; }
  const std::vector<float>& PagePositions() const { return pageArray; }

  void OnBeginDrag(platform::widgets::PointerEventData&) override { isDrag = true; }
  void OnEndDrag(platform::widgets::PointerEventData&) override;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  platform::widgets::ScrollRect* ScrollView();
  // The normalised position along the axis the view scrolls on.
  float ViewPosition();
  void AimAt(int page);

  platform::Handle<platform::widgets::ScrollRect> _scrollRect;
  std::vector<float> pageArray;
  float targetPagePosition = 0;
  bool isDrag = false;
  int pageCount = 0;
  int currentPage = 0;
  std::vector<platform::Handle<platform::Node>> items;
  bool isInit = false;
  std::string gridPath_;
};

}  // namespace ui
