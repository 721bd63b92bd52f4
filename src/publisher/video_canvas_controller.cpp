/*
 * Groups video cards by page and slides their shared panel in and out of view. Awake finds the
 * panel and parks it, Start fills the page map from the scene's frames and then from the cloud
 * layout, and PlayVideo and StopPlay work on that map. Only one playing page is remembered, so
 * StopPlay has to come before PlayVideo for another page if the first page's cards are to stop.
 */
#include "publisher/video_canvas_controller.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui/rect_transform.h"
#include "publisher/cloud_helper.h"
#include "publisher/utils.h"
#include "publisher/video_manager.h"

namespace publisher {

namespace {

// A missing object, a missing field or a value that is no number all read as 0, so an incomplete
// layout entry does not throw here.
float Number(const nlohmann::json& object, const char* outer, const char* inner) {
  auto o = object.find(outer);
  if (o == object.end() || !o->is_object()) return 0;
  auto i = o->find(inner);
  return i != o->end() && i->is_number() ? i->get<float>() : 0;
}

}  // namespace

void VideoFrameConfig::Deserialize(const nlohmann::json& fields) {
  Component::Deserialize(fields);
  platform::LayoutFields(fields, *this).Read("page", page);
}

void VideoCanvasController::Awake() {
  if (platform::Node* panel = GetNode().Find("Panel")) panel_ = platform::Handle<platform::Node>(panel);
  else platform::Log::Error("VideoCanvasController: " + GetNode().Name() + " has no child \"Panel\"");
  MovePanel(WaitingY, false);
}

void VideoCanvasController::MovePanel(float y, bool resetX) {
  if (!panel_) return;
  auto* rect = panel_->GetComponent<platform::widgets::RectTransform>();
  if (!rect) return;
  platform::Vector2 p = rect->AnchoredPosition();
  rect->SetAnchoredPosition({resetX ? 0 : p.x, y});
}

void VideoCanvasController::Register(int page, VideoCardPlayerController* card) {
  // The page's list is created only for a real card, so a frame without a player leaves no empty
  // page behind.
  if (card) cards_[page].emplace_back(card);
}

void VideoCanvasController::Start() {
  if (!panel_) return;
  std::vector<VideoFrameConfig*> frames;
  panel_->GetComponentsInChildren(frames, true);
  for (VideoFrameConfig* frame : frames) Register(frame->page, frame->GetNode().GetComponent<VideoCardPlayerController>());
  const std::string layout = CloudHelper::GetString(LayoutKey, "");
  if (layout.empty()) return;
  const auto configs = Utils::FromJson(layout);
  if (!configs) return;  // logged; the scene's own frames still play
  platform::Prefabs& prefabs = platform::Engine::Current().GetPrefabs();
  for (const nlohmann::json& entry : *configs) {
    if (!entry.is_object()) continue;
    Config config;
    config.page = entry.value("page", 0);
    config.size = {Number(entry, "size", "width"), Number(entry, "size", "height")};
    config.position = {Number(entry, "position", "x"), Number(entry, "position", "y")};
    platform::Node* card = prefabs.Instantiate(CardTemplate, panel_.Get());
    if (!card) return;  // the template is missing: logged by the loader
    if (auto* rect = card->GetComponent<platform::widgets::RectTransform>())
      rect->SetAnchoredPosition({config.position.x, config.position.y});
    // The card is resized by scale, not by its rectangle: a config of 900 by 450 gives a scale of
    // 2 by 1.
    card->SetLocalScale({config.size.width / TemplateSize, config.size.height / TemplateSize, 1});
    Register(config.page, card->GetComponent<VideoCardPlayerController>());
  }
}

void VideoCanvasController::PlayVideo(int page) {
  auto it = cards_.find(page);
  // A page without cards leaves the panel and playingPage_ as they are.
  if (it == cards_.end() || it->second.empty()) return;
  VideoManager::GetVideo();
  // Also sets x to 0; the two moves off screen keep the x they find.
  MovePanel(0, true);
  playingPage_ = page;
  for (auto& card : it->second)
    if (card) card->Play(page);
}

void VideoCanvasController::StopPlay() {
  // Makes a repeated call harmless. Without it the panel would move and cards_[-1] would add an
  // empty page to the map.
  if (playingPage_ < 0) return;
  MovePanel(StoppedY, false);
  for (auto& card : cards_[playingPage_])
    if (card) card->StopPlay();
  playingPage_ = -1;
}

std::size_t VideoCanvasController::CardCount(int page) const {
  auto it = cards_.find(page);
  return it == cards_.end() ? 0 : it->second.size();
}

const VideoCardPlayerController* VideoCanvasController::Card(int page, std::size_t i) const {
  auto it = cards_.find(page);
  return it == cards_.end() || i >= it->second.size() ? nullptr : it->second[i].Get();
}

}  // namespace publisher
