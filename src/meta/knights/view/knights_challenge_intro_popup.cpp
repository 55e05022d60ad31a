/*
 * Connects the popup's two panels with the controller behind the delegate. OnAwake attaches the
 * panels, SetData hands them the delegate, and Show picks the start panel's state and, in a
 * versus, starts the wait that closes the popup at the challenge's end. Button taps arrive from
 * the start panel and go on to the delegate, whose matchmaking result comes back through
 * UpdateForMatchmakingResult. The delegate is held weakly, so each use locks it and copes with
 * null.
 */
#include "meta/knights/view/knights_challenge_intro_popup.h"

#include "engine/scene/templates.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/view/knights_challenge_intro_panels.h"

namespace Kelvo::Lumora::Knights {
namespace {

const ViewRegistration<KnightsChallengeIntroPopup> Registration;

}  // namespace

void KnightsChallengeIntroPopup::OnAwake() {
  _startContent->Attach(*this, *_dismiss);
  _infoContent->Attach(*this, *_dismiss);
  _infoContent->SetTutorialView(Weak<KnightsChallengeTutorialView>(&_startContent->TutorialView()));
  OnTap(*_dismiss, [this] {
    // A tap on the close button counts only while the current panel is not blocked, for example
    // not during a search.
    const KnightsChallengePanel* current = GetPanel(_currentPanel);
    if (const auto delegate = Delegate(); delegate && current && !current->IsBlocked()) delegate->Dismiss().RunSilent();
  });
}

void KnightsChallengeIntroPopup::SetData(const Ui::IPopupData& data) {
  // Data of another type leaves _data as it was, and the panels are then initialized with the
  // delegate already held.
  if (const auto* intro = dynamic_cast<const KnightsChallengeIntroPopupData*>(&data)) _data = *intro;
  _startContent->Initialize(_data.introDelegate);
  _infoContent->Initialize(_data.introDelegate);
}

Task<> KnightsChallengeIntroPopup::Show() {
  // Preview is asked first and so wins over a running versus.
  if (_data.isPreview) {
    _startContent->InitPreviewState();
  } else if (_data.isInVersus) {
    _startContent->InitPlayState();
  } else {
    _startContent->InitMatchmakingState();
  }
  // Show also runs again after the no-internet popup. The earlier wait is cancelled and a fresh
  // source taken, so that only one wait can dismiss the popup.
  _eventEndCts.Cancel();
  _eventEndCts = {};
  if (_data.isInVersus) DismissWhenChallengeEnds().RunSilent();
  co_await Popup::Show();
}

KnightsChallengePanel* KnightsChallengeIntroPopup::GetPanel(KnightsChallengePanelType type) const {
  switch (type) {
    case KnightsChallengePanelType::Start:
      return _startContent.Get();
    case KnightsChallengePanelType::Info:
      return _infoContent.Get();
  }
  return nullptr;
}

Task<> KnightsChallengeIntroPopup::DismissWhenChallengeEnds() {
  try {
    // The remaining time is read once, as the wait starts.
    co_await Delay(static_cast<float>(_model->challengeRemainingSeconds), _eventEndCts.Token());
  } catch (const Cancelled&) {
    co_return;
  }
  if (!IsDismissing()) co_await Dismiss();
}

void KnightsChallengeIntroPopup::BlockUi(bool isBlocked) { _startContent->BlockUi(isBlocked); }

Task<> KnightsChallengeIntroPopup::HideStartButton() { return _startContent->HideStartButton(); }

void KnightsChallengeIntroPopup::StartMatchmakingAnim() { _startContent->StartMatchmakingAnim(); }

void KnightsChallengeIntroPopup::StartTutorial() { _startContent->TutorialView().StartTutorial(); }

Task<> KnightsChallengeIntroPopup::OnStartButtonClicked() {
  const auto delegate = Delegate();
  if (!delegate) co_return;
  if (delegate->IsConnected()) {
    BlockUi(true);
    co_await delegate->StartMatchmaking();
  } else {
    // The tap has already disabled the start button; showing the popup again runs
    // InitMatchmakingState, which enables it.
    co_await ShowNoInternetPopupInternally();
  }
}

Task<> KnightsChallengeIntroPopup::ShowNoInternetPopupInternally() {
  co_await Hide();
  if (const auto delegate = Delegate()) co_await delegate->ShowNoInternetPopup(true);
  co_await Show();
}

void KnightsChallengeIntroPopup::OnPlayButtonClicked() {
  if (const auto delegate = Delegate()) delegate->Play();
}

// Success leads to the play state. A failure while connected returns to the start button, and one
// without a connection or delegate closes the popup.
Task<> KnightsChallengeIntroPopup::UpdateForMatchmakingResult(bool isSuccessful) {
  const auto delegate = Delegate();
  if (isSuccessful) {
    co_await _startContent->ShowPlayState();
  } else if (delegate && delegate->IsConnected()) {
    _startContent->ShowFailState();
    BlockUi(false);
  } else {
    // Asked for before this popup is dismissed, awaited after. Without a delegate there is an
    // empty task to await.
    const Task<> noNetwork = delegate ? delegate->ShowNoInternetPopup(false) : Task<>();
    co_await Dismiss();
    co_await noNetwork;
  }
}

// Does nothing for an unknown panel or the one already shown. _currentPanel changes only after
// both fades, so until then the close button is judged by the leaving panel.
Task<> KnightsChallengeIntroPopup::OpenPanel(KnightsChallengePanelType panel, float duration) {
  KnightsChallengePanel* leaving = GetPanel(_currentPanel);
  KnightsChallengePanel* arriving = GetPanel(panel);
  if (!leaving || !arriving || leaving == arriving) co_return;
  arriving->SetActive(true);
  const Task<> in = arriving->Fade(1, duration);
  const Task<> out = leaving->Fade(0, duration);
  co_await WhenAll(std::vector<Task<>>{in, out});
  leaving->SetActive(false);
  _currentPanel = panel;
}

void KnightsChallengeIntroPopup::OnDestroy() {
  // The countdown loop and the wait for the challenge's end are both told to stop before the base
  // class cleans up.
  _startContent->StopSearch();
  _eventEndCts.Cancel();
  Popup::OnDestroy();
}

}  // namespace Kelvo::Lumora::Knights
