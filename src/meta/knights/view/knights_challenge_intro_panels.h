#pragma once

#include "engine/text/terms.h"
#include "engine/view.h"
#include "tutorials/views/tutorial_pointer_base.h"

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}  // namespace Kelvo::Lumora::MainScene

namespace Kelvo::Lumora::Knights {

class IKnightsChallengePopupIntroDelegate;
class KnightsChallengeIntroPopup;
class KnightsChallengeModel;
class KnightsChallengeTutorialView;
class VersusBar;

// One of the intro popup's two faces, which cross-fade. Either leads out through the popup's close button, which
// fades away while the face is blocked.
class KnightsChallengePanel : public Component {
 public:
  // As the popup wakes: its close button, and the taps that the panel hears.
  void Attach(KnightsChallengeIntroPopup& baseView, Button& dismissButton);
  // With the popup's data.
  void Initialize(Weak<IKnightsChallengePopupIntroDelegate> introDelegate);
  virtual void BlockUi(bool isBlocked);
  // The panel's alpha jumps to 1 - `to` and eases to `to`.
  Task<> Fade(float to, float duration);
  bool IsBlocked() const { return _isBlocked; }

 protected:
  static constexpr float ButtonFade = 0.15f;

  Ref<IKnightsChallengePopupIntroDelegate> Delegate() const;
  KnightsChallengeIntroPopup* BaseView() const { return _baseView.Lock().Get(); }
  Button& DismissButton() const { return *_dismissButton; }
  static Task<> FadeAndHide(Node& node);
  static void ShowAndFadeIn(Node& node);
  virtual void OnAttach() {}
  virtual void OnInitialize() {}

 private:
  Weak<IKnightsChallengePopupIntroDelegate> _introDelegate;
  Weak<KnightsChallengeIntroPopup> _baseView;
  Ref<Button> _dismissButton;
  bool _isBlocked = false;
};

// The price or the preview, the search with its countdown and reel, and the running challenge with its Play button.
class KnightsChallengeStartPanel final : public KnightsChallengePanel {
 public:
  void BlockUi(bool isBlocked) override;

  void InitPreviewState();
  void InitPlayState();
  void InitMatchmakingState();
  Task<> HideStartButton();
  void StartMatchmakingAnim();
  void ShowMatchmakingState();
  void ShowFailState();
  Task<> ShowPlayState();
  void StopSearch();
  KnightsChallengeTutorialView& TutorialView() const { return *_tutorialView; }

 private:
  void OnAttach() override;
  void OnInitialize() override;
  void SetInfoText();
  void SetPriceText();
  Task<> OnInfoButtonClicked();
  Task<> StartCountdown(int from);
  void StopCountdown();

  Inject<KnightsChallengeModel> _model{this};
  Inject<Terms> _terms{this};
  Child<Text> _topInfo{this, "TopInfo"};
  Child<VersusBar> _versusBar{this, "Versus"};
  Child<Node> _defaultFooterContent{this, "Footer"};
  Child<Button> _startButton{this, "Footer/StartButton"};
  Child<Text> _priceText{this, "Footer/StartButton/Label"};
  Child<Button> _playButton{this, "Footer/Play"};
  Child<MainScene::CountdownTimer> _countdownTimer{this, "Footer/Timer"};
  Child<Text> _searchingText{this, "Footer/Searching"};
  Child<Text> _countdownText{this, "Footer/Countdown"};
  Child<Button> _infoButton{this, "InfoButton"};
  // The event's announcement to a player below its level.
  Child<Node> _previewView{this, "Preview"};
  Child<Text> _previewText{this, "Preview/Button/Label"};
  Child<MainScene::CountdownTimer> _previewTimer{this, "Preview/Timer"};
  Child<Node> _overlay{this, "TutorialOverlay"};
  Child<KnightsChallengeTutorialView> _tutorialView{this, "Tutorial"};
  bool _continueCountdown = true;
};

// The rules: what a try is worth, and who wins.
class KnightsChallengeInfoPanel final : public KnightsChallengePanel {
 public:
  static constexpr std::string_view FirstContentTextKey = "KnightsChallenge/tutorial_step_1";
  static constexpr std::string_view ThirdContentTextKey = "KnightsChallenge/tutorial_step_3";

  void SetTutorialView(Weak<KnightsChallengeTutorialView> tutorialView) { _tutorialView = std::move(tutorialView); }

 private:
  void OnAttach() override;
  void OnInitialize() override;
  Task<> OnBackButtonClicked();

  Inject<KnightsChallengeModel> _model{this};
  Inject<Terms> _terms{this};
  Child<Text> _firstContentText{this, "Step1"};
  Child<Text> _secondContentText12{this, "Try1"};
  Child<Text> _secondContentText22{this, "Try2"};
  Child<Text> _secondContentText32{this, "Try3"};
  Child<Text> _thirdContentText{this, "Step3"};
  Child<Button> _backButton{this, "Back"};
  Weak<KnightsChallengeTutorialView> _tutorialView;
};

// The first showing's lesson: the popup dims but for the start panel's info button, at which a hand taps until it is
// pressed; during the rules only their back button leads out.
class KnightsChallengeTutorialView final : public Tutorials::TutorialPointerBase {
 public:
  KnightsChallengeTutorialView();

  void SetTargets(Button& startInfoButton, Node& overlay, Button& infoPanelDismissButton);
  void StartTutorial();
  bool IsTutorialActive() const { return _isTutorialActive; }
  // The hand and the dimming go; the rules keep the tutorial until their back button.
  void OnInfoButtonClicked();
  void OnBackButtonClicked();
  void SetDismissButtonActive(bool active);

 private:
  std::optional<Vec2> GetNextPosition() override;

  Ref<Button> _startInfoButton;
  Ref<Node> _overlay;
  Ref<Button> _infoPanelDismissButton;
  std::optional<Vec2> _buttonPos;
  bool _isTutorialActive = false;
};

}  // namespace Kelvo::Lumora::Knights
