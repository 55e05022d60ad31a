/*
 * Shows the race on its icon: a countdown or a status word, a rank badge that animates its
 * changes, and a car that drives in with gained points. _currentRank ties the rank paths together:
 * UpdateRank stores it after its animation, SetRaceStateText clears it when no race is active, and
 * a reconnect prints it again. Offline, the rank text is empty and UpdateRank stores nothing.
 * Points run from AnimateScoreUpdate through AnimateScore to UpdateScore, which blocks interaction
 * while the text plays.
 */
#include "meta/car_race/view/car_race_icon_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/car_race/view/race_car.h"
#include "ui/particles/hit_animation.h"
#include "ui/widgets/rank_arrow.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<CarRaceIconView> Registration;

constexpr Color CollectColor{43 / 255.f, 222 / 255.f, 27 / 255.f, 1};
constexpr Color EndedColor{1, 89 / 255.f, 42 / 255.f, 1};
constexpr float RankFade = 0.2f;
constexpr float CarStartX = 105;
constexpr float CarDrive = -190;
// The car reaches the button then.
constexpr int HitDelayMilliseconds = 350;

}  // namespace

void CarRaceIconView::SetRaceStateText(MyRaceState raceState, MyRacerState racerState, RaceEventState eventState,
                                       bool isPreview) {
  const bool notJoined = raceState == MyRaceState::NotInStage;
  // A player who has not joined still sees the countdown while the event is active or previewed;
  // otherwise the status word takes its place.
  const bool countdown =
      raceState == MyRaceState::Active || (notJoined && (eventState == RaceEventState::Active || isPreview));
  if (Node* timer = GetNode().Find("Timer")) timer->SetActive(countdown);
  _status->GetNode().SetActive(!countdown);
  if (Node* badge = _rank->GetNode().Parent()) badge->SetActive(!notJoined && _currentRank != 0);
  const bool collect = !notJoined && racerState == MyRacerState::Win;
  SetStatusWord(*_status, collect ? "League/collect" : "League/ended");
  _status->SetColor(collect ? CollectColor : EndedColor);
  // The endless pulse can be stopped anywhere between 1 and 0.92, so the scale is put back by
  // hand.
  _statusPulse.Kill();
  _status->GetNode().SetScale(1);
  if (racerState == MyRacerState::Win) {
    _statusPulse = Tweens::Scale(_status, 0.92f, 0.8f).SetEase(Ease::Linear).SetLoops(LoopForever, LoopType::Yoyo);
  }
  // With the rank at 0, the next race's first place plays no arrow.
  if (raceState != MyRaceState::Active) _currentRank = 0;
}

Task<> CarRaceIconView::UpdateRank(int value, bool isAnimated) {
  // A call during a running animation is dropped, not queued.
  if (_updateInProgress) co_return;
  if (!_isOnline) {
    OnConnectionStatusChanged(false);
    co_return;
  }
  _updateInProgress = true;
  const Finally done([this] { _updateInProgress = false; });
  const bool isNew = value != _currentRank;
  if (isNew && isAnimated) co_await Tweens::Fade(_rank, 0, RankFade);
  // The first place of a race has nothing to compare with.
  if (isNew && _currentRank != 0 && _rankArrow) {
    KelvoLogger::Info("Car Race Icon view value : {0}, current: {1} ", value, _currentRank);
    // A smaller number is a better place: from 5 to 3 the arrow goes up, from 3 to 5 down.
    co_await _rankArrow->Animate(value < _currentRank ? Ui::RankUpdateType::Up : Ui::RankUpdateType::Down);
  }
  SetRankText(value);
  if (isNew && isAnimated) co_await Tweens::Fade(_rank, 1, RankFade);
  _currentRank = value;
}

void CarRaceIconView::OnConnectionStatusChanged(bool isConnected) {
  IconViewBase::OnConnectionStatusChanged(isConnected);
  _isOnline = isConnected;
  if (isConnected) {
    ShowRank();
  } else {
    // Clears only the text; _currentRank stays for ShowRank to bring back.
    SetRankText(0);
  }
}

void CarRaceIconView::ShowRank() { SetRankText(_currentRank); }

void CarRaceIconView::SetRankText(int rank) {
  _rank->SetText(rank == 0 ? "" : std::to_string(rank));
  // No badge without a rank.
  if (Node* badge = _rank->GetNode().Parent()) badge->SetActive(rank != 0);
}

void CarRaceIconView::AnimateScoreUpdate(int diff, float phase1Duration, float phase1DelayAfter, RaceCarModel car) {
  // Not awaited by the caller. Phases of 0.5 and 0.2 seconds make the car start after 0.7.
  AnimateScore(diff, phase1Duration + phase1DelayAfter, car).RunSilent();
}

Task<> CarRaceIconView::AnimateScore(int diff, float delay, RaceCarModel car) {
  co_await Delay(delay);
  _car->Init(car, nullptr);
  Node& node = _car->GetNode();
  node.SetActive(true);
  node.SetLocalPosition({CarStartX, node.LocalPosition().y});
  // The negative x scale mirrors the car while it grows from nothing.
  co_await Tweens::Scale(node, Vec2{-1, 1}, 0.4f).From(0.f).SetEase(Ease::OutBack);
  co_await Delay(0.12f);
  if (_hitAnimation) _hitAnimation->TryPlayAnim(HitDelayMilliseconds);
  // Neither the shrink nor the drive is awaited, so both overlap the points. The shrink's delay
  // matches HitDelayMilliseconds: the car goes as it reaches the button.
  Tweens::Scale(node, 0.f, 0.1f).SetDelay(0.35f).SetEase(Ease::Linear);
  _car->TranslatePosition(CarDrive, 0.5f, 0, 0, {});
  co_await UpdateScore(diff);
}

Task<> CarRaceIconView::UpdateScore(int diff) {
  _gained->SetText(fmt::format("+{0}", diff));
  SetInteraction(false);
  const Finally enable([this] { SetInteraction(true); });
  _textSequence.Kill();
  Node& text = _gained->GetNode();
  text.SetAnchoredPosition({text.AnchoredPosition().x, 20});
  text.SetActive(true);
  // The fade is joined to the climb with a delay of 0.9, so the text stays opaque for the first
  // half of the 1.8 second move. The time scale shortens it all: the climb takes about 1.4
  // seconds.
  _textSequence = Tweens::Sequence(*this)
                      .Append(Tweens::Scale(text, 1.f, 0.26666668f).From(0.f))
                      .Append(Tweens::AnchoredMoveY(text, 110, 1.8f))
                      .Join(Tweens::Fade(_gained, 0, 1.1666666f).From(1.f).SetDelay(0.9f))
                      .SetTimeScale(1.3f);
  co_await _textSequence;
  text.SetActive(false);
}

Task<> CarRaceIconView::PlayOnlyShakeAnimation() {
  _shake->Play("Score");
  co_await Delay(_shake->ClipLength("Score"));
}

}  // namespace Kelvo::Lumora::CarRace
