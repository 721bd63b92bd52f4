/*
 * Pages a scroll view by steering its normalised position toward targetPagePosition. Awake
 * resolves the grid and Init collects the pages and their positions. A finished drag, ToLeft,
 * ToRight and SetCurrentPageIndex all go through AimAt, which keeps the current page and the
 * target in step, and Update eases the view there while no drag is running. Until Init has run
 * there are no pages to choose.
 */
#include "ui/ugui_center_on_child.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace ui {

namespace {

// The index of the value nearest `position`; the lower index on a tie.
int Nearest(const std::vector<float>& positions, float position) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(positions.size()); ++i)
    if (std::fabs(positions[i] - position) < std::fabs(positions[best] - position)) best = i;
  return best;
}

}  // namespace

void UGUICenterOnChild::Awake() {
  // A grid already assigned in code takes precedence over the path from the layout.
  if (!UIGrid && !gridPath_.empty()) {
    UIGrid = GetNode().Find(gridPath_);
    if (!UIGrid)
      platform::Log::Warning("layout " + GetNode().sourceFile + ": node " + GetNode().Name() + ": UIGrid '" +
                             gridPath_ + "' names no node below it");
  }
}

void UGUICenterOnChild::Start() {
  if (isAutoInit) Init();
}

platform::widgets::ScrollRect* UGUICenterOnChild::ScrollView() {
  // Looked up on demand and tried again while empty, so callers must still expect null.
  if (!_scrollRect) _scrollRect = GetNode().GetComponent<platform::widgets::ScrollRect>();
  return _scrollRect.Get();
}

void UGUICenterOnChild::Init() {
  if (isInit) return;
  if (platform::Node* grid = UIGrid.Get()) {
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
      platform::Node* child = grid->Child(i);
      if (!child->ActiveSelf()) continue;
      const bool known = std::any_of(items.begin(), items.end(), [&](const auto& h) { return h.Get() == child; });
      if (!known) items.emplace_back(child);
    }
  } else {
    platform::Log::Warning("UGUICenterOnChild on " + GetNode().Name() + ": no UIGrid, so no pages");
  }
  pageCount = static_cast<int>(items.size());
  pageArray.assign(pageCount, 0.0f);
  // Starting at 1 leaves page 0 at 0 and keeps a single page from dividing by zero. Five pages
  // give 0, 0.25, 0.5, 0.75 and 1.
  for (int i = 1; i < pageCount; ++i) pageArray[i] = static_cast<float>(i) / static_cast<float>(pageCount - 1);
  isInit = true;
}

float UGUICenterOnChild::ViewPosition() {
  platform::widgets::ScrollRect* view = ScrollView();
  if (!view) return 0;
  return view->horizontal ? view->HorizontalNormalizedPosition() : view->VerticalNormalizedPosition();
}

void UGUICenterOnChild::Update() {
  platform::widgets::ScrollRect* view = ScrollView();
  if (isDrag || !isInit || !view) return;
  // At speed 8 a 0.05 s frame gives 0.4, so a view at 0 aiming for 0.5 moves to 0.2. The cap at 1
  // prevents overshoot on long frames.
  const float t = std::min(1.0f, scrollSpeed * static_cast<float>(platform::Engine::Current().GetTime().deltaTime));
  // Horizontal wins when both axes are enabled, the same choice ViewPosition makes, so the page is
  // picked on the axis that moves.
  if (view->horizontal) {
    const float p = view->HorizontalNormalizedPosition();
    view->SetHorizontalNormalizedPosition(p + (targetPagePosition - p) * t);
  } else if (view->vertical) {
    const float p = view->VerticalNormalizedPosition();
    view->SetVerticalNormalizedPosition(p + (targetPagePosition - p) * t);
  }
}

void UGUICenterOnChild::OnEndDrag(platform::widgets::PointerEventData&) {
  isDrag = false;
  // Nearest returns 0 even for an empty list, and AimAt would then read past its end.
  if (pageArray.empty()) return;
  AimAt(Nearest(pageArray, ViewPosition()));
  // Only a finished drag reports its page; the other ways to change page do not call this.
  if (onMoveComplete) onMoveComplete(currentPage);
}

// Needs a valid page index, since pageArray is read unchecked; each caller tests its own range.
void UGUICenterOnChild::AimAt(int page) {
  currentPage = page;
  targetPagePosition = pageArray[page];
}

void UGUICenterOnChild::ToLeft() {
  if (currentPage > 0) AimAt(currentPage - 1);
}

void UGUICenterOnChild::ToRight() {
  if (currentPage < pageCount - 1) AimAt(currentPage + 1);
}

void UGUICenterOnChild::SetCurrentPageIndex(int index) {
  assert(index >= 0 && index < pageCount && "SetCurrentPageIndex: pass a page within 0..GetTotalPages()-1, after Init");
  // Still needed where NDEBUG removes the assert.
  if (index < 0 || index >= pageCount) return;
  AimAt(index);
}

void UGUICenterOnChild::Deserialize(const nlohmann::json& fields) {
  platform::LayoutFields f(fields, *this);
  f.Read("scrollSpeed", scrollSpeed);
  f.Read("UIGrid", gridPath_);
  f.Read("isAutoInit", isAutoInit);
}

}  // namespace ui
