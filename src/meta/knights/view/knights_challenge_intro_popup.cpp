#include "meta/knights/view/knights_challenge_intro_popup.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/time/countdown_timer.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/knights/view/versus_bar.h"
#include "ui/widgets/formatters.h"

namespace Kelvo::Lumora::Knights {
namespace {

const ViewRegistration<KnightsChallengeIntroPopup> Registration;

constexpr float ButtonFade = 0.15f;
constexpr float PanelFade = 0.1f;
constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayDelay = 1;
constexpr float OverlayFadeIn = 0.33f;
constexpr float OverlayFadeOut = 0.2f;
constexpr int64_t AmountThreshold = 999;

}  // namespace

void KnightsChallengeIntroPopup::OnAwake() {
  OnTap(*_dismiss, [this] {
    if (const auto delegate = Delegate(); delegate && !_isBlocked) delegate->Dismiss().RunSilent();
  });
  OnTap(*_startButton, [this] {
    if (!_startButton->IsInteractable()) return;
    _startButton->SetInteractable(false);
    OnStartButtonClicked().RunSilent();
  });
  OnTap(*_playButton, [this] {
    if (!_playButton->IsInteractable()) return;
    _playButton->SetInteractable(false);
    OnPlayButtonClicked();
  });
  OnTap(*_infoButton, [this] {
    if (!_isBlocked) OnInfoButtonClicked().RunSilent();
  });
  OnTap(*_backButton, [this] { OnBackButtonClicked().RunSilent(); });
}

void KnightsChallengeIntroPopup::SetData(const Ui::IPopupData& data) {
  if (const auto* intro = dynamic_cast<const KnightsChallengeIntroPopupData*>(&data)) _data = *intro;
  SetInfoText();
  SetPriceText();
  Terms& terms = *_terms;
  _firstContentText->SetTerm("KnightsChallenge/tutorial_step_1");
  _thirdContentText->SetTerm("KnightsChallenge/tutorial_step_3");
  const std::vector<int>& points = _model->points;
  const std::array tries{_secondContentText12.Get(), _secondContentText22.Get(), _secondContentText32.Get()};
  for (std::size_t index = 0; index < tries.size(); ++index) {
    const std::string format = terms.Get(fmt::format("KnightsChallenge/tutorial_step_2_{0}", index + 1));
    tries[index]->SetText(index < points.size() ? fmt::format(fmt::runtime(format), points[index]) : "");
  }
}

void KnightsChallengeIntroPopup::SetInfoText() {
  const Shop::RewardList& rewards = _model->rewards;
  const auto amount = [&](std::size_t index) {
    return Ui::RewardFormatUtil::GetAmountFormatted(rewards[index].amount, AmountThreshold);
  };
  if (rewards.size() == 2) {
    _topInfo->SetTerm("KnightsChallenge/info_popup_new_double", amount(0), amount(1));
  } else if (rewards.size() == 1) {
    _topInfo->SetTerm("KnightsChallenge/info_popup_new_single", amount(0));
  } else {
    _topInfo->SetText("");
  }
}

void KnightsChallengeIntroPopup::SetPriceText() {
  const std::optional<Shop::CostBaseModel>& cost = _model->entranceCost;
  const bool isFree = !cost || cost->type == Shop::CostType::None;
  Terms& terms = *_terms;
  _priceText->SetTerm("KnightsChallenge/price", isFree ? terms.Get("KnightsChallenge/free")
                                                       : fmt::format("<sprite name=coin> {0}", cost->amount));
}

Task<> KnightsChallengeIntroPopup::Show() {
  if (_data.isPreview) {
    InitPreviewState();
  } else if (_data.isInVersus) {
    InitPlayState();
  } else {
    InitMatchmakingState();
  }
  _eventEndCts.Cancel();
  _eventEndCts = {};
  if (_data.isInVersus) DismissWhenChallengeEnds().RunSilent();
  co_await Popup::Show();
}

void KnightsChallengeIntroPopup::InitPreviewState() {
  _footer->SetActive(false);
  _previewView->SetActive(true);
  Terms& terms = *_terms;
  const std::string key = fmt::format("Popup/preview_button_{0}", _model->previewLocalizationId);
  if (terms.Find(key)) {
    _previewText->SetTerm(key, _model->previewLimit);
  } else {
    _previewText->SetText(std::to_string(_model->previewLimit));
  }
  _previewTimer->SetEndDate(_model->eventEndDate);
}

void KnightsChallengeIntroPopup::InitPlayState() {
  _previewView->SetActive(false);
  _footer->SetActive(true);
  _startButton->GetNode().SetActive(false);
  _playButton->GetNode().SetActive(true);
  _playButton->GetNode().SetAlpha(1);
  _playButton->SetInteractable(true);
  _countdownTimer->GetNode().SetActive(true);
  _countdownTimer->GetNode().SetAlpha(1);
  _countdownTimer->SetEndDate(_model->challengeEndDate);
  _versusBar->UpdateForOpponent();
}

void KnightsChallengeIntroPopup::InitMatchmakingState() {
  _previewView->SetActive(false);
  _footer->SetActive(true);
  _playButton->GetNode().SetActive(false);
  _countdownTimer->GetNode().SetActive(false);
  _startButton->GetNode().SetActive(true);
  _startButton->GetNode().SetAlpha(1);
  _startButton->SetInteractable(true);
}

Task<> KnightsChallengeIntroPopup::DismissWhenChallengeEnds() {
  try {
    co_await Delay(static_cast<float>(_model->challengeRemainingSeconds), _eventEndCts.Token());
  } catch (const Cancelled&) {
    co_return;
  }
  if (!IsDismissing()) co_await Dismiss();
}

void KnightsChallengeIntroPopup::BlockUi(bool isBlocked) {
  _isBlocked = isBlocked;
  // The start button is not faded with the others, but takes no tap meanwhile either.
  if (_startButton->GetNode().IsActiveSelf()) _startButton->SetInteractable(!isBlocked);
  for (Node* node : {&_dismiss->GetNode(), &_infoButton->GetNode()}) {
    Tweens::Kill(*node);
    if (isBlocked) {
      FadeAndHide(*node).RunSilent();
    } else {
      ShowAndFadeIn(*node);
    }
  }
}

Task<> KnightsChallengeIntroPopup::FadeAndHide(Node& node) {
  co_await Tweens::Fade(node, 0, ButtonFade).From(1.f);
  node.SetActive(false);
}

void KnightsChallengeIntroPopup::ShowAndFadeIn(Node& node) {
  node.SetActive(true);
  Tweens::Fade(node, 1, ButtonFade).From(0.f);
}

Task<> KnightsChallengeIntroPopup::OnStartButtonClicked() {
  const auto delegate = Delegate();
  if (!delegate) co_return;
  if (delegate->IsConnected()) {
    BlockUi(true);
    co_await delegate->StartMatchmaking();
  } else {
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

Task<> KnightsChallengeIntroPopup::HideStartButton() {
  Node& start = _startButton->GetNode();
  co_await Tweens::Fade(start, 0, ButtonFade);
  start.SetActive(false);
}

void KnightsChallengeIntroPopup::StartMatchmakingAnim() {
  _searchingText->GetNode().SetActive(true);
  _continueCountdown = true;
  _versusBar->StartAvatarAnim();
  StartCountdown(SearchSeconds).RunSilent();
}

Task<> KnightsChallengeIntroPopup::StartCountdown(int from) {
  while (_continueCountdown) {
    _countdownText->SetText(fmt::format("{0}", from));
    _countdownText->GetNode().SetActive(true);
    if (from < 1) break;
    co_await Delay(1);
    --from;
  }
}

void KnightsChallengeIntroPopup::StopCountdown() {
  _continueCountdown = false;
  for (Node* node : {&_countdownText->GetNode(), &_searchingText->GetNode()}) {
    Tweens::Fade(*node, 0, ButtonFade).OnComplete([node] {
      node->SetActive(false);
      node->SetAlpha(1);
    });
  }
}

Task<> KnightsChallengeIntroPopup::UpdateForMatchmakingResult(bool isSuccessful) {
  const auto delegate = Delegate();
  if (isSuccessful) {
    co_await ShowPlayState();
  } else if (delegate && delegate->IsConnected()) {
    _versusBar->ShowAvatarAnimDefault();
    ShowMatchmakingState();
    BlockUi(false);
  } else {
    const Task<> noNetwork = delegate ? delegate->ShowNoInternetPopup(false) : Task<>();
    co_await Dismiss();
    co_await noNetwork;
  }
}

void KnightsChallengeIntroPopup::ShowMatchmakingState() {
  StopCountdown();
  Node& start = _startButton->GetNode();
  start.SetActive(true);
  _startButton->SetInteractable(false);
  Tweens::Fade(start, 1, ButtonFade);
  _startButton->SetInteractable(true);
}

Task<> KnightsChallengeIntroPopup::ShowPlayState() {
  StopCountdown();
  co_await _versusBar->StopAvatarAnimForResult();
  Node& play = _playButton->GetNode();
  Node& timer = _countdownTimer->GetNode();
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
  _playButton->SetInteractable(true);
}

void KnightsChallengeIntroPopup::StartTutorial() {
  _isTutorialActive = true;
  Node& overlay = *_overlay;
  overlay.SetActive(true);
  Tweens::Fade(overlay, OverlayAlpha, OverlayFadeIn).From(0.f).SetDelay(OverlayDelay);
}

Task<> KnightsChallengeIntroPopup::OnInfoButtonClicked() {
  const auto delegate = Delegate();
  if (delegate) delegate->OnInfoButtonClicked();
  if (_isTutorialActive) {
    _backButton->GetNode().SetActive(true);
    _dismiss->GetNode().SetActive(false);
    Node& overlay = *_overlay;
    Tweens::Fade(overlay, 0, OverlayFadeOut).OnComplete([&overlay] { overlay.SetActive(false); });
    if (delegate) delegate->CompleteTutorial();
  }
  BlockUi(true);
  co_await OpenPanel(KnightsChallengePanelType::Info, PanelFade);
  BlockUi(false);
  // During the tutorial only the back button leads out of the rules.
  if (_isTutorialActive) _dismiss->GetNode().SetActive(false);
}

Task<> KnightsChallengeIntroPopup::OnBackButtonClicked() {
  if (_isTutorialActive) {
    _dismiss->GetNode().SetActive(true);
    _isTutorialActive = false;
  }
  co_await OpenPanel(KnightsChallengePanelType::Start, PanelFade);
}

Task<> KnightsChallengeIntroPopup::OpenPanel(KnightsChallengePanelType panel, float duration) {
  Node& leaving = _currentPanel == KnightsChallengePanelType::Start ? *_startContent : *_infoContent;
  Node& arriving = panel == KnightsChallengePanelType::Start ? *_startContent : *_infoContent;
  if (&leaving == &arriving) co_return;
  arriving.SetActive(true);
  const Task<> in = Tweens::Fade(arriving, 1, duration).From(0.f).SetEase(Ease::InQuad);
  const Task<> out = Tweens::Fade(leaving, 0, duration).From(1.f).SetEase(Ease::InQuad);
  co_await WhenAll(std::vector<Task<>>{in, out});
  leaving.SetActive(false);
  _currentPanel = panel;
}

void KnightsChallengeIntroPopup::OnDestroy() {
  _continueCountdown = false;
  _eventEndCts.Cancel();
  Popup::OnDestroy();
}

}  // namespace Kelvo::Lumora::Knights
