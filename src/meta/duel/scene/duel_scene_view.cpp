#include "meta/duel/scene/duel_scene_view.h"

#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/widgets/button.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"
#include "meta/duel/view/duel_popup.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<DuelSceneView, DuelResultView, DuelPlayerProgressBar> Registration;

// The start countdown's beats: three, two, one, then the go that stays until play starts.
constexpr std::array<std::string_view, 4> CountdownTerms = {"Duel/three", "Duel/two", "Duel/one", "Duel/go"};
constexpr float ResultEntranceSeconds = 0.35f;
constexpr float ResultTapDelay = 1.0f;

void SetAvatar(PlayerProfileView& view, const DuelPlayer& side, Ui::IPMProfilePictureProvider& pictures) {
  view.SetAvatar({.avatarId = side.avatarId, .bundleId = side.bundleId, .pictureUrl = side.facebookImageUrl}, pictures);
  view.SetName(side.name);
}

}  // namespace

void DuelPlayerProgressBar::UpdateBar(float value, bool animate) {
  _tween.Kill();
  const float target = std::clamp(std::isnan(value) ? 0.f : value, 0.f, 1.f);
  if (!animate) {
    _fill->SetScale(Vec2{target, 1});
    return;
  }
  _tween = Tweens::ScaleX(*_fill, target, FillSeconds).SetEase(Ease::OutQuad);
}

void DuelResultView::Init() {
  _sequence.Kill();
  GetNode().SetActive(false);
  _continue->GetNode().SetActive(false);
  for (Node* mark : {_playerFailed.Get(), _opponentFailed.Get(), _opponentLeft.Get()}) mark->SetActive(false);
  SetAvatar(*_player, _match->player, *_pictures);
  SetAvatar(*_opponent, _match->opponent, *_pictures);
  const std::string stake = DuelConstants::GroupedNumber(_event->reward / 2);
  _playerCoins->SetText(stake);
  _opponentCoins->SetText(stake);
  _tapped.reset();
}

Task<> DuelResultView::Play() {
  GetNode().SetActive(true);
  _sequence.Kill();
  _sequence = Tweens::Fade(GetNode(), 1, ResultEntranceSeconds).From(0.f);
  const DuelMatchState state = _match->state;
  const std::string prize = DuelConstants::GroupedNumber(_event->reward);
  const std::string none = DuelConstants::GroupedNumber(0);
  switch (state) {
    case DuelMatchState::Win:
      _header->SetTerm("Duel/you_won");
      _playerCoins->SetText(prize);
      _opponentCoins->SetText(none);
      break;
    case DuelMatchState::Lose:
      _header->SetTerm("Duel/you_lost");
      _playerCoins->SetText(none);
      _opponentCoins->SetText(prize);
      break;
    case DuelMatchState::Timeout:
      _header->SetTerm(_match->player.IsFailed() ? "Duel/you_lost" : "Duel/time_up");
      _playerCoins->SetText(none);
      _opponentCoins->SetText(none);
      break;
    default:
      _header->SetTerm("Duel/you_lost");
      _playerCoins->SetText(none);
      _opponentCoins->SetText(none);
      break;
  }
  _playerFailed->SetActive(_match->player.IsFailed());
  _opponentFailed->SetActive(_match->opponent.IsFailed());
  _opponentLeft->SetActive(!_match->opponent.IsFailed() && _match->opponent.IsLeft());
  const bool showStars = _event->CanWinStar() || _match->isProgressIncreased;
  _stars->GetNode().SetActive(showStars);
  if (showStars) {
    const bool completed = state == DuelMatchState::Win && _match->isProgressIncreased && _event->currentWinCount == 0;
    _stars->SetText(
        fmt::format("{0}/{1}", completed ? _event->starWinCount : _event->currentWinCount, _event->starWinCount));
  }
  co_await _sequence;
  co_await Delay(ResultTapDelay);
  _continueText->SetTerm(state == DuelMatchState::Win ? "Duel/tap_to_claim" : "Animations/tap_to_continue");
  co_await WaitForTap();
}

Task<> DuelResultView::WaitForTap() {
  _tapped.emplace();
  _continue->GetNode().SetActive(true);
  _continue->Clicked.Subscribe(this, [this] {
    if (_tapped) _tapped->Resolve();
  });
  co_await _tapped->GetTask();
  _continue->Clicked.Unsubscribe(this);
  _continue->GetNode().SetActive(false);
}

void DuelResultView::OnDestroy() { _sequence.Kill(); }

void DuelSceneView::InitScene() {
  OnCountdownUpdated(_match->durationSeconds);
  _playerProgress->UpdateBar(0, false);
  _opponentProgress->UpdateBar(0, false);
  SetAvatar(*_playerProfile, _match->player, *_pictures);
  SetAvatar(*_opponentProfile, _match->opponent, *_pictures);
  _result->Init();
  _playerFailed->SetActive(false);
  _opponentFailed->SetActive(false);
  _keepPlaying->PrepareForReuse();
  _countdown->GetNode().SetActive(false);
  _playerProfile->GetNode().SetActive(false);
  _opponentProfile->GetNode().SetActive(false);
}

void DuelSceneView::OnCountdownUpdated(int value) {
  // Whole seconds as the player reads a clock: 1:05.
  const int seconds = std::max(0, value);
  _timer->SetText(fmt::format("{0}:{1:02}", seconds / 60, seconds % 60));
}

void DuelSceneView::ShowProfiles() {
  _playerProfile->GetNode().SetActive(true);
  _opponentProfile->GetNode().SetActive(true);
}

Task<> DuelSceneView::StartCountdown() {
  Node& countdown = _countdown->GetNode();
  countdown.SetActive(true);
  const float beat = DuelConstants::DuelStartCountdownAnimDuration / CountdownTerms.size();
  for (const std::string_view term : CountdownTerms) {
    _countdown->SetTerm(std::string(term));
    Tweens::Scale(countdown, 1.f, beat * 0.5f).From(1.6f).SetEase(Ease::OutBack);
    co_await Delay(beat);
  }
  countdown.SetActive(false);
}

Task<> DuelSceneView::ShowResultAnimation() {
  _playerFailed->SetActive(false);
  _opponentFailed->SetActive(false);
  _keepPlaying->Hide();
  co_await _result->Play();
}

void DuelSceneView::ShowGridFailed(bool isUser) { (isUser ? _playerFailed : _opponentFailed)->SetActive(true); }

}  // namespace Kelvo::Lumora::Duel
