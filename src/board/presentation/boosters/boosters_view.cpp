/*
 * Draws the state of the booster buttons and passes their clicks to the boosters controller.
 * BoostersView::Initialize finds the buttons, subscribes them to the stock counts of the view
 * model and then pushes the current counts in by hand. Lock, hidden count, disabled state and
 * overlay reach a button through separate calls in no fixed order, so the button stores what it
 * needs to combine them.
 */
#include "board/presentation/boosters/boosters_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "meta/main_scene/boosters_view_model.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<BoosterButton, BoostersView> Registration;

constexpr Color White{1, 1, 1, 1};
constexpr Color DisabledColor{0.65f, 0.65f, 0.65f, 1};
constexpr Color UnderOverlayColor{0.34f, 0.34f, 0.34f, 1};
constexpr float ChangeSeconds = 0.2f;
constexpr int MostShownCount = 99;

constexpr float CountSeconds = 0.5f;

void TintTo(Graphic& graphic, Color color, float duration) {
  // Ends the earlier tween first, or both would write the colour of the same graphic.
  Tweens::Kill(graphic);
  Tweens::Tint(graphic, color, duration);
}

}  // namespace

void BoosterButton::SetCount(int amount) {
  // The new target is stored at once, even if the counting has not got there. Going from 2 to 5
  // and then to 6 in mid-count starts the second run at 5.
  const int from = std::exchange(_lastCount, amount);
  // Also needed when the count is shown at once, since a running tween would overwrite it with its
  // next step.
  _count.Kill();
  if (!_animate) return ShowCount(amount);
  _count = Tweens::Count(*this, from, amount, CountSeconds, [this](int64_t step) { ShowCount(step); });
}

void BoosterButton::ShowCount(int64_t amount) {
  // Exactly one of the two marks is active. A step of 0 or less, such as the initial -1, shows the
  // empty mark.
  _zeroCount->SetActive(amount < 1);
  _stock->SetActive(amount > 0);
  _countText->SetText(amount > MostShownCount ? "99+" : std::to_string(amount));
}

void BoosterButton::PlayCountBadgeShowAnimation() {
  SetCountBadgeActive(true);
  Tweens::Scale(_countBadge, 1.f, ChangeSeconds).From(0.2f).SetEase(Ease::OutBack);
  Tweens::Fade(_countBadge, 1, ChangeSeconds).From(0.f);
}

void BoosterButton::SetCountBadgeActive(bool isActive) {
  _isCountHidden = !isActive;
  _countBadge->SetActive(isActive);
}

void BoosterButton::SetLockState(bool isLocked) {
  _lock->SetActive(isLocked);
  // The badge needs both conditions, so unlocking a button does not bring back a count that
  // SetCountBadgeActive has hidden.
  _countBadge->SetActive(!isLocked && !_isCountHidden);
  _background->SetGreyscale(isLocked);
  _icon->SetGreyscale(isLocked);
}

void BoosterButton::SetDisabledState(bool isDisabled) {
  // The exchange returns the former state, so repeating the same value does not restart the tint.
  if (std::exchange(_isDisabled, isDisabled) != isDisabled) UpdateTint();
}

void BoosterButton::SetUnderOverlayState(bool isUnder, float duration) {
  _isUnderOverlay = isUnder;
  // The lock is tinted here because UpdateTint passes it over, and a disabled state does not
  // darken it.
  TintTo(*_lock, isUnder ? UnderOverlayColor : White, duration);
  UpdateTint();
}

void BoosterButton::UpdateTint() {
  // The overlay wins over the disabled state. A disabled button goes from 0.65 to 0.34 under the
  // overlay, and back to 0.65 when it leaves.
  const Color color = _isUnderOverlay ? UnderOverlayColor : _isDisabled ? DisabledColor : White;
  for (const Ref<Graphic>& graphic : _button->GetNode().FindAll<Graphic>(true)) {
    if (graphic.Get() == _background.Get() || graphic.Get() == _icon.Get() ||
        graphic->GetNode().IsUnder(*_countBadge)) {
      TintTo(*graphic, color, ChangeSeconds);
    }
  }
}

void BoostersView::Initialize() {
  using Counts = MainScene::BoostersViewModel;
  for (const BoosterType type : Counts::Types) {
    // The node must bear the enum name of the booster, or the button is not found.
    BoosterButton& button = GetNode().Find(EnumName(type))->Get<BoosterButton>();
    _buttons[type] = &button;
    button.Clicked().Subscribe(this, [this, type] {
      _haptic->ButtonClick();
      _controller->OnBoosterClicked(type, true);
    });
    Counts::Booster& counts = *_counts->Of(type);
    counts.AnimateUpdated.Subscribe(&button, &BoosterButton::SetAnimate);
    counts.CountUpdated.Subscribe(&button, &BoosterButton::SetCount);
  }
  // The model outlives the levels, so its counts are shown at once.
  for (const BoosterType type : Counts::Types) {
    const Counts::Booster& counts = *_counts->Of(type);
    // Set before the count, because SetCount reads it to choose between counting and showing the
    // number at once.
    ButtonOf(type).SetAnimate(counts.Animate());
    ButtonOf(type).SetCount(counts.Count());
  }
}

void BoostersView::UpdateUnderOverlayStateAll(bool isUnder, float duration) {
  for (const auto& [type, button] : _buttons) button->SetUnderOverlayState(isUnder, duration);
}

void BoostersView::ShowUnlockAtText(BoosterType type, int unlockLevel) {
  // The format comes from the terms at run time, so it has to skip the compile-time check of fmt.
  ShowBubble(type, fmt::format(fmt::runtime(_terms->Get("Boosters/unlocks_at")), unlockLevel));
}

void BoostersView::ShowDisableText(BoosterType type) {
  // Boosters other than these three show no bubble.
  if (type == BoosterType::Undo) ShowBubble(type, _terms->Get("Boosters/no_moves_to_undo"));
  if (type == BoosterType::Shuffle) ShowBubble(type, _terms->Get("Boosters/no_tiles_to_shuffle"));
  if (type == BoosterType::TileReturn) ShowBubble(type, _terms->Get("Boosters/no_tiles_to_return"));
}

void BoostersView::ShowBubble(BoosterType type, std::string text) {
  ButtonOf(type).Bubble().ShowTextOnly(std::move(text)).RunSilent();
}

void BoostersView::CancelTextNotifications() {
  for (const auto& [type, button] : _buttons) button->Bubble().KillAnimations(true);
}

Ui::IBoosterParticleAnimationTarget* BoostersView::GetButtonFromType(BoosterType type) {
  // Asks first, since ButtonOf throws for a type that has no button.
  return _buttons.contains(type) ? &ButtonOf(type) : nullptr;
}

}  // namespace Kelvo::Lumora::Game
