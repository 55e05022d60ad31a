/*
 * Draws the duel scene. InitScene resets the widgets and places both boards; later calls feed in
 * seconds and progress shares, which become bar scales, ring arcs, colours and digits. The
 * progress bar and the timer each keep one tween and kill it before the next change, so an old
 * slide can't write over a newer value. The match model supplies the duration, the players and the
 * outcome, so it must be filled before InitScene and settled before the result is shown.
 */
#include "meta/duel/scene/duel_scene_view.h"

#include <cmath>

#include "board/presentation/views/board_view.h"
#include "board/presentation/views/collectable_area_view.h"
#include "board/presentation/views/grid_view.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/widgets/button.h"
#include "meta/duel/duel_constants.h"
#include "meta/duel/duel_event_model.h"
#include "meta/duel/duel_match_model.h"

namespace Kelvo::Lumora::Duel {
namespace {

const ViewRegistration<DuelSceneView, DuelTimer, RadialFill, DuelPlayerProgressBar> Registration;

// The start countdown's beats: three, two, one, then the go that stays until play starts.
constexpr std::array<std::string_view, 4> CountdownTerms = {"Duel/three", "Duel/two", "Duel/one", "Duel/go"};
constexpr float BackgroundTextOffset = 9.101f;
constexpr float DesignHeight = 1920;

void SetAvatar(PlayerProfileView& view, const DuelPlayer& side, Ui::IPMProfilePictureProvider& pictures) {
  view.SetAvatar({.avatarId = side.avatarId, .bundleId = side.bundleId, .pictureUrl = side.facebookImageUrl}, pictures);
  view.SetName(side.name);
}

}  // namespace

void DuelPlayerProgressBar::Configure(const Attributes& attributes) {
  _fillOffset = std::max(0.f, attributes.GetFloat("fill-offset", _fillOffset));
}

// NaN is turned into 0 by hand because std::clamp would let it through.
void DuelPlayerProgressBar::UpdateBar(float value, bool animate) {
  _tween.Kill();
  const float progress = std::clamp(std::isnan(value) ? 0.f : value, 0.f, 1.f);
  // With an offset of 0.35, a share of 0.1 gives 0.45 / 1.35, a third of the bar, and a share of 1
  // still gives 1. An untouched board stays at 0 instead of showing the offset.
  const float target = progress > 0 ? (progress + _fillOffset) / (1 + _fillOffset) : 0.f;
  if (!animate) {
    _fill->SetScale(Vec2{target, 1});
    return;
  }
  _tween = Tweens::ScaleX(*_fill, target, FillSeconds).SetEase(Ease::OutQuad);
}

// Each unit that the grid lacks of its full height lowers the result by half a unit. At the top
// 6.268 gives 6.748 and 4.268 gives 5.748; at the bottom 6.774 gives -0.74.
float DuelBoardLayout::BaseY(float adjustedY, bool isTop) {
  return isTop ? (TopGridHeight + TopGridOffset) - (TopGridHeight - adjustedY) / 2
               : -BottomGridOffset - (BottomGridHeight - adjustedY) / 2;
}

// With the default padding and scale, 2000 pixels leave 80 extra, and a quarter of it, 20, is the
// spread before the division into units. 2400 pixels leave 480, which is cut to 250 and gives
// 62.5.
float DuelBoardLayout::Spread(float screenHeight, float padding, float scale) {
  float extra = screenHeight - 2 * scale * padding - scale * DesignHeight;
  // NaN would fail both comparisons and be returned, so it takes the limit instead.
  if (std::isnan(extra) || extra > MaxExpandableHeight) extra = MaxExpandableHeight;
  return extra <= 0 ? 0 : extra * 0.25f / PixelsPerUnit;
}

void RadialFill::Configure(const Attributes& attributes) {
  _radius = attributes.GetFloat("radius", _radius);
  _scaleLimit = attributes.GetFloat("scale-limit", _scaleLimit);
  _isFilling = attributes.GetBool("filling", _isFilling);
  _alert = attributes.GetColor("alert-color", _alert);
}

void RadialFill::UpdateFill(float value) {
  value = std::clamp(std::isnan(value) ? 0.f : value, 0.f, 1.f);
  // The arc that is left, in degrees clockwise from the top.
  const float angle = 360 * (_isFilling ? value : 1 - value);
  // With a limit of 12 the tips have full size from 12 to 336 degrees. At 6 degrees they are at 6
  // / 12, at 348 degrees at 12 / 24, and a closed ring shows none.
  const float tip =
      std::clamp(angle > 360 - 2 * _scaleLimit ? (360 - angle) / (2 * _scaleLimit) : angle / _scaleLimit, 0.f, 1.f);
  _ring->SetFill(angle / 360);
  const float end = Radians(angle);
  _startTip->GetNode().SetLocalPosition({0, _radius});
  // Sine for x and cosine for y turn clockwise from the top: 90 degrees puts the tip at (radius,
  // 0).
  _finishTip->GetNode().SetLocalPosition({std::sin(end) * _radius, std::cos(end) * _radius});
  for (Image* image : {_startTip.Get(), _finishTip.Get()}) image->GetNode().SetScale(Vec2{tip, tip});
}

void RadialFill::UpdateFillTexture(float value) {
  // Taken once, before the first SetColor. Later the ring carries a blended colour, and reading
  // that back would shift the calm end towards the alert one.
  if (!_calm) _calm = _ring->GetColor();
  const Color color = Lerp(*_calm, _alert, std::clamp(value, 0.f, 1.f));
  for (Image* image : {_ring.Get(), _startTip.Get(), _finishTip.Get()}) image->SetColor(color);
}

void DuelTimer::Configure(const Attributes& attributes) {
  _blendPoint = attributes.GetFloat("blend-point", _blendPoint);
  _blendDuration = attributes.GetFloat("blend-duration", _blendDuration);
}

void DuelTimer::Init(float duration) {
  _tween.Kill();
  _duration = _lastValue = duration;
  UpdateInternal(duration);
}

void DuelTimer::UpdateTimer(float value) {
  // Behind by a second or more, after a pause say: the clock jumps rather than slides.
  if (_lastValue - value >= 1) _lastValue = value;
  _tween.Kill();
  if (value <= 0) {
    UpdateInternal(0);
    return;
  }
  // The slide aims at 0 over `value` seconds, not at the next whole second, so it keeps running if
  // an update is late. With 30.4 shown and 30 left it falls a little faster than real time and so
  // catches up.
  _tween = Tweens::Value(*this, _lastValue, 0.f, value, [this](float remaining) {
             _lastValue = remaining;
             UpdateInternal(remaining);
           }).SetEase(Ease::Linear);
}

void DuelTimer::UpdateInternal(float remaining) {
  const auto shown = static_cast<int64_t>(std::nearbyint(remaining));
  _fill->UpdateFill(_duration > 0 ? (_duration - remaining) / _duration : 1.f);
  // With the defaults, 16 seconds left is calm, 14.5 is half blended, and 13 or less is fully
  // urgent.
  _fill->UpdateFillTexture(1 - std::clamp((remaining - _blendPoint) / _blendDuration, 0.f, 1.f));
  _text->SetText(DuelConstants::GroupedNumber(shown));
  _text->SetFontSize(shown >= 100 ? ThreeDigitFontSize : DefaultFontSize);
}

// Sideways the grid follows its board, but its height comes from BaseY, where only the board's
// scale counts and not its position.
void DuelSceneView::SetGridPosition(Game::BoardView& board, bool isTop) {
  Node& grid = board.Grid().GetNode();
  const float scale = board.GetNode().WorldScale().y;
  const Vec2 adjusted = board.Grid().GetAdjustedLocalPosition();
  const float spread = DuelBoardLayout::Spread(DesignHeight);
  const float baseY = DuelBoardLayout::BaseY(adjusted.y * scale / PixelsPerUnit, isTop);
  const float x = board.GetNode().WorldPosition().x + adjusted.x * board.GetNode().WorldScale().x;
  grid.SetWorldPosition({x, Units(isTop ? baseY + spread : baseY - spread)});
  if (isTop) {
    board.Tray().GetNode().SetWorldPosition({0, Units(DuelBoardLayout::BottomCollectableAreaOffset + 2 * spread)});
    _backgroundText->SetWorldPosition({0, Units(BackgroundTextOffset + 2 * spread)});
  } else {
    board.Tray().GetNode().SetWorldPosition({0, Units(DuelBoardLayout::TopCollectableAreaOffset - 2 * spread)});
  }
}

// The bars are set without animation, so no fill slides back on screen. The profiles stay hidden
// until ShowProfiles, and the countdown until StartCountdown.
void DuelSceneView::InitScene(Game::BoardView& player, Game::BoardView& opponent) {
  _timer->Init(static_cast<float>(_match->durationSeconds));
  _playerProgress->UpdateBar(0, false);
  _opponentProgress->UpdateBar(0, false);
  SetAvatar(*_playerProfile, _match->player, *_pictures);
  SetAvatar(*_opponentProfile, _match->opponent, *_pictures);
  _result->Init();
  _playerFailed->PrepareForReuse();
  _opponentFailed->PrepareForReuse();
  _keepPlaying->PrepareForReuse();
  _countdown->GetNode().SetActive(false);
  _playerProfile->GetNode().SetActive(false);
  _opponentProfile->GetNode().SetActive(false);
  SetGridPosition(player, false);
  SetGridPosition(opponent, true);
}

void DuelSceneView::OnCountdownUpdated(int value) { _timer->UpdateTimer(static_cast<float>(std::max(0, value))); }

void DuelSceneView::ShowProfiles() {
  _playerProfile->GetNode().SetActive(true);
  _opponentProfile->GetNode().SetActive(true);
}

Task<> DuelSceneView::StartCountdown() {
  Node& countdown = _countdown->GetNode();
  countdown.SetActive(true);
  // Each term gets a quarter of the whole time: it shrinks from 1.6 during the first half of its
  // beat and rests for the second.
  const float beat = DuelConstants::DuelStartCountdownAnimDuration / CountdownTerms.size();
  for (const std::string_view term : CountdownTerms) {
    _countdown->SetTerm(std::string(term));
    Tweens::Scale(countdown, 1.f, beat * 0.5f).From(1.6f).SetEase(Ease::OutBack);
    co_await Delay(beat);
  }
  countdown.SetActive(false);
}

Task<> DuelSceneView::ShowResultAnimation() {
  _playerFailed->Hide();
  _opponentFailed->Hide();
  _keepPlaying->Hide();
  co_await Delay(0.1f);
  _playerProfile->GetNode().SetActive(false);
  _opponentProfile->GetNode().SetActive(false);
  // Read after the delay, so the outcome must be in the match by then. InProgress plays nothing,
  // although the profiles are already hidden.
  switch (_match->state) {
    case DuelMatchState::Win:
      co_await _result->PlayWin();
      break;
    case DuelMatchState::Lose:
      co_await _result->PlayLose();
      break;
    case DuelMatchState::Timeout:
      co_await _result->PlayTimeOut();
      break;
    case DuelMatchState::BothFail:
      co_await _result->PlayBothFail();
      break;
    case DuelMatchState::InProgress:
      break;
  }
}

void DuelSceneView::ShowGridFailed(bool isUser) { (isUser ? _playerFailed : _opponentFailed)->Show(); }

}  // namespace Kelvo::Lumora::Duel
