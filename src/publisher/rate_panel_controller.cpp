/*
 * Runs the rating panel from opening to closing. ShowPanel keeps the caller's callbacks and
 * instantiates the prefab; Start finds the nodes, binds the buttons and slides the background in,
 * and Update advances the slide and the lift above the keyboard. A like or a close leads to
 * CloseSequence, while a dislike slides the panel out, swaps in the suggestion page and slides it
 * back. Sending uploads that page's text, and Sent closes the panel on success or shows a tip on
 * failure.
 */
#include "publisher/rate_panel_controller.h"

#include <nlohmann/json.hpp>

#include "platform/build_settings.h"
#include "platform/device_info.h"
#include "platform/engine.h"
#include "platform/link_opener.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "publisher/feedback_param_util.h"
#include "publisher/stars_controller.h"

namespace publisher {

namespace {

using platform::Log;
namespace widgets = platform::widgets;

platform::Handle<RatePanelController> current;

constexpr float SuggestionLift = 670;
constexpr float EmailLift = 800;
constexpr float LiftDelay = 0.5f;

// The same error covers a missing node and a node without the component. The result may be null,
// so later uses check it.
template <class T>
T* Find(const platform::Node& root, std::string_view name) {
  platform::Node* node = root.FindInDescendants(name);
  T* found = node ? node->GetComponent<T>() : nullptr;
  if (!found) Log::Error(std::string("RatePanelController: RateCanvas lacks the node ") + std::string(name));
  return found;
}

void SetActive(platform::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

void RatePanelController::ShowPanel(std::function<void()> onLikeButtonClicked,
                                    std::function<void()> onDislikeButtonClicked,
                                    std::function<void(const std::string&)> onSendButtonClicked,
                                    std::function<void(RatePanelType)> onPanelClose) {
  // A call while a panel is up is dropped together with its callbacks; the open panel keeps the
  // ones it has.
  if (_isShowing) return;
  _isShowing = true;
  _onLikeButtonClicked = std::move(onLikeButtonClicked);
  _onDislikeButtonClicked = std::move(onDislikeButtonClicked);
  _onSendButtonClicked = std::move(onSendButtonClicked);
  _onPanelClose = std::move(onPanelClose);
  // Lowers the flag again when no panel was made, so a failed attempt does not block the next.
  if (!platform::Engine::Current().GetPrefabs().Instantiate(ResourcePath)) _isShowing = false;
}

RatePanelController* RatePanelController::Current() { return current.Get(); }

std::string RatePanelController::Content(const std::string& suggestion, int score) {
  return suggestion + ContentStarsLabel + std::to_string(score);
}

// An empty email leaves out the "email" field, but "contact_way" is sent regardless.
FormFields RatePanelController::BuildForm(const std::string& content, const std::string& email,
                                          const std::string& commonCode, std::int64_t requestTime) {
  FormFields form{{"feedback_id", "0"}};
  if (!email.empty()) form.emplace_back("email", email);
  form.emplace_back("contact_way", email);
  form.emplace_back("content", content);
  form.emplace_back("common_code", commonCode);
  form.emplace_back("request_time", std::to_string(requestTime));
  return form;
}

// Fields absent from the layout keep their current values.
void RatePanelController::Deserialize(const nlohmann::json& fields) {
  productID = fields.value("productID", productID);
  font = fields.value("font", font);
  height = fields.value("height", height);
}

void RatePanelController::Awake() {
  current = platform::Handle<RatePanelController>(this);
  if (!font.empty()) {
    std::vector<widgets::Text*> texts;
    GetNode().GetComponentsInChildren(texts, true);
    for (auto* text : texts) text->font = font;
  }
}

void RatePanelController::Start() {
  const platform::Node& root = GetNode();
  _url = url;
  BackgroundPanel = Find<widgets::RectTransform>(root, "BackgroundPanel");
  _backgroundPanelHeight = BackgroundPanel ? BackgroundPanel->SizeDelta().y : 0;
  // Four background heights per second. Without a background this is 0, which StepSlide takes as
  // arrived, so the action after a slide still runs.
  _moveSpeed = 4 * _backgroundPanelHeight;
  if (productID <= 0) {
    // The panel cannot send anything without its product: it goes away rather than stay
    // half-made and block the next ShowPanel.
    Log::Error(NoProductIdError);
    _isShowing = false;
    platform::Node::Destroy(&GetNode());
    return;
  }
  platform::android::SoftKeyboard::hideInput = true;
  _currentType = RatePanelType::RatePanel;
  RatePanel = root.FindInDescendants("RatePanel");
  Suggestion = root.FindInDescendants("Suggestion");
  SuggestionText = Find<widgets::InputField>(root, "SuggestionText");
  EmailText = Find<widgets::InputField>(root, "EmailText");
  CloseButton = Find<widgets::Button>(root, "CloseButton");
  LikeButton = Find<widgets::Button>(root, "LikeButton");
  DisLikeButton = Find<widgets::Button>(root, "DisLikeButton");
  SendButton = Find<widgets::Button>(root, "SendButton");
  // Looked up without Find, so a layout that has no tip node logs no error.
  if (platform::Node* tip = root.FindInDescendants("TipText")) TipText = tip->GetComponent<widgets::Text>();
  auto bind = [](widgets::Button* button, std::function<void()> action) {
    if (!button) return;
    // Clears listeners already on the button, so a tap runs this action alone.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
  };
  bind(CloseButton, [this] { OnClose(); });
  bind(LikeButton, [this] { OnLike(); });
  bind(DisLikeButton, [this] { OnDislike(); });
  bind(SendButton, [this] { OnSend(); });
  for (auto* input : {SuggestionText, EmailText})
    if (input) input->onEndEdit.AddListener([this](const std::string&) { EndEdit(); });
  SetActive(RatePanel, true);
  SetActive(Suggestion, false);
  ShowTip("");
  // Opens Update's gate once the nodes are bound; the early return above leaves it shut.
  started_ = true;
  SlideTo(Slide::In, nullptr);
}

void RatePanelController::OnDestroy() {
  // A panel woken later may already be the current one.
  if (current.Get() == this) current = nullptr;
  // However the panel goes (its close sequence or its scene), the next ShowPanel may open one.
  _isShowing = false;
}

float RatePanelController::BackgroundY() const { return BackgroundPanel ? BackgroundPanel->AnchoredPosition().y : 0; }

void RatePanelController::Update() {
  if (!started_) return;
  const float dt = platform::Engine::Current().GetTime().deltaTime;
  StepLift(dt);
  if (slide_ == Slide::None) return;
  stepClock_ += dt;
  // Time left over is carried to the next frame, so the slide's speed does not depend on the frame
  // rate. slide_ is tested again each time because a step can end the slide.
  while (slide_ != Slide::None && stepClock_ >= FixedStep) {
    stepClock_ -= FixedStep;
    StepSlide(FixedStep);
  }
}

// A slide starts at the far end, wherever the panel is now: with a 600-high background and height
// 0, In runs from -600 to 0. It also replaces the pending action, so closing during a dislike's
// slide out cancels the page swap.
void RatePanelController::SlideTo(Slide slide, std::function<void()> then) {
  slide_ = slide;
  afterSlide_ = std::move(then);
  stepClock_ = 0;
  slideY_ = slide == Slide::In ? -_backgroundPanelHeight : height;
  slideTarget_ = slide == Slide::In ? height : -_backgroundPanelHeight;
}

void RatePanelController::StepSlide(float dt) {
  const bool up = slide_ == Slide::In;
  // The position is applied before it advances, so the first step shows the starting point.
  if (BackgroundPanel) BackgroundPanel->SetAnchoredPosition({0, slideY_});
  slideY_ += (up ? 1 : -1) * _moveSpeed * dt;
  if ((up && slideY_ >= slideTarget_) || (!up && slideY_ <= slideTarget_) || _moveSpeed <= 0) {
    // The last step may overshoot, so the panel is put exactly on the target.
    if (BackgroundPanel) BackgroundPanel->SetAnchoredPosition({0, slideTarget_});
    // Cleared before the action runs, since the action may call SlideTo and its new slide must not
    // be wiped.
    slide_ = Slide::None;
    // Moved to a local first: the action may store a new afterSlide_, which would otherwise
    // destroy the function while it is running.
    if (auto then = std::move(afterSlide_)) then();
  }
}

void RatePanelController::StepLift(float dt) {
  using platform::android::SoftKeyboard;
  // A lift begins when none is waiting or moving, and once per field until EndEdit clears the
  // flags. A negative liftWait_ means that no delay is running.
  if (liftWait_ < 0 && !lifting_ && SoftKeyboard::visible) {
    if (SuggestionText && SuggestionText->IsFocused() && !_suggestionMovePanelUp) {
      _suggestionMovePanelUp = true;
      // With a keyboard height of 700 the suggestion field lifts the panel to 1370, and the email
      // field to 1500.
      liftTarget_ = SoftKeyboard::height + SuggestionLift;
      liftWait_ = LiftDelay;
    } else if (EmailText && EmailText->IsFocused() && !_emailMovePanelUp) {
      _emailMovePanelUp = true;
      liftTarget_ = SoftKeyboard::height + EmailLift;
      liftWait_ = LiftDelay;
    }
  }
  if (liftWait_ >= 0) {
    liftWait_ -= dt;
    if (liftWait_ < 0) {
      lifting_ = true;
      // The climb starts from 0 whatever the resting height, and moves from the next frame on
      // because of the return below.
      if (BackgroundPanel) BackgroundPanel->SetAnchoredPosition({0, 0});
    }
    return;
  }
  if (lifting_ && BackgroundPanel) {
    const float y = std::min(BackgroundPanel->AnchoredPosition().y + _moveSpeed * dt, liftTarget_);
    BackgroundPanel->SetAnchoredPosition({0, y});
    if (y >= liftTarget_) lifting_ = false;
  }
}

// Cancels a waiting or moving lift, puts the panel back at its resting height and lets the next
// focus lift it again.
void RatePanelController::EndEdit() {
  liftWait_ = -1;
  lifting_ = false;
  if (BackgroundPanel) BackgroundPanel->SetAnchoredPosition({0, height});
  _suggestionMovePanelUp = false;
  _emailMovePanelUp = false;
}

void RatePanelController::CloseSequence() {
  // A second close would restart the slide from the top.
  if (closing_) return;
  closing_ = true;
  SlideTo(Slide::Out, [this] {
    _isShowing = false;
    // The callback and the panel type are taken into locals because they are needed after Destroy.
    // The callback runs last, with the flag down and the old callbacks cleared, so it can call
    // ShowPanel without losing what that call stores.
    auto onClose = std::move(_onPanelClose);
    _onLikeButtonClicked = nullptr;
    _onDislikeButtonClicked = nullptr;
    _onSendButtonClicked = nullptr;
    const RatePanelType type = _currentType;
    platform::Node::Destroy(&GetNode());
    if (onClose) onClose(type);
  });
}

void RatePanelController::OnClose() { CloseSequence(); }

void RatePanelController::OnLike() {
  if (closing_) return;
  if (_onLikeButtonClicked) _onLikeButtonClicked();
  const std::string package = platform::Engine::Current().Service<platform::BuildSettings>().Text("packageName");
  platform::android::OpenUrl(std::string(platform::android::MarketPrefix) + package);
  CloseSequence();
}

void RatePanelController::OnDislike() {
  // Taps during a slide, the opening one included, are ignored; otherwise a second tap would
  // restart it and report the dislike twice.
  if (closing_ || slide_ != Slide::None) return;
  if (_onDislikeButtonClicked) _onDislikeButtonClicked();
  SlideTo(Slide::Out, [this] {
    // The pages are swapped while the background is at its lowered end, then it comes back up with
    // the suggestion page.
    SetActive(RatePanel, false);
    SetActive(Suggestion, true);
    _currentType = RatePanelType::Suggestion;
    SlideTo(Slide::In, nullptr);
  });
}

void RatePanelController::OnSend() {
  // One upload at a time; sending_ stays set until Sent clears it.
  if (closing_ || sending_) return;
  StarsController* stars = StarsController::Instance();
  const std::string content = Content(SuggestionText ? SuggestionText->GetText() : "", stars ? stars->Score() : 0);
  const std::string email = EmailText ? EmailText->GetText() : "";
  const auto commonCode = FeedbackParamUtil::Instance().GetCommonCode(productID);
  // Checked before anything is marked as sending, so the button stays usable for another try.
  if (!commonCode) {
    Log::Error("RatePanelController: nothing was sent: the parameter block could not be encrypted");
    ShowTip(CouldNotSendTip);
    return;
  }
  platform::Engine& engine = platform::Engine::Current();
  // Whole seconds since the Unix epoch; the integer division drops the fraction.
  const std::int64_t requestTime = (engine.GetClock().NowTicks() - platform::UnixEpochTicks) / platform::TicksPerSecond;
  FormFields form = BuildForm(content, email, *commonCode, requestTime);
  sending_ = true;
  ShowTip("");
  if (SendButton) SendButton->SetInteractable(false);
  if (_url.empty()) {
    // Goes through the ordinary failure path, which clears sending_ and enables the button again.
    Sent({false, "no upload address is set", {}});
  } else {
    // The upload may finish after the panel is gone. The handle is then empty and the outcome is
    // dropped, where a captured this would dangle.
    platform::Handle<RatePanelController> self(this);
    FeedbackUpload::Start(_url, std::move(form), [self](const FeedbackOutcome& outcome) {
      if (RatePanelController* panel = self.Get()) panel->Sent(outcome);
    });
  }
  // Reports that the user sent something, not that it arrived: it runs whatever the outcome.
  if (_onSendButtonClicked) _onSendButtonClicked(content);
}

void RatePanelController::Sent(const FeedbackOutcome& outcome) {
  sending_ = false;
  if (SendButton) SendButton->SetInteractable(true);
  if (outcome.sent) {
    Log::Info("反馈成功");
    CloseSequence();
    return;
  }
  // The panel and the typed text stay, so the user can send again.
  Log::Error("RatePanelController: the feedback could not be sent: " + outcome.error);
  ShowTip(CouldNotSendTip);
}

std::string RatePanelController::Tip() const {
  // A hidden tip reads as empty.
  return TipText && TipText->GetNode().ActiveInHierarchy() ? TipText->text : std::string();
}

void RatePanelController::ShowTip(const std::string& tip) {
  if (!TipText) return;
  TipText->text = tip;
  // An empty tip hides the node, which is how earlier messages are cleared.
  TipText->GetNode().SetActive(!tip.empty());
}

}  // namespace publisher
