#include "meta/live_events/lucky_spin/luck_spin_view.h"

#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/runtime/random.h"
#include "engine/runtime/scope.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

const ViewRegistration<LuckSpinPieceView> PieceRegistration;
const ViewRegistration<LuckSpinView> WheelRegistration;

constexpr char YellowPiece[] = "lucky_spin_piece_yellow";
constexpr char RedPiece[] = "lucky_spin_piece_red";
constexpr float GlowStep = 0.05f;
constexpr float GlowPause = 0.1166f;
constexpr float PauseBeforeTurn = 0.25f;
constexpr std::string_view HoursTermKey = "Popup/lucky_spin_piece_hours";
constexpr std::string_view MinutesTermKey = "Popup/lucky_spin_piece_minutes";
constexpr float PauseBeforeConfetti = 0.25f;
constexpr float ConfettiTime = 1.25f;
// The pointer's tick, from the start of a turn to its end.
constexpr float TickDegreeFrom = 26;
constexpr float TickDegreeTo = 14;
constexpr float TickUpFrom = 0.03f;
constexpr float TickUpTo = 0.09f;
constexpr float TickDownFrom = 0.05f;
constexpr float TickDownTo = 0.14f;

float Positive(float degrees) {
  const float folded = std::fmod(degrees, float(LuckSpinView::CircleAngle));
  return folded < 0 ? folded + LuckSpinView::CircleAngle : folded;
}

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
  if (duration >= std::chrono::hours(1)) {
    return fmt::format(fmt::runtime(pattern(HoursTermKey, "{0}h")),
                       std::chrono::duration<double, std::ratio<3600>>(duration).count());
  }
  return fmt::format(fmt::runtime(pattern(MinutesTermKey, "{0}\nmin")),
                     std::chrono::duration_cast<std::chrono::minutes>(duration).count());
}

void LuckSpinPieceView::ConfigureBackground(int index) {
  _background->SetSprite(index % 2 == 0 ? YellowPiece : RedPiece);
}

void LuckSpinPieceView::StartGlowAnimation() {
  _animating = true;
  _glow->SetActive(true);
  KillAnimations();
  _glowSeq = Tweens::Sequence(*this)
                 .Append(Tweens::Fade(_glow, 1, GlowStep))
                 .AppendInterval(GlowPause)
                 .Append(Tweens::Fade(_glow, 0, GlowStep))
                 .AppendInterval(GlowPause)
                 .SetLoops(-1);
}

void LuckSpinPieceView::StopGlowAnimation() {
  _glow->SetActive(false);
  KillAnimations();
  _animating = false;
}

void LuckSpinPieceView::KillAnimations() {
  _glow->SetAlpha(0);
  _glowSeq.Kill(/*complete=*/true);
  _refreshSequence.Kill(/*complete=*/true);
  _glowSeq = {};
  _refreshSequence = {};
}

Task<> LuckSpinPieceView::PlayUpdateReward(int order, Shop::RewardBaseModel newReward) {
  Node& reward = _rewardView->GetNode();
  _refreshSequence = Tweens::Sequence(*this)
                         .AppendInterval(0.1f)
                         .Append(Tweens::Fade(reward, 0, 4.f / 15))
                         .AppendInterval(order * 3.f / 60 + 1.f / 6)
                         .AppendCallback([this, newReward] { SetReward(newReward); })
                         .Append(Tweens::Fade(reward, 1, 0))
                         .Append(Tweens::Scale(reward, 0.6959f / 0.55f, 1.f / 12))
                         .Append(Tweens::Scale(reward, 1, 0.3f));
  co_await _refreshSequence;
}

float LuckSpinView::SpinDelta(int resultIndex, int pieceCount, float currentAngle, int extraLaps, int extraOffset) {
  const float z = Positive(currentAngle);
  const float pieceAngle = std::trunc(float(CircleAngle) / float(pieceCount));
  return -(float(CircleAngle) * float(extraLaps)) - (float(CircleAngle) - pieceAngle * float(resultIndex) + z) -
         float(extraOffset);
}

void LuckSpinView::OnAwake() {
  for (std::size_t index = 0; index < _pieces.size(); ++index) {
    Node* piece = _wheel->Find(fmt::format("Piece{}", index));
    if (!piece) throw std::runtime_error(fmt::format("The wheel lacks Piece{}", index));
    _pieces[index] = &piece->Get<LuckSpinPieceView>();
    _pieces[index]->ConfigureBackground(static_cast<int>(index));
  }
  _confettiLeft->SetActive(false);
  _confettiRight->SetActive(false);
  SetLights(false);
}

