/*
 * Scrolls a strip of item views in a loop and brings it to rest on a chosen one. `OnUpdate`
 * advances `_position`, and `SetPosition` turns that one number into the place and visibility of
 * the items, wrapped over a full turn. A spin ends in two stages: `StopSpin` notes the target
 * while the reel keeps spinning past it, then `CurveStopAnimation` drives `SetPosition` instead.
 * `OnEnable` must have drawn the random order before a slot can be looked up.
 */
#include "ui/widgets/reel_view.h"

#include <cmath>
#include <numeric>

#include "engine/motion/tweens.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<ReelItemView> ItemRegistration;
const ViewRegistration<ReelView> Registration;

// Blurring shows at once; only sharpening fades.
constexpr float BlurFadeDuration = 0.1f;

}  // namespace

void ReelItemView::SetVisibility(bool visible) {
  _base->SetEnabled(visible && !_isBlurred);
  // During the cross-fade `_isBlurred` is already false although the blurred image is still on
  // show, so this call, repeated at each layout, must leave it to the tween.
  if (!_fadeAnimationActive) _blur->SetEnabled(visible && _isBlurred);
}

void ReelItemView::Blur(bool enable, float fadeDuration) {
  _isBlurred = enable;
  _base->SetEnabled(!enable);
  _blur->SetEnabled(enable);
  // Killing both tweens and restoring full alpha keeps a new call from inheriting the half-faded
  // images of a fade it cuts short.
  _baseFade.Kill();
  _blurFade.Kill();
  _base->SetAlpha(1);
  _blur->SetAlpha(1);
  _fadeAnimationActive = false;
  if (enable) return;
  _fadeAnimationActive = true;
  _base->SetAlpha(0);
  _blur->SetEnabled(true);
  _blurFade = Tweens::Fade(_blur, 0, fadeDuration).From(1.f).OnComplete([this] {
    _fadeAnimationActive = false;
    _blur->SetEnabled(false);
    _blur->SetAlpha(1);
  });
  _baseFade = Tweens::Fade(_base, 1, fadeDuration).From(0.f);
}

void CurveStopAnimation::Play(std::function<void(float)> position) {
  _position = std::move(position);
  _onAboutToCompleteCalled = false;
  _time = 0;
  _isPlaying = true;
  Step(0);
}

bool CurveStopAnimation::Step(float seconds) {
  if (!_isPlaying) return false;
  const float length = params.curve.EndTime();
  // The value counts slots: with `to` 3, `itemCount` 10 and a curve value of 0.5 it is 3 + 5 = 8.
  // It is read before `_time` advances, so the `Step(0)` in `Play` shows the curve's start.
  _position(static_cast<float>(params.to) + params.curve.Evaluate(_time) * static_cast<float>(params.itemCount));
  _time += seconds;
  if (!_onAboutToCompleteCalled && _time >= length - AboutToCompleteTime) {
    _onAboutToCompleteCalled = true;
    if (onAboutToComplete) onAboutToComplete();
  }
  if (_time < length) return true;
  // The last report is the slot itself, whatever the curve's last key.
  _isPlaying = false;
  _position(static_cast<float>(params.to));
  if (!_onAboutToCompleteCalled && onAboutToComplete) onAboutToComplete();
  _onAboutToCompleteCalled = true;
  // Moved out first, so that a callback which begins another stop can set a new `onComplete`
  // without destroying the function that is running.
  if (const auto complete = std::move(onComplete)) complete();
  return false;
}

void ReelView::Configure(const Attributes& attributes) {
  _spaceBetweenItems = attributes.GetFloat("space", _spaceBetweenItems);
  _spinSpeed = attributes.GetFloat("spin-speed", _spinSpeed);
  _safeAreaMin = attributes.GetFloat("safe-min", _safeAreaMin);
  _safeAreaMax = attributes.GetFloat("safe-max", _safeAreaMax);
  _timeScale = attributes.GetFloat("time-scale", _timeScale);
  _stop.params.curve = Curve::Parse(attributes.GetText("stop-curve", "0: 0; 1.2: 1 OutCubic"));
  _stop.params.fadeDuration = attributes.GetFloat("fade-duration", _stop.params.fadeDuration);
}

void ReelView::OnEnable() {
  _totalSpaceBetweenItems = _spaceBetweenItems * static_cast<float>(_itemViews.Count());
  RandomizeItemViewIndexes();
  SetPosition(0);
}

void ReelView::RandomizeItemViewIndexes() {
  const int count = _itemViews.Count();
  _randomizedItemIndexes.resize(count);
  std::iota(_randomizedItemIndexes.begin(), _randomizedItemIndexes.end(), 0);
  GetRandom().Shuffle(_randomizedItemIndexes);
  _reverseRandomizedItemIndexes.resize(count);
  for (int index = 0; index < count; ++index) _reverseRandomizedItemIndexes[_randomizedItemIndexes[index]] = index;
}

void ReelView::SetPosition(float position) {
  _position = position;
  SetItemPositions(position);
}

