/*
 * Shows a cached promotion video in the slot's picture. ShouldShowNativeVideoPage picks a video
 * into info_, Play hands its file to the player, and OnPrepared reveals the picture once the
 * player reports it ready. NativeVideoSlot drives this from its node's enable and disable. Between
 * shows fromLastShowCount decides which chances are passed over.
 */
#include "publisher/native_video_controller.h"

#include "platform/layout_fields.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"
#include "publisher/click_helper.h"
#include "publisher/game_center_android_util.h"
#include "publisher/native_video_manager.h"

namespace publisher {

namespace {
platform::Handle<NativeVideoController> current;
}

const NativeVideoController* NativeVideoController::Current() { return current.Get(); }

void NativeVideoController::Awake() {
  current = platform::Handle<NativeVideoController>(this);
  Bind();
}

void NativeVideoController::OnDestroy() {
  // A controller woken later may have taken the place already; it must stay registered.
  if (current.Get() == this) current = nullptr;
}

void NativeVideoController::Bind() {
  // Play and StopPlay call Bind as well as Awake, so the flag keeps the click listener and the
  // texture from being set up twice.
  if (std::exchange(bound_, true)) return;
  platform::Node& node = GetNode();
  auto* player = node.GetComponent<platform::VideoPlayer>();
  if (!player) player = node.AddComponent<platform::VideoPlayer>();
  player->targetTexture = std::make_shared<platform::RenderTexture>(TextureSize, TextureSize);
  player->prepareCompleted = [this](platform::VideoPlayer&) { OnPrepared(); };
  player_ = platform::Handle<platform::VideoPlayer>(player);
  if (platform::Node* picture = node.Find("Picture")) {
    picture_ = platform::Handle<platform::Node>(picture);
    if (auto* button = picture->GetComponent<platform::widgets::Button>()) {
      button_ = platform::Handle<platform::widgets::Button>(button);
      button->onClick.AddListener([this] { OnClick(); });
      // Taps stay off until OnPrepared, because link_ has no target before Play fills it.
      button->SetInteractable(false);
    }
    if (platform::Node* video = picture->Find("Video"))
      if (auto* raw = video->GetComponent<platform::widgets::RawImage>()) raw->renderTexture = player->targetTexture;
    if (platform::Node* title = picture->Find("Title"))
      titleText_ = platform::Handle<platform::widgets::Text>(title->GetComponent<platform::widgets::Text>());
    picture->SetActive(false);
  } else {
    platform::Log::Error("NativeVideoController: " + node.Name() + " has no child \"Picture\"");
  }
}

bool NativeVideoController::Showing() const { return picture_ && picture_->ActiveSelf(); }

bool NativeVideoController::ShouldShowNativeVideoPage(int page) {
  ClickHelper::LogEvent("gc_40001", {}, {}, {});
  // The count must exceed the interval. With an interval of 2, a show sets it to 0 and the hide
  // makes it 1; the next chance is refused (2 >= 1), which with its own hide brings it to 3, and
  // the chance after that passes.
  if (NativeVideoManager::IntervalNumber() >= fromLastShowCount || !NativeVideoManager::GetEnable(page)) {
    fromLastShowCount += 1;
    return false;
  }
  info_ = NativeVideoManager::GetVideoInfo();
  return info_.has_value();
}

void NativeVideoController::Play() {
  Bind();
  ClickHelper::LogEvent("gc_40002", {}, {}, {});
  // info_ is empty when the feed had nothing to give.
  if (!info_ || !player_) return;
  package_ = info_->Package;
  link_ = info_->JumpLink;
  title_ = info_->Titles;
  player_->Stop();
  player_->url = info_->VideoPath;
  player_->Prepare();
}

void NativeVideoController::OnPrepared() {
  if (picture_) picture_->SetActive(true);
  if (titleText_) titleText_->text = title_;
  player_->Play();
  if (button_) button_->SetInteractable(true);
  // Reset here and not in Play, so a video that never becomes ready does not count as shown.
  fromLastShowCount = 0;
}

void NativeVideoController::StopPlay() {
  Bind();
  if (player_) player_->Stop();
  if (picture_) picture_->SetActive(false);
  if (button_) button_->SetInteractable(false);
  fromLastShowCount += 1;
}

void NativeVideoController::OnClick() {
  ClickHelper::LogEvent("gc_40003", {}, {}, {});
  GameCenterAndroidUtil::OpenUrl(link_);
}

void NativeVideoSlot::Deserialize(const nlohmann::json& fields) {
  Component::Deserialize(fields);
  platform::LayoutFields f(fields, *this);
  f.Read("page", page);
}

void NativeVideoSlot::OnEnable() {
  // The slot and its controller must sit on the same node; without a controller the slot does
  // nothing.
  auto* controller = GetNode().GetComponent<NativeVideoController>();
  if (controller && controller->ShouldShowNativeVideoPage(page)) controller->Play();
}

void NativeVideoSlot::OnDisable() {
  if (auto* controller = GetNode().GetComponent<NativeVideoController>()) controller->StopPlay();
}

}  // namespace publisher
