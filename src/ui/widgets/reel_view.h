#pragma once

#include <functional>
#include <vector>

#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

// One picture on a reel: a sharp image "Base" and a blurred one "Blur" of the same picture.
class ReelItemView final : public Component {
 public:
  bool IsBlurred() const { return _isBlurred; }
  bool IsVisible() const { return _base->IsEnabled() || _blur->IsEnabled(); }
  void SetVisibility(bool visible);
  // Blurring is immediate; sharpening cross-fades over `fadeDuration`.
  void Blur(bool enable, float fadeDuration);

 private:
  Child<Image> _base{this, "Base"};
  Child<Image> _blur{this, "Blur"};
  bool _isBlurred = false;
  bool _fadeAnimationActive = false;
  Tween _baseFade;
  Tween _blurFade;
};

// The stop of a reel: a drawn curve of whole reel turns against time. Its value 0, and any whole number, puts the stop
// slot at the reel's zero point; fractions turn the reel by that part of a full turn. Its last key should land on a
// whole number, since the last report is the slot itself.
class CurveStopAnimation {
 public:
  static constexpr float AboutToCompleteTime = 0.15f;

  struct Params {
    Curve curve;
    // Written by the reel before each stop.
    float currentPosition = 0;
    int to = 0;
    int itemCount = 0;
    // How long the items take to sharpen when the reel stops.
    float fadeDuration = 0.2f;
  };

  Params params;
  // Called once, `AboutToCompleteTime` before the curve's end or at its end when a frame jumps past both marks.
  std::function<void()> onAboutToComplete;
  std::function<void()> onComplete;

  // Reports the first position, in slots, at once.
  void Play(std::function<void(float)> position);
  // Advances by `seconds` of the curve's clock; false once it has ended.
  bool Step(float seconds);
  bool IsPlaying() const { return _isPlaying; }
  // Ends it where it is, calling nothing.
  void Stop() {
    _isPlaying = false;
    onComplete = {};
    onAboutToComplete = {};
  }

 private:
  std::function<void(float)> _position;
  float _time = 0;
  bool _isPlaying = false;
  bool _onAboutToCompleteCalled = false;
};

// The opponent's slot while an opponent is searched: a strip of pictures that scrolls down without end, blurred and in
// a random order, until `StopSpin` names the item to land on; then it waits for that item to come round, slows down
// along the stop curve, sharpens, and rests with the picture of `SetResultAvatar` riding on that item. Before it first
// moves, the picture "Search" covers it.
//
// Children: "Items" (the `ReelItemView`s), "Search", "Result" (an `Image`). Attributes, in pixels and seconds:
// space (between neighbouring items), spin-speed (pixels a second), safe-min and safe-max (the visible window along
// the reel, from its centre), time-scale (of the spin and the stop curve), stop-curve (key frames, as in a clip's
// track), fade-duration.
class ReelView final : public Component {
 public:
  void StartSpin();
  // Stops on item view `index`; `onComplete` runs once the reel has come to rest.
  void StopSpin(int index, std::function<void()> onComplete);
  void SetResultAvatar(const Sprite& resultAvatar);
  // Stops any movement and shows the search picture over the reel as it stands.
  void ShowDefault();
  void Blur(bool enable, float fadeDuration);

  bool IsSpinning() const { return _isSpinning; }
  bool IsStopping() const { return _isWaitingForSlot || _stop.IsPlaying(); }
  // The reel's travel in pixels; setting it lays the items out.
  float Position() const { return _position; }
  void SetPosition(float position);
  // The slot of item view `index` in this run's order.
  int SlotOf(int index) const { return _randomizedItemIndexes.at(index); }

 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void OnUpdate() override;
  // Neither spinning nor stopping, it moves nothing: a reel at rest, as on the duel's popup, asks for no frames.
  bool IsStill() const override { return !_isSpinning && !IsStopping(); }

  void RandomizeItemViewIndexes();
  void SetItemPositions(float position);
  void UpdateItemsVisibility();
  void SpinStep(float seconds);
  void WaitForSlotStep();
  void RunStopAnimation(int slot, std::function<void()> onComplete);

  Children<ReelItemView> _itemViews{this, "Items"};
  Child<Node> _searchImage{this, "Search"};
  Child<Image> _resultAvatarImage{this, "Result"};
  CurveStopAnimation _stop;
  float _spaceBetweenItems = 200;
  float _spinSpeed = 2400;
  float _safeAreaMin = -300;
  float _safeAreaMax = 300;
  float _timeScale = 1;

  std::vector<int> _randomizedItemIndexes;
  std::vector<int> _reverseRandomizedItemIndexes;
  float _position = 0;
  float _totalSpaceBetweenItems = 0;
  bool _isSpinning = false;
  bool _isWaitingForSlot = false;
  bool _stopNextTurn = false;
  bool _isResultSet = false;
  int _stopAtIndex = 0;
  float _stopPosition = 0;
  std::function<void()> _onStopped;
};

}  // namespace Kelvo::Lumora::Ui
