/*
 * Draws the prize wheel and plays its turn, its win and the change of its rewards. A round goes
 * through `SetRewards`, `resultIndex`, `Spin`, `PlaySpinResult`, `PlayUpdateRewardsAnim` and
 * `PrepareNewSpin`, each called from outside. The wheel keeps two pieces of state between them: a
 * turn counter that retires superseded turns, and the last won piece, from which the reward sweep
 * starts. Each piece runs its own glow and reward tweens and ends them through one shared method.
 */
#include "meta/live_events/lucky_spin/luck_spin_view.h"

#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/runtime/random.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/live_events/lucky_spin/lucky_spin_light_group.h"
#include "meta/live_events/lucky_spin/lucky_spin_pointer.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

const ViewRegistration<LuckSpinPieceView> PieceRegistration;
const ViewRegistration<LuckSpinView> WheelRegistration;

constexpr char YellowPiece[] = "lucky_spin_piece_yellow";
constexpr char RedPiece[] = "lucky_spin_piece_red";
constexpr char YellowGlow[] = "lucky_spin_piece_glow";
constexpr char RedGlow[] = "lucky_spin_piece_glow";
// One pulse is two fades and two pauses: 0.05 + 0.1166 + 0.05 + 0.1166, about a third of a second.
constexpr float GlowStep = 0.05f;
constexpr float GlowPause = 0.1166f;
constexpr float PauseBeforeTurn = 0.25f;
constexpr std::string_view HoursTermKey = "Popup/lucky_spin_piece_hours";
constexpr std::string_view MinutesTermKey = "Popup/lucky_spin_piece_minutes";
constexpr float PauseBeforeConfetti = 0.25f;
constexpr float ConfettiTime = 1.25f;
// The reward swap of a stage change: out, then in by the piece's place in the sweep, with a pop.
constexpr float RewardFadeDelay = 0.1f;
constexpr float RewardFadeSeconds = 4.f / 15;
// Piece k of the sweep waits k * 0.05 + 0.167 s after its fade-out: the first 0.167 s, the eighth
// 0.517 s.
constexpr float SweepStepSeconds = 3.f / 60;
constexpr float SweepFirstSeconds = 1.f / 6;
// Only the ratio to `RestScale` is used, about 1.265, since the reward's node rests at scale 1.
constexpr float PopScale = 0.6959f;
constexpr float RestScale = 0.55f;
constexpr float PopSeconds = 1.f / 12;
constexpr float SettleSeconds = 0.3f;
constexpr float OpeningSeconds = 0.45f;
constexpr float OpeningScale = 0.6f;

}  // namespace

void LuckSpinPieceView::SetReward(const Shop::RewardBaseModel& reward) {
  const bool isInfiniteLife = reward.type == Shop::PMPurchaseItemType::Mod;
  // Infinite life says its time in a label of its own.
  _rewardView->Configure(reward, /*showText=*/!isInfiniteLife, /*showFormat=*/true);
  _modDurationText->SetActive(isInfiniteLife);
  if (isInfiniteLife) _modDurationText->SetText(GetDurationFormat(reward.duration, &GetScope().Resolve<Terms>()));
}

std::string LuckSpinPieceView::GetDurationFormat(std::chrono::milliseconds duration, Terms* terms) {
  const auto pattern = [terms](std::string_view key, std::string_view english) {
    const std::optional<std::string> own = terms ? terms->Find(key) : std::nullopt;
    return own ? *own : std::string(english);
  };
  // From one hour on the hours keep their fraction, so 90 minutes give 1.5; below that, 45 min 30
  // s is cut to 45. The pattern is known only at run time, and fmt throws on a malformed one.
  if (duration >= std::chrono::hours(1)) {
    return fmt::format(fmt::runtime(pattern(HoursTermKey, "{0}h")),
                       std::chrono::duration<double, std::ratio<3600>>(duration).count());
  }
  return fmt::format(fmt::runtime(pattern(MinutesTermKey, "{0}\nmin")),
                     std::chrono::duration_cast<std::chrono::minutes>(duration).count());
}

void LuckSpinPieceView::Configure(int index, const Shop::RewardBaseModel& reward) {
  SetReward(reward);
  ConfigureBackground(index);
}

