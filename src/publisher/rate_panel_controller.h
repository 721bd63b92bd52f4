#pragma once
// The rating panel: "like" sends the player to the store page, "dislike" turns the panel into
// a suggestion form (stars, text, optional e-mail) that is uploaded to the feedback service
// with the encrypted parameter block. One panel at a time, opened by ShowPanel from the
// resource "RateCanvas". The panel slides in and out on fixed steps of the game clock.
//
// A send that fails (no parameter block, no answer, an HTTP error, an answer that is not the
// service's JSON or an error code) keeps the form open with the player's text and the tip
// CouldNotSendTip; only a sent form closes the panel.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "publisher/feedback_upload.h"

namespace platform::widgets {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace platform::widgets

namespace publisher {

enum class RatePanelType { RatePanel = 0, Suggestion = 1 };

class RatePanelController final : public platform::Component {
 public:
  static constexpr const char* ResourcePath = "RateCanvas";
  static constexpr const char* NoProductIdError = "请填写ProductID";
  static constexpr const char* ContentStarsLabel = "\n用户评价星级:";
  static constexpr const char* CouldNotSendTip = "Your feedback could not be sent. Please try again.";
  static constexpr float FixedStep = 0.02f;  // seconds of game time per slide step

  // The upload address of this run (build setting "feedbackUrl" or --feedback-url); empty:
  // every send fails with the tip.
  static inline std::string url;

  static void ShowPanel(std::function<void()> onLikeButtonClicked, std::function<void()> onDislikeButtonClicked,
                        std::function<void(const std::string&)> onSendButtonClicked,
                        std::function<void(RatePanelType)> onPanelClose);
  static bool IsShowing() { return _isShowing; }
  // The open panel, or null.
  static RatePanelController* Current();

  // The form as it is uploaded: "feedback_id", "email" (only when given), "contact_way",
  // "content", "common_code", "request_time".
  static FormFields BuildForm(const std::string& content, const std::string& email, const std::string& commonCode,
                              std::int64_t requestTime);
  // Suggestion text + ContentStarsLabel + the star score.
  static std::string Content(const std::string& suggestion, int score);

  RatePanelType CurrentType() const { return _currentType; }
  bool Sending() const { return sending_; }
  float BackgroundY() const;
  float Height() const { return height; }
  // The tip showing under the form, or empty.
  std::string Tip() const;

  // Layout fields.
  int productID = 0;
  std::string font;
  float height = 0;

  void Deserialize(const nlohmann::json& fields) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Slide { None, In, Out };

  void OnClose();
  void OnLike();
  void OnDislike();
  void OnSend();
  void Sent(const FeedbackOutcome& outcome);
  void ShowTip(const std::string& tip);
  void CloseSequence();
  void SlideTo(Slide slide, std::function<void()> then);
  void StepSlide(float dt);
  void StepLift(float dt);
  void EndEdit();

  static inline bool _isShowing = false;
  static inline std::function<void()> _onLikeButtonClicked;
  static inline std::function<void()> _onDislikeButtonClicked;
  static inline std::function<void(const std::string&)> _onSendButtonClicked;
  static inline std::function<void(RatePanelType)> _onPanelClose;

  RatePanelType _currentType = RatePanelType::RatePanel;
  float _backgroundPanelHeight = 0;
  float _moveSpeed = 0;
  std::string _url;
  bool _suggestionMovePanelUp = false;
  bool _emailMovePanelUp = false;

  platform::Node* RatePanel = nullptr;
  platform::Node* Suggestion = nullptr;
  platform::widgets::InputField* SuggestionText = nullptr;
  platform::widgets::InputField* EmailText = nullptr;
  platform::widgets::Button* CloseButton = nullptr;
  platform::widgets::Button* LikeButton = nullptr;
  platform::widgets::Button* DisLikeButton = nullptr;
  platform::widgets::Button* SendButton = nullptr;
  platform::widgets::RectTransform* BackgroundPanel = nullptr;
  platform::widgets::Text* TipText = nullptr;

  Slide slide_ = Slide::None;
  float slideY_ = 0;
  float slideTarget_ = 0;
  float stepClock_ = 0;
  std::function<void()> afterSlide_;
  float liftWait_ = -1;  // seconds left before a keyboard lift starts; <0 none pending
  float liftTarget_ = 0;
  bool lifting_ = false;
  bool closing_ = false;
  bool sending_ = false;
  bool started_ = false;
};

}  // namespace publisher