void LuckSpinView::SetRewards(const Shop::RewardList& rewards) {
  for (std::size_t index = 0; index < _pieces.size(); ++index) {
    _pieces[index]->SetReward(index < rewards.size() ? rewards[index] : Shop::RewardBaseModel());
    _pieces[index]->ConfigureBackground(static_cast<int>(index));
  }
}

void LuckSpinView::Spin() { Turn().RunSilent(); }

Task<> LuckSpinView::Turn() {
  co_await Delay(PauseBeforeTurn);
  _turn.Kill();
  _isTurning = true;
  _turnStart = _wheel->Rotation();
  _lastPin = static_cast<int>(std::floor((Positive(_turnStart) + 22.5f) / 45));
  OnSpinStarted.Raise();
  SetLights(true);
  const int offset = GetRandom().Range(-9, 9);
  const float delta = SpinDelta(resultIndex, int(_pieces.size()), _wheel->Rotation(), ExtraLapsCount, offset);
  _turn = Tweens::Rotate(_wheel, _wheel->Rotation() + delta, SpinDuration).SetEase(Ease::OutQuint);
  co_await _turn;
  _isTurning = false;
  OnSpinEnded.Raise();
}

void LuckSpinView::OnUpdate() {
  if (!_isTurning) return;
  // The pointer meets a pin at every boundary between two pieces.
  const int pin = static_cast<int>(std::floor((Positive(_wheel->Rotation()) + 22.5f) / 45));
  if (pin != _lastPin) {
    _lastPin = pin;
    Tick();
  }
}

void LuckSpinView::Tick() {
  const float travelled = std::abs(_wheel->Rotation() - _turnStart);
  const float total = ExtraLapsCount * CircleAngle + CircleAngle;
  const float k = std::clamp(travelled / total, 0.f, 1.f);
  const auto blend = [k](float from, float to) { return from + (to - from) * k; };
  _tick.Kill();
  _tick = Tweens::Sequence(*this)
              .Append(Tweens::Rotate(_pointer, blend(TickDegreeFrom, TickDegreeTo), blend(TickUpFrom, TickUpTo))
                          .SetEase(Ease::OutQuad))
              .Append(Tweens::Rotate(_pointer, 0, blend(TickDownFrom, TickDownTo)).SetEase(Ease::InQuad));
}

void LuckSpinView::SetLights(bool running) {
  _lightLoop.Kill();
  const auto& bulbs = _lights->Children();
  for (std::size_t index = 0; index < bulbs.size(); ++index) bulbs[index]->SetAlpha(index % 2 == 0 ? 1.f : 0.35f);
  if (!running) return;
  _lightLoop = Tweens::Sequence(*this)
                   .AppendInterval(0.18f)
                   .AppendCallback([this] {
                     for (const auto& bulb : _lights->Children()) bulb->SetAlpha(bulb->Alpha() > 0.5f ? 0.35f : 1.f);
                   })
                   .SetLoops(-1);
}

Task<> LuckSpinView::PlaySpinResult(int pieceIndex) {
  _pinIndex = std::clamp(pieceIndex, 0, int(_pieces.size()) - 1);
  SetLights(false);
  _pieces[_pinIndex]->StartGlowAnimation();
  co_await Delay(PauseBeforeConfetti);
  // Each bursts as it is enabled.
  _confettiLeft->SetActive(true);
  _confettiRight->SetActive(true);
  co_await Delay(ConfettiTime);
}

void LuckSpinView::PrepareNewSpin() {
  _confettiLeft->SetActive(false);
  _confettiRight->SetActive(false);
  SetLights(false);
  for (LuckSpinPieceView* piece : _pieces) piece->StopGlowAnimation();
}

Task<> LuckSpinView::PlayUpdateRewardsAnim(Shop::RewardList newRewards) {
  const int count = int(_pieces.size());
  std::vector<Task<>> swaps;
  for (int k = 0; k < count; ++k) {
    const int index = (_pinIndex + k) % count;
    swaps.push_back(_pieces[index]->PlayUpdateReward(
        k, index < std::ssize(newRewards) ? newRewards[index] : Shop::RewardBaseModel()));
  }
  co_await WhenAll(std::move(swaps));
}

void LuckSpinView::PlayStartAnimation() {
  GetNode().SetActive(true);
  Tweens::Scale(_wheel, 1, 0.45f).From(0.6f).SetEase(Ease::OutBack);
}

}  // namespace Kelvo::Lumora::LiveEvents