void LuckSpinPieceView::ConfigureBackground(int index) {
  // With an even number of pieces the colours also alternate where the last piece meets the first:
  // 7 is red, 0 yellow.
  const bool isYellow = index % 2 == 0;
  _pieceHighlightImage->SetSprite(isYellow ? YellowPiece : RedPiece);
  _pieceHighlightGlowImage->SetSprite(isYellow ? YellowGlow : RedGlow);
}

void LuckSpinPieceView::StartGlowAnimation() {
  _animating = true;
  _background->SetActive(true);
  _pieceHighlightGlowImage->SetActive(true);
  // Sets the glow's alpha to 0, so the first fade starts from clear, and ends an earlier sequence
  // before its handle is overwritten. It ends a reward swap on this piece as well.
  KillAnimations();
  _glowSeq = Tweens::Sequence(*this)
                 .Append(Tweens::Fade(_pieceHighlightGlowImage, 1, GlowStep))
                 .AppendInterval(GlowPause)
                 .Append(Tweens::Fade(_pieceHighlightGlowImage, 0, GlowStep))
                 .AppendInterval(GlowPause)
                 .SetLoops(-1);
}

void LuckSpinPieceView::StopGlowAnimation() {
  _pieceHighlightGlowImage->SetActive(false);
  _background->SetActive(false);
  KillAnimations();
  _animating = false;
}

void LuckSpinPieceView::PrepareForReuse() {
  // Pieces that do not glow are left alone, so a swap running on them is not ended here.
  if (_animating) StopGlowAnimation();
}

void LuckSpinPieceView::KillAnimations() {
  _pieceHighlightGlowImage->SetAlpha(0);
  // Both are killed as complete rather than cut off midway, and the handles are then emptied so
  // that a later call has nothing old to kill.
  _glowSeq.Kill(/*complete=*/true);
  _refreshSequence.Kill(/*complete=*/true);
  _glowSeq = {};
  _refreshSequence = {};
}

// The infinite life's time is a label of the piece beside its reward, and fades and changes with it.
void LuckSpinPieceView::FadeOut() {
  Node& reward = _rewardView->GetNode();
  // Starts a new sequence that `UpdateReward` then extends, so the two must be called in this
  // order.
  _refreshSequence = Tweens::Sequence(*this)
                         .AppendInterval(RewardFadeDelay)
                         .Append(Tweens::Fade(reward, 0, RewardFadeSeconds))
                         .Join(Tweens::Fade(_modDurationText->GetNode(), 0, RewardFadeSeconds));
}

void LuckSpinPieceView::UpdateReward(int order, Shop::RewardBaseModel newReward) {
  Node& reward = _rewardView->GetNode();
  _refreshSequence.AppendInterval(order * SweepStepSeconds + SweepFirstSeconds)
      .AppendCallback([this, newReward] { SetReward(newReward); })
      .Append(Tweens::Fade(reward, 1, 0))
      .Join(Tweens::Fade(_modDurationText->GetNode(), 1, 0))
      .Append(Tweens::Scale(reward, PopScale / RestScale, PopSeconds))
      .Append(Tweens::Scale(reward, 1, SettleSeconds));
}

Task<> LuckSpinPieceView::PlayUpdateReward(int order, Shop::RewardBaseModel newReward) {
  // Both calls only build the sequence; awaiting it below covers fade, wait, swap and pop.
  FadeOut();
  UpdateReward(order, std::move(newReward));
  co_await _refreshSequence;
}

void LuckSpinView::OnAwake() {
  std::vector<Ref<Node>> pins;
  for (std::size_t index = 0; index < _pieces.size(); ++index) {
    Node* piece = _wheel->Find(fmt::format("Piece{}", index));
    // The other methods use `_pieces` without a null check, so a wheel with a missing piece fails
    // here at once.
    if (!piece) throw std::runtime_error(fmt::format("The wheel lacks Piece{}", index));
    _pieces[index] = &piece->Get<LuckSpinPieceView>();
    _pieces[index]->ConfigureBackground(static_cast<int>(index));
    pins.push_back(_pieces[index]->Pin());
  }
  _pointer->SetPins(std::move(pins), Ref(&*_hub));
  _confettiLeft->SetActive(false);
  _confettiRight->SetActive(false);
  DisableColliders();
}

void LuckSpinView::OnDestroy() {
  // Raised before the animations are killed, so a turn that resumes because of the kill already
  // finds itself outdated and stops.
  ++_turnSerial;
  AnimationProvider().KillAnimations();
}

LuckySpinWheelAnimationProvider& LuckSpinView::AnimationProvider() {
  return GetNode().Get<LuckySpinWheelAnimationProvider>();
}