void ReelView::SetItemPositions(float position) {
  if (_totalSpaceBetweenItems <= 0) return;
  for (int index = 0; index < _itemViews.Count(); ++index) {
    const float slot = static_cast<float>(_randomizedItemIndexes[index]);
    // Ten items 200 apart make a turn of 2000. At position 500, slot 0 gives -500, below the
    // minimum of -300, and wraps to 1500; at position 0, slot 9 gives 1800, above 1700, and
    // becomes -200, next to slot 0.
    float offset = std::fmod(_spaceBetweenItems * slot - position, _totalSpaceBetweenItems);
    if (offset < _safeAreaMin) {
      offset += _totalSpaceBetweenItems;
    } else if (offset > _totalSpaceBetweenItems - _safeAreaMax) {
      offset -= _totalSpaceBetweenItems;
    }
    _itemViews[index].GetNode().SetLocalPosition({0, offset});
  }
  UpdateItemsVisibility();
}

void ReelView::UpdateItemsVisibility() {
  for (int index = 0; index < _itemViews.Count(); ++index) {
    ReelItemView& item = _itemViews[index];
    const float y = item.GetNode().LocalPosition().y;
    const bool visible = _safeAreaMin < y && y < _safeAreaMax;
    item.SetVisibility(visible);
    const int slot = _randomizedItemIndexes[index];
    // Slot 0 is at the centre when the position is 0, so the search picture goes once that item
    // has left the window.
    if (slot == 0 && !visible) _searchImage->SetActive(false);
    if (_isResultSet && slot == _stopAtIndex) {
      _resultAvatarImage->GetNode().SetActive(visible);
      _resultAvatarImage->GetNode().SetLocalPosition({_resultAvatarImage->GetNode().LocalPosition().x, y});
    }
  }
}

void ReelView::StartSpin() {
  _isResultSet = false;
  _isWaitingForSlot = false;
  _resultAvatarImage->GetNode().SetActive(false);
  _isSpinning = true;
  Blur(true, BlurFadeDuration);
}

void ReelView::StopSpin(int index, std::function<void()> onComplete) {
  const int slot = SlotOf(index);
  // This holds a slot in the shuffled order, not the item view's index, because the layout
  // compares slots.
  _stopAtIndex = slot;
  _stopPosition = _spaceBetweenItems * static_cast<float>(slot);
  // The reel has passed the slot in this turn, and must wrap first.
  _stopNextTurn = _position > _stopPosition;
  _onStopped = std::move(onComplete);
  _isWaitingForSlot = true;
}

void ReelView::SetResultAvatar(const Sprite& resultAvatar) {
  _resultAvatarImage->SetSprite(resultAvatar);
  _isResultSet = true;
  // A reel at rest lays nothing out by itself, so the picture is placed here.
  UpdateItemsVisibility();
}

void ReelView::ShowDefault() {
  _isSpinning = false;
  _isWaitingForSlot = false;
  // A stop cut short here never runs its `onComplete`.
  _stop.Stop();
  _searchImage->SetActive(true);
}

void ReelView::Blur(bool enable, float fadeDuration) {
  for (const Ref<ReelItemView>& item : _itemViews) item->Blur(enable, fadeDuration);
  UpdateItemsVisibility();
}

void ReelView::OnUpdate() {
  const float seconds = GetRuntime().DeltaTime();
  // The spin moves first so that the wait sees this frame's position; a stop begun by the wait
  // also takes a step in the same frame.
  if (_isSpinning) SpinStep(seconds);
  if (_isWaitingForSlot) WaitForSlotStep();
  if (_stop.IsPlaying()) _stop.Step(seconds * _timeScale);
}

void ReelView::SpinStep(float seconds) {
  SetPosition(_position + seconds * _spinSpeed * _timeScale);
  if (_position >= _totalSpaceBetweenItems) {
    _stopNextTurn = false;
    SetPosition(std::fmod(_position, _totalSpaceBetweenItems));
  }
}

void ReelView::WaitForSlotStep() {
  if (_stopNextTurn || _position <= _stopPosition) return;
  _isWaitingForSlot = false;
  _isSpinning = false;
  // With the slot at 600, a spin that has reached 630 is set back to 600, so the overshoot of a
  // frame does not carry into the stop.
  SetPosition(_stopPosition);
  RunStopAnimation(_stopAtIndex, std::move(_onStopped));
  Blur(false, _stop.params.fadeDuration);
}

void ReelView::RunStopAnimation(int slot, std::function<void()> onComplete) {
  _stop.params.to = slot;
  _stop.params.itemCount = _itemViews.Count();
  _stop.params.currentPosition = _position;
  _stop.onComplete = std::move(onComplete);
  _stop.onAboutToComplete = {};
  // `Play` reports a position at once, so the parameters and callbacks must be set before it.
  // Slots past one turn are wrapped by the layout: 13 of 10 lies where 3 does.
  _stop.Play([this](float slots) { SetPosition(_spaceBetweenItems * slots); });
}

}  // namespace Kelvo::Lumora::Ui
