#include "ui/widgets/tooltips.h"

#include "app/shop/model/reward_base_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/panels/i_swipe_manager.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<BaseTooltip, SimpleTextTooltip, RewardsTooltip> Registration;

constexpr float ShowDuration = 0.2f;
constexpr float DismissDuration = 0.15f;
constexpr float AutoDismissSeconds = 5;

}  // namespace

void BaseTooltip::Show(TooltipShowOptions options) {
  if (options.playSound && !_parent->IsActive()) _audio->PlayTooltipOpen();
  _motion.Kill();
  _parent->SetScale(0);
  _parent->SetActive(true);
  SetOpen(false);
  if (options.shouldNotify && _delegate) _delegate->TooltipVisibilityChanged(true, *this);

  _motion = Tweens::Sequence(*this)
                .Append(Tweens::Scale(_parent, 1.f, ShowDuration).SetEase(Ease::OutBack).SetDelay(options.delay))
                .AppendCallback([this, onComplete = std::move(options.onComplete)] {
                  SetOpen(true);
                  if (onComplete) onComplete();
                });
  if (!options.autoDismiss) return;
  _motion.AppendInterval(AutoDismissSeconds).OnComplete([this, onComplete = std::move(options.autoDismissComplete)] {
    Dismiss(0, true, onComplete).RunSilent();
  });
}

Task<> BaseTooltip::Dismiss(float after, bool playSound, std::function<void()> onComplete) {
  if (playSound && _parent->IsActive()) _audio->PlayTooltipClose();
  _motion.Kill();
  _motion = Tweens::Scale(_parent, 0.f, DismissDuration).SetEase(Ease::InQuad).SetDelay(after);
  return _motion.OnComplete([self = Weak(this), onComplete = std::move(onComplete)] {
    self->SetOpen(false);
    self->_parent->SetActive(false);
    if (onComplete) onComplete();
    if (self && self->_delegate) self->_delegate->TooltipVisibilityChanged(false, *self.Lock());
  });
}

void BaseTooltip::SetOpen(bool isOpen) {
  if (_shield) _shield->SetEnabled(isOpen);
}

void SimpleTextTooltip::OnAwake() {
  _swipes->OnTouchUp.Subscribe(this, [this] { DismissOnTouch(_isTouchUpDismissEnabled); });
  _swipes->OnTouchDown.Subscribe(this, [this] { DismissOnTouch(_isTouchDownDismissEnabled); });
}

void SimpleTextTooltip::DismissOnTouch(bool isEnabled) {
  if (isEnabled && IsActiveAndEnabled() && IsVisible()) Dismiss().RunSilent();
}

void SimpleTextTooltip::SetDismissCompleteCallback(std::function<void()> callback) {
  if (callback) _onDismissComplete = std::move(callback);
}

Task<> SimpleTextTooltip::Dismiss(float after, bool playSound, std::function<void()> onComplete) {
  SetDismissCompleteCallback(std::move(onComplete));
  return BaseTooltip::Dismiss(after, playSound, [this] {
    if (const auto callback = std::exchange(_onDismissComplete, {})) callback();
  });
}

void SimpleTextTooltip::ToggleTooltip(bool autoDismiss, std::function<void()> onDismissComplete) {
  SetDismissCompleteCallback(std::move(onDismissComplete));
  _isTouchUpDismissEnabled = false;
  if (IsVisible()) {
    Dismiss(0, true, [this] {
      _isTouchUpDismissEnabled = true;
      SetActive(false);
    }).RunSilent();
  } else {
    SetActive(true);
    Show({.onComplete = [this] { _isTouchUpDismissEnabled = true; }, .autoDismiss = autoDismiss});
  }
}

void RewardsTooltip::Configure(const Attributes& attributes) {
  _forceSingleRow = attributes.GetBool("single-row");
  _customMaxRowItemLimit = attributes.GetInt("row-limit");
  _minRowItemLimit = attributes.GetInt("min-row", _minRowItemLimit);
  _itemSize = attributes.GetVec2("item-size", _itemSize);
  _itemSpacing = attributes.GetVec2("item-spacing", _itemSpacing);
  _padding = attributes.GetVec2("item-padding", _padding);
}

int RewardsTooltip::RowLength(int count) const {
  if (_customMaxRowItemLimit >= 1) return std::max(2, _customMaxRowItemLimit);
  return count == 4 ? 2 : 3;
}

void RewardsTooltip::SetRewards(const std::vector<Shop::RewardBaseModel>& rewards) {
  const int count = static_cast<int>(rewards.size());
  _minRowItemLimit = std::min(_minRowItemLimit, RowLength(count));
  const int perRow = std::max(1, _forceSingleRow ? count : std::min(count, RowLength(count)));
  const Vec2 cells(std::max(perRow, _minRowItemLimit), std::max(0, count - 1) / perRow + 1);
  const Vec2 pitch = _itemSize + _itemSpacing;
  GetNode().SetSize(GetNode().Size() - _rewardsArea->Size() + 2.f * _padding + cells * pitch - _itemSpacing);

  const Rect area = _rewardsArea->LocalRect();
  int index = 0;
  for (const Ref<Node>& cell : _rewardsArea->Children()) {
    cell->SetActive(index < count);
    if (index >= count) continue;
    const int row = index / perRow;
    // A short row is centred.
    const float column = index % perRow + (cells.x - std::min(count - perRow * row, perRow)) / 2;
    const Vec2 fromTopLeft = _padding + pitch * Vec2(column, row) + _itemSize / 2.f;
    cell->SetLocalPosition({area.min.x + fromTopLeft.x, area.max.y - fromTopLeft.y});
    cell->Get<IRewardCell>().ShowReward(rewards[index++]);
  }

  const Rect offsets = Parent().Offsets();
  Parent().SetPivot(_arrow->AnchorMin() + _arrow->AnchoredPosition() / Parent().Size());
  Parent().SetOffsets(offsets);
}

}  // namespace Kelvo::Lumora::Ui