void LuckSpinView::SetRewards(const Shop::RewardList& rewards) {
  for (std::size_t index = 0; index < _pieces.size(); ++index) {
    // Missing rewards show a default model, and rewards beyond the eighth are ignored.
    _pieces[index]->Configure(static_cast<int>(index),
                              index < rewards.size() ? rewards[index] : Shop::RewardBaseModel());
  }
}

void LuckSpinView::EnableColliders() {
  _pointer->EnableCollider();
  for (LuckSpinPieceView* piece : _pieces) piece->EnableCollider();
}

void LuckSpinView::DisableColliders() {
  _pointer->DisableCollider();
  for (LuckSpinPieceView* piece : _pieces) piece->DisableCollider();
}

void LuckSpinView::Spin() { Turn(false).RunSilent(); }

void LuckSpinView::FakeSpin() { Turn(true).RunSilent(); }

Task<> LuckSpinView::Turn(bool isFake) {
  // Each turn remembers its own number and compares it after every wait. If turn 2 starts while
  // turn 1 waits, turn 1 finds 1 against 2 and leaves without raising `OnSpinEnded`.
  const int serial = ++_turnSerial;
  if (!isFake) {
    co_await Delay(PauseBeforeTurn);
    if (serial != _turnSerial) co_return;
  }
  EnableColliders();
  _pointer->OnSpinStarted(AnimationProvider().AnimParam());
  if (!isFake) {
    OnSpinStarted.Raise();
    _lightGroup->PlaySpinAnim();
  }
  // `resultIndex` is read only now, after the pause of a real spin, so it must hold the drawn
  // piece by then.
  co_await AnimationProvider().CreateSpinMove(resultIndex, int(_pieces.size()));
  // An outdated turn leaves the colliders on, as the newer turn may still need them.
  if (serial != _turnSerial) co_return;
  DisableColliders();
  if (!isFake) OnSpinEnded.Raise();
}

Task<> LuckSpinView::PlaySpinResult(int pieceIndex) {
  // Clamped to an existing piece, so 9 becomes 7 and -1 becomes 0. The value is kept as the start
  // of the next reward sweep.
  _pinIndex = std::clamp(pieceIndex, 0, int(_pieces.size()) - 1);
  _lightGroup->PlayRewardAnim();
  _pieces[_pinIndex]->StartGlowAnimation();
  co_await Delay(PauseBeforeConfetti);
  // Each bursts as it is enabled.
  _confettiLeft->SetActive(true);
  _confettiRight->SetActive(true);
  // The task ends 1.5 s after it began, but the glow and the confetti nodes stay on until
  // `PrepareNewSpin`.
  co_await Delay(ConfettiTime);
}

void LuckSpinView::PrepareNewSpin() {
  _confettiLeft->SetActive(false);
  _confettiRight->SetActive(false);
  _lightGroup->PlayRewardToLoopAnim();
  for (LuckSpinPieceView* piece : _pieces) piece->PrepareForReuse();
}

Task<> LuckSpinView::PlayUpdateRewardsAnim(Shop::RewardList newRewards) {
  _updateAnimation->PlayAnimation();
  const int count = int(_pieces.size());
  std::vector<Task<>> swaps;
  for (int k = 0; k < count; ++k) {
    // Wraps round the wheel: with piece 6 won, the order is 6, 7, 0, 1 and so on to 5, while k
    // sets the delay.
    const int index = (_pinIndex + k) % count;
    swaps.push_back(_pieces[index]->PlayUpdateReward(
        k, index < std::ssize(newRewards) ? newRewards[index] : Shop::RewardBaseModel()));
  }
  // The swaps overlap, so the wait is that of the slowest piece, not the sum of all eight.
  co_await WhenAll(std::move(swaps));
}

void LuckSpinView::PlayStartAnimation() {
  GetNode().SetActive(true);
  // An opening still running is stopped first, so that two tweens do not scale the wheel at once.
  // `OutBack` carries the scale a little past 1 before it settles.
  _opening.Kill();
  _opening = Tweens::Scale(_wheel, 1, OpeningSeconds).From(OpeningScale).SetEase(Ease::OutBack).OnComplete([this] {
    OnStartAnimationFinished();
  });
}

void LuckSpinView::OnStartAnimationFinished() { _opening = {}; }

}  // namespace Kelvo::Lumora::LiveEvents
