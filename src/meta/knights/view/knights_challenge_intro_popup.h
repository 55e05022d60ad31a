#pragma once

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}  // namespace Kelvo::Lumora::MainScene

namespace Kelvo::Lumora::Knights {

class KnightsChallengeModel;
class VersusBar;

enum class KnightsChallengePanelType { Start, Info };

// What the intro popup asks of its controller.
class IKnightsChallengePopupIntroDelegate {
 public:
  virtual ~IKnightsChallengePopupIntroDelegate() = default;

  virtual Task<> Dismiss() = 0;
  virtual Task<> StartMatchmaking() = 0;
  virtual void Play() = 0;
  virtual bool IsConnected() const = 0;
  virtual Task<> ShowNoInternetPopup(bool isInternal) = 0;
  virtual void CompleteTutorial() = 0;
  virtual void OnInfoButtonClicked() = 0;
};

struct KnightsChallengeIntroPopupData final : Ui::IPopupData {
  Weak<IKnightsChallengePopupIntroDelegate> introDelegate;
  // The player is in a running challenge.
  bool isInVersus = false;
  // The event is only announced to a player who may not join yet.
  bool isPreview = false;
};

// The challenge's entry: the start panel with the price or the preview, the search with its countdown and reel, and
// the running challenge with its Play button; the info panel with the rules, and a first-time pointer at its button.
class KnightsChallengeIntroPopup final : public Ui::Popup {
 public:
  static constexpr int SearchSeconds = 30;

  void SetData(const Ui::IPopupData& data) override;
  Task<> Show() override;

  Task<> HideStartButton();
  void StartMatchmakingAnim();
  Task<> UpdateForMatchmakingResult(bool isSuccessful);
  void StartTutorial();
  void BlockUi(bool isBlocked);
  Task<> OpenPanel(KnightsChallengePanelType panel, float duration);

 private:
  void OnAwake() override;
  void OnDestroy() override;
  Ref<IKnightsChallengePopupIntroDelegate> Delegate() const { return _data.introDelegate.Lock(); }
  void SetInfoText();
  void SetPriceText();
  void InitPreviewState();
  void InitPlayState();
  void InitMatchmakingState();
  Task<> OnStartButtonClicked();
  void OnPlayButtonClicked();
  Task<> OnInfoButtonClicked();
  Task<> OnBackButtonClicked();
  Task<> ShowNoInternetPopupInternally();
  Task<> StartCountdown(int from);
  void StopCountdown();
  void ShowMatchmakingState();
  Task<> ShowPlayState();
  Task<> DismissWhenChallengeEnds();
  static Task<> FadeAndHide(Node& node);
  static void ShowAndFadeIn(Node& node);

  Inject<KnightsChallengeModel> _model{this};
  Inject<Terms> _terms{this};
  Child<Button> _dismiss{this, "Close"};
  Child<Node> _startContent{this, "Start"};
  Child<Node> _infoContent{this, "Info"};
  Child<Text> _topInfo{this, "Start/TopInfo"};
  Child<VersusBar> _versusBar{this, "Start/Versus"};
  Child<Node> _footer{this, "Start/Footer"};
  Child<Button> _startButton{this, "Start/Footer/StartButton"};
  Child<Text> _priceText{this, "Start/Footer/StartButton/Label"};
  Child<Button> _playButton{this, "Start/Footer/Play"};
  Child<MainScene::CountdownTimer> _countdownTimer{this, "Start/Footer/Timer"};
  Child<Text> _searchingText{this, "Start/Footer/Searching"};
  Child<Text> _countdownText{this, "Start/Footer/Countdown"};
  Child<Button> _infoButton{this, "Start/InfoButton"};
  // The event's announcement to a player below its level.
  Child<Node> _previewView{this, "Start/Preview"};
  Child<Text> _previewText{this, "Start/Preview/Button/Label"};
  Child<MainScene::CountdownTimer> _previewTimer{this, "Start/Preview/Timer"};
  Child<Text> _firstContentText{this, "Info/Step1"};
  Child<Text> _secondContentText12{this, "Info/Try1"};
  Child<Text> _secondContentText22{this, "Info/Try2"};
  Child<Text> _secondContentText32{this, "Info/Try3"};
  Child<Text> _thirdContentText{this, "Info/Step3"};
  Child<Button> _backButton{this, "Info/Back"};
  Child<Node> _overlay{this, "Start/TutorialOverlay"};
  KnightsChallengeIntroPopupData _data;
  KnightsChallengePanelType _currentPanel = KnightsChallengePanelType::Start;
  CancellationSource _eventEndCts;
  bool _continueCountdown = true;
  bool _isTutorialActive = false;
  bool _isBlocked = false;
};

}  // namespace Kelvo::Lumora::Knights
