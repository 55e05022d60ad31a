#pragma once

#include "engine/motion/tween.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Knights {

class KnightsChallengeInfoPanel;
class KnightsChallengeModel;
class KnightsChallengePanel;
class KnightsChallengeStartPanel;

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

// The challenge's entry. Its start panel holds the price or the preview, the search and the running challenge; its
// info panel the rules; the two cross-fade. A first showing points a hand at the rules.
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
  // Null for a type that the popup does not have.
  KnightsChallengePanel* GetPanel(KnightsChallengePanelType type) const;

  // A tap on a panel's button, heard while the popup takes input.
  void OnPanelTap(HitArea& button, std::function<void()> handler) { OnTap(button, std::move(handler)); }
  // From the start panel, which has already made the button take no further tap.
  Task<> OnStartButtonClicked();
  void OnPlayButtonClicked();

 private:
  void OnAwake() override;
  void OnDestroy() override;
  Ref<IKnightsChallengePopupIntroDelegate> Delegate() const { return _data.introDelegate.Lock(); }
  Task<> ShowNoInternetPopupInternally();
  Task<> DismissWhenChallengeEnds();

  Inject<KnightsChallengeModel> _model{this};
  Child<Button> _dismiss{this, "Close"};
  Child<KnightsChallengeStartPanel> _startContent{this, "Start"};
  Child<KnightsChallengeInfoPanel> _infoContent{this, "Info"};
  KnightsChallengeIntroPopupData _data;
  KnightsChallengePanelType _currentPanel = KnightsChallengePanelType::Start;
  CancellationSource _eventEndCts;
};

}  // namespace Kelvo::Lumora::Knights
