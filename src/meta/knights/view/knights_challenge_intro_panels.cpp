/*
 * Runs the two faces of the intro popup and the lesson that leads from one to the other. Attach
 * stores the popup and its close button and hooks up the taps; Initialize then brings the delegate
 * and fills the texts. The start panel moves between preview, matchmaking and play states, and its
 * taps go back to the popup, which calls the delegate. The tutorial view is shared: the start
 * panel owns it and ends its pointing, while the info panel's back button ends the tutorial
 * itself.
 */
#include "meta/knights/view/knights_challenge_intro_panels.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/time/countdown_timer.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/view/knights_challenge_intro_popup.h"
#include "meta/knights/view/versus_bar.h"

namespace Kelvo::Lumora::Knights {
namespace {

const ViewRegistration<KnightsChallengeStartPanel> StartRegistration;
const ViewRegistration<KnightsChallengeInfoPanel> InfoRegistration;
const ViewRegistration<KnightsChallengeTutorialView> TutorialRegistration;

constexpr float PanelFade = 0.1f;
constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayDelay = 1;
constexpr float OverlayFadeIn = 0.33f;
constexpr float OverlayFadeOut = 0.2f;
// From the info button to the middle of the hand.
constexpr Vec2 TutorialPointerOffset{87, -90};
// A fifth smaller than the board's hand, beside the small info button.
constexpr float TutorialPointerScale = 0.8f;

}  // namespace

// The fields are set before OnAttach, because the overrides use BaseView() and DismissButton() at
// once. The popup is held weakly, so later code has to check BaseView() for null.
void KnightsChallengePanel::Attach(KnightsChallengeIntroPopup& baseView, Button& dismissButton) {
  _baseView = Weak<KnightsChallengeIntroPopup>(&baseView);
  _dismissButton = Ref<Button>(&dismissButton);
  OnAttach();
}

void KnightsChallengePanel::Initialize(Weak<IKnightsChallengePopupIntroDelegate> introDelegate) {
  _introDelegate = std::move(introDelegate);
  OnInitialize();
}

Ref<IKnightsChallengePopupIntroDelegate> KnightsChallengePanel::Delegate() const { return _introDelegate.Lock(); }

void KnightsChallengePanel::BlockUi(bool isBlocked) {
  _isBlocked = isBlocked;
  Node& dismiss = _dismissButton->GetNode();
  // An earlier fade is stopped first, or it would go on pulling at the same alpha when blocking
  // and unblocking follow each other quickly.
  Tweens::Kill(dismiss);
  if (isBlocked) {
    FadeAndHide(dismiss).RunSilent();
  } else {
    ShowAndFadeIn(dismiss);
  }
}

Task<> KnightsChallengePanel::Fade(float to, float duration) {
  co_await Tweens::Fade(GetNode(), to, duration).From(1 - to).SetEase(Ease::InQuad);
}

Task<> KnightsChallengePanel::FadeAndHide(Node& node) {
  co_await Tweens::Fade(node, 0, ButtonFade).From(1.f);
  node.SetActive(false);
}

void KnightsChallengePanel::ShowAndFadeIn(Node& node) {
  node.SetActive(true);
  Tweens::Fade(node, 1, ButtonFade).From(0.f);
}

// Start and Play switch themselves off before they pass the tap on, so a second tap finds them not
// interactable and does nothing. The handlers fetch the popup anew instead of keeping the
// reference from here.
void KnightsChallengeStartPanel::OnAttach() {
  KnightsChallengeIntroPopup& view = *BaseView();
  view.OnPanelTap(*_startButton, [this] {
    if (!_startButton->IsInteractable()) return;
    _startButton->SetInteractable(false);
    if (KnightsChallengeIntroPopup* view = BaseView()) view->OnStartButtonClicked().RunSilent();
  });
  view.OnPanelTap(*_playButton, [this] {
    if (!_playButton->IsInteractable()) return;
    _playButton->SetInteractable(false);
    if (KnightsChallengeIntroPopup* view = BaseView()) view->OnPlayButtonClicked();
  });
  view.OnPanelTap(*_infoButton, [this] {
    if (!IsBlocked()) OnInfoButtonClicked().RunSilent();
  });
  _tutorialView->SetTargets(*_infoButton, *_overlay, DismissButton());
}

void KnightsChallengeStartPanel::OnInitialize() {
  SetInfoText();
  SetPriceText();
}

void KnightsChallengeStartPanel::SetInfoText() {
  const Shop::RewardList& rewards = _model->rewards;
  // Reads a reward only when called, so each branch below touches just the indices that its size
  // check covers.
  const auto amount = [&](std::size_t index) { return Shop::InlineRewardText(rewards[index], *_terms); };
  if (rewards.size() == 2) {
    _topInfo->SetTerm("KnightsChallenge/info_popup_new_double", amount(0), amount(1));
  } else if (rewards.size() == 1) {
    _topInfo->SetTerm("KnightsChallenge/info_popup_new_single", amount(0));
  } else {
    _topInfo->SetText("");
  }
}

void KnightsChallengeStartPanel::SetPriceText() {
  const std::optional<Shop::CostBaseModel>& cost = _model->entranceCost;
  // No cost at all counts as free, just like a cost of type None. Otherwise an amount of 100 gives
  // "<sprite name=coin> 100".
  const bool isFree = !cost || cost->type == Shop::CostType::None;
  Terms& terms = *_terms;
  _priceText->SetTerm("KnightsChallenge/price", isFree ? terms.Get("KnightsChallenge/free")
                                                       : fmt::format("<sprite name=coin> {0}", cost->amount));
}

void KnightsChallengeStartPanel::InitPreviewState() {
  _defaultFooterContent->SetActive(false);
  _previewView->SetActive(true);
  Terms& terms = *_terms;
  const std::string key = fmt::format("Popup/preview_button_{0}", _model->previewLocalizationId);
  // Without a term for this id the bare limit is shown: a limit of 20 reads "20".
  if (terms.Find(key)) {
    _previewText->SetTerm(key, _model->previewLimit);
  } else {
    _previewText->SetText(std::to_string(_model->previewLimit));
  }
  _previewTimer->SetEndDate(_model->eventEndDate);
}

// Shows the running challenge at once, without fades. The alphas are set to 1 because
// ShowPlayState starts the same nodes at 0, and the popup can be shown more than once.
void KnightsChallengeStartPanel::InitPlayState() {
  _previewView->SetActive(false);
  _defaultFooterContent->SetActive(true);
  _startButton->GetNode().SetActive(false);
  _playButton->GetNode().SetActive(true);
  _playButton->GetNode().SetAlpha(1);
  _playButton->SetInteractable(true);
  _countdownTimer->GetNode().SetActive(true);
  _countdownTimer->GetNode().SetAlpha(1);
  _countdownTimer->SetEndDate(_model->challengeEndDate);
  _versusBar->UpdateForOpponent();
}

void KnightsChallengeStartPanel::InitMatchmakingState() {
  _previewView->SetActive(false);
  _defaultFooterContent->SetActive(true);
  _playButton->GetNode().SetActive(false);
  _countdownTimer->GetNode().SetActive(false);
  _startButton->GetNode().SetActive(true);
  // HideStartButton leaves the button at alpha 0, so activating it alone would not make it
  // visible.
  _startButton->GetNode().SetAlpha(1);
  _startButton->SetInteractable(true);
}

void KnightsChallengeStartPanel::BlockUi(bool isBlocked) {
  // Once the Play button has taken its place, the start button is inactive and keeps its state.
  KnightsChallengePanel::BlockUi(isBlocked);
  // The start button is not faded with the others, but takes no tap meanwhile either.
  if (_startButton->GetNode().IsActiveSelf()) _startButton->SetInteractable(!isBlocked);
  Node& info = _infoButton->GetNode();
  Tweens::Kill(info);
  if (isBlocked) {
    FadeAndHide(info).RunSilent();
  } else {
    ShowAndFadeIn(info);
  }
}

Task<> KnightsChallengeStartPanel::OnInfoButtonClicked() {
  const auto delegate = Delegate();
  if (delegate) delegate->OnInfoButtonClicked();
  KnightsChallengeTutorialView& tutorial = *_tutorialView;
  // Read before the tutorial is told, and used again after the panels have changed.
  const bool duringTutorial = tutorial.IsTutorialActive();
  if (duringTutorial) {
    tutorial.OnInfoButtonClicked();
    if (delegate) delegate->CompleteTutorial();
  }
  // Stays blocked for the whole cross-fade, so neither the info button nor the close button
  // answers a tap meanwhile.
  BlockUi(true);
  if (KnightsChallengeIntroPopup* view = BaseView())
    co_await view->OpenPanel(KnightsChallengePanelType::Info, PanelFade);
  BlockUi(false);
  // During the tutorial only the back button leads out of the rules.
  if (duringTutorial) tutorial.SetDismissButtonActive(false);
}

Task<> KnightsChallengeStartPanel::HideStartButton() {
  Node& start = _startButton->GetNode();
  co_await Tweens::Fade(start, 0, ButtonFade);
  start.SetActive(false);
}

void KnightsChallengeStartPanel::StartMatchmakingAnim() {
  _searchingText->GetNode().SetActive(true);
  _continueCountdown = true;
  _versusBar->StartAvatarAnim();
  StartCountdown(KnightsChallengeIntroPopup::SearchSeconds).RunSilent();
}

// Shows 30, 29 and so on down to 0, one a second, and leaves the 0 standing. The flag is looked at
// after each second, so a stopped countdown writes no further number but may take up to a second
// to end.
Task<> KnightsChallengeStartPanel::StartCountdown(int from) {
  while (_continueCountdown) {
    _countdownText->SetText(fmt::format("{0}", from));
    _countdownText->GetNode().SetActive(true);
    if (from < 1) break;
    co_await Delay(1);
    --from;
  }
}

// Ends the countdown loop without touching a node, unlike StopCountdown, which also fades the
// labels out.
void KnightsChallengeStartPanel::StopSearch() { _continueCountdown = false; }

void KnightsChallengeStartPanel::StopCountdown() {
  _continueCountdown = false;
  for (Node* node : {&_countdownText->GetNode(), &_searchingText->GetNode()}) {
    Tweens::Fade(*node, 0, ButtonFade).OnComplete([node] {
      node->SetActive(false);
      // Alpha goes back to 1 once the label is hidden, since StartMatchmakingAnim and
      // StartCountdown only activate it.
      node->SetAlpha(1);
    });
  }
}

void KnightsChallengeStartPanel::ShowFailState() {
  _versusBar->ShowAvatarAnimDefault();
  ShowMatchmakingState();
}

void KnightsChallengeStartPanel::ShowMatchmakingState() {
  StopCountdown();
  Node& start = _startButton->GetNode();
  start.SetActive(true);
  _startButton->SetInteractable(false);
  Tweens::Fade(start, 1, ButtonFade);
  _startButton->SetInteractable(true);
}

// Turns a finished search into the running challenge. The avatar reel comes to rest first, and
// only then are the opponent, the timer and the Play button brought in.
Task<> KnightsChallengeStartPanel::ShowPlayState() {
  StopCountdown();
  co_await _versusBar->StopAvatarAnimForResult();
  Node& play = _playButton->GetNode();
  Node& timer = _countdownTimer->GetNode();
  // Made transparent before being activated, so that neither node flashes up at full strength
  // ahead of its fade.
  play.SetAlpha(0);
  play.SetActive(true);
  timer.SetAlpha(0);
  timer.SetActive(true);
  _countdownTimer->SetEndDate(_model->challengeEndDate);
  _versusBar->UpdateForOpponent();
  _playButton->SetInteractable(false);
  BlockUi(false);
  Tweens::Fade(play, 1, ButtonFade);
  HideStartButton().RunSilent();
  co_await Tweens::Fade(timer, 1, ButtonFade);
  // Play takes taps only when the timer's fade, as long as its own, is over.
  _playButton->SetInteractable(true);
}

void KnightsChallengeInfoPanel::OnAttach() {
  BaseView()->OnPanelTap(*_backButton, [this] { OnBackButtonClicked().RunSilent(); });
}

// Fills the three try lines from the model's points: points[0] goes into "tutorial_step_2_1",
// points[1] into "tutorial_step_2_2". With fewer than three points the remaining lines are left
// empty. The terms serve as fmt formats at run time, so each must be a valid format for one
// integer.
void KnightsChallengeInfoPanel::OnInitialize() {
  Terms& terms = *_terms;
  _firstContentText->SetTerm(std::string(FirstContentTextKey));
  _thirdContentText->SetTerm(std::string(ThirdContentTextKey));
  const std::vector<int>& points = _model->points;
  const std::array tries{_secondContentText12.Get(), _secondContentText22.Get(), _secondContentText32.Get()};
  for (std::size_t index = 0; index < tries.size(); ++index) {
    const std::string format = terms.Get(fmt::format("KnightsChallenge/tutorial_step_2_{0}", index + 1));
    tries[index]->SetText(index < points.size() ? fmt::format(fmt::runtime(format), points[index]) : "");
  }
}

Task<> KnightsChallengeInfoPanel::OnBackButtonClicked() {
  // The tutorial is ended before the panels change, which also brings back the close button that
  // it had hidden.
  if (const Ref<KnightsChallengeTutorialView> tutorial = _tutorialView.Lock(); tutorial && tutorial->IsTutorialActive())
    tutorial->OnBackButtonClicked();
  if (KnightsChallengeIntroPopup* view = BaseView())
    co_await view->OpenPanel(KnightsChallengePanelType::Start, PanelFade);
}

KnightsChallengeTutorialView::KnightsChallengeTutorialView()
    : TutorialPointerBase(DefaultWaitInterval, TutorialPointerOffset, TutorialPointerScale) {}

void KnightsChallengeTutorialView::SetTargets(Button& startInfoButton, Node& overlay, Button& infoPanelDismissButton) {
  _startInfoButton = Ref<Button>(&startInfoButton);
  _overlay = Ref<Node>(&overlay);
  _infoPanelDismissButton = Ref<Button>(&infoPanelDismissButton);
}

// Does its pointing even without an overlay. With one, the dimming waits 1 s and then rises from 0
// to 0.8 in 0.33 s.
void KnightsChallengeTutorialView::StartTutorial() {
  _isTutorialActive = true;
  TutorialPointerBase::StartTutorial();
  if (!_overlay) return;
  Node& overlay = *_overlay;
  overlay.SetActive(true);
  Tweens::Fade(overlay, OverlayAlpha, OverlayFadeIn).From(0.f).SetDelay(OverlayDelay);
}

// Gives no position until SetTargets has named the button.
std::optional<Vec2> KnightsChallengeTutorialView::GetNextPosition() {
  if (!_startInfoButton) return std::nullopt;
  // The button stands still while the hand taps at it.
  if (!_buttonPos) _buttonPos = _startInfoButton->GetNode().WorldPosition();
  return _buttonPos;
}

void KnightsChallengeTutorialView::SetDismissButtonActive(bool active) {
  if (_infoPanelDismissButton) _infoPanelDismissButton->GetNode().SetActive(active);
}

// _isTutorialActive stays true here: the info panel's back button reads it to know that it must
// call OnBackButtonClicked.
void KnightsChallengeTutorialView::OnInfoButtonClicked() {
  SetDismissButtonActive(false);
  StopTutorial();
  if (!_overlay) return;
  Node& overlay = *_overlay;
  Tweens::Fade(overlay, 0, OverlayFadeOut).OnComplete([&overlay] { overlay.SetActive(false); });
}

void KnightsChallengeTutorialView::OnBackButtonClicked() {
  SetDismissButtonActive(true);
  _isTutorialActive = false;
}

}  // namespace Kelvo::Lumora::Knights
