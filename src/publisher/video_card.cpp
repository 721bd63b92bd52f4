/*
 * Carries one card from picking a cached video to playing it and handling clicks. Awake wires the
 * button, player, texture and frames; PrepareVideo picks and starts loading, and the player's
 * callback starts playback unless the card is stopped. StartCard and StopCard switch _isStop and
 * the button together. Picks and frame turns go through Turn(), so cards that share it advance
 * each other's sequence.
 */
#include "publisher/video_card.h"

#include "platform/motion/animator.h"
#include "platform/node.h"
#include "platform/tessar_cloud.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"
#include "publisher/click_helper.h"
#include "publisher/game_center_android_util.h"
#include "publisher/utils.h"
#include "publisher/video_manager.h"

namespace publisher {

namespace {
platform::TessarCloud& Sdk() { return platform::Engine::Current().Service<platform::TessarCloud>(); }
}  // namespace

void VideoCard::Awake() {
  platform::Node& node = GetNode();
  if (auto* button = node.GetComponent<platform::widgets::Button>()) {
    button_ = platform::Handle<platform::widgets::Button>(button);
    button->SetInteractable(false);
    button->onClick.AddListener([this] { OnClick(); });
  }
  if (platform::Node* frames = node.Find("Frames"))
    for (std::size_t i = 0; i < frames->ChildCount(); ++i)
      uiFrames_.emplace_back(frames->Child(i));
  // ChangeFrame may keep the current frame on this card's first video, because another card used
  // up the turn. Index -1 would then read outside uiFrames_.
  if (currentFrame_ < 0 && !uiFrames_.empty()) currentFrame_ = 0;
  auto* player = node.GetComponent<platform::VideoPlayer>();
  if (!player) player = node.AddComponent<platform::VideoPlayer>();
  player->prepareCompleted = [this](platform::VideoPlayer&) { OnPrepared(); };
  player->targetTexture = std::make_shared<platform::RenderTexture>(TextureSize, TextureSize);
  player_ = platform::Handle<platform::VideoPlayer>(player);
  if (platform::Node* content = node.Find("Content")) {
    content_ = platform::Handle<platform::Node>(content);
    // The raw image and the player hold the same texture, so decoded frames show without copying.
    if (auto* raw = content->GetComponent<platform::widgets::RawImage>()) raw->renderTexture = player->targetTexture;
    content->SetActive(false);
  }
}

bool VideoCard::ContentShown() const { return content_ && content_->ActiveSelf(); }
bool VideoCard::Clickable() const { return button_ && button_->Interactable(); }
bool VideoCard::PlayerReady() const { return player_ && (player_->IsPrepared() || player_->IsPreparing()); }

void VideoCard::StartCard() {
  ++playCount_;
  if (button_) button_->SetInteractable(true);
  // Until this is false, OnPrepared ignores a finished preparation and the video does not start.
  _isStop = false;
}

bool VideoCard::PrepareVideo() {
  package_.clear();
  clickEventName_.clear();
  playEventName_.clear();
  const KeyedTexts& cached = VideoManager::VideoPath();
  if (cached.Empty() || !player_) return false;
  // With three cached videos the picks run 0, 1, 2, 0. The counter moves on even if the file check
  // below fails, so the next call tries the following video.
  const auto [key, file] = cached.At(Turn().index++ % cached.Size());
  // The key is the MD5 expected of the file, so a damaged file is reported as lost just like a
  // missing one.
  if (!Utils::FileExists(file, key)) {
    VideoManager::FileLost(key);
    return false;
  }
  clickEventName_ = "gc_20005";
  playEventName_ = "gc_20002";
  package_ = VideoManager::packages().Get(key);
  link_ = VideoManager::links().Get(key);
  title_ = VideoManager::titles().Get(key);
  player_->Stop();
  player_->url = file;
  player_->Prepare();
  // Has to follow the title_ assignment, since it writes that title into the frame.
  ChangeFrame();
  return true;
}

void VideoCard::LogPlay() {
  platform::TessarCloud& sdk = Sdk();
  const std::string label = sdk.GetTessarLabel(), installed = sdk.GetInstalledPackage();
  ClickHelper::LogEvent("gc_20001", title_, package_, label, {}, installed, PageName());
  // Empty when the last PrepareVideo found nothing to play, which leaves only the first event
  // logged.
  if (!playEventName_.empty()) ClickHelper::LogEvent(playEventName_, title_, package_, {}, {}, {}, PageName());
}

void VideoCard::ChangeFrame() {
  if (uiFrames_.empty()) return;
  Turns& turn = Turn();
  // The count starts at 0, so the first video takes frame 0 and sets it to 2. The second brings it
  // to 1 and keeps the frame; the third reaches 0 and takes frame 1.
  if (--turn.changeUiCount <= 0) {
    turn.changeUiCount = playCountToChangeUi;
    for (auto& frame : uiFrames_)
      if (frame) frame->SetActive(false);
    currentFrame_ = turn.uiIndex++ % static_cast<int>(uiFrames_.size());
  }
  platform::Node* frame = uiFrames_[currentFrame_].Get();
  if (!frame) return;
  frame->SetActive(true);
  SetAnimator(*frame, true);
  if (platform::Node* title = frame->Find("Title"))
    if (auto* text = title->GetComponent<platform::widgets::Text>()) text->text = title_;
}

void VideoCard::SetAnimator(platform::Node& frame, bool enabled) {
  if (auto* animator = frame.GetComponent<platform::Animator>()) animator->SetEnabled(enabled);
}

void VideoCard::OnPrepared() {
  if (_isStop) return;
  PlayPrepared();
}

void VideoCard::PlayPrepared() {
  // Uses player_ unchecked, so a caller must know that the player exists, for example through
  // PlayerReady.
  player_->Play();
  if (content_) content_->SetActive(true);
}

void VideoCard::StopCard() {
  // Set before the player is stopped, so a preparation that completes late cannot bring the
  // content back.
  _isStop = true;
  if (content_) content_->SetActive(false);
  if (currentFrame_ >= 0 && uiFrames_[currentFrame_]) SetAnimator(*uiFrames_[currentFrame_], false);
  if (player_) player_->Stop();
  if (button_) button_->SetInteractable(false);
}

void VideoCard::OnClick() {
  ClickHelper::LogEvent(clickEventName_, title_, package_, {}, {}, {}, PageName());
  const int opened = GameCenterAndroidUtil::OpenUrl(link_);
  const std::string label = Sdk().GetTessarLabel(), result = std::to_string(opened);
  // Logged after the link was opened because it carries the opener's result; the click itself is
  // logged before.
  ClickHelper::LogEvent("gc_20004", title_, package_, label, result, {}, PageName());
  ClickHelper::RecordClickTime(package_, 1);
}

}  // namespace publisher
