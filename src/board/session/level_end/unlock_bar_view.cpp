/*
 * Dresses the plain progress bar for one unlockable thing, with its icon, amount and ribbon, and
 * then shows that thing growing out of the bar. The looks come from a
 * `FeatureUnlockBarConfigData`, whose poses place the icon and the text on the bar, at the start
 * of the growth and at its end. `UnlockBarView` passes movement on to its child bar and may change
 * the fill's picture once the bar is full.
 */
#include "board/session/level_end/unlock_bar_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<SpriteBannerView, UnlockBarView, UnlockBarCompleteAnim> Registration;

constexpr float PoseDuration = 0.5f;
constexpr float FullLookDelay = 0.3f;

}  // namespace

void UnlockTransformData::ApplyTo(Node& node) const {
  node.SetLocalPosition(position);
  node.SetRotation(rotation);
  node.SetScale(scale);
}

void UnlockTransformData::TweenTo(Node& node) const {
  Tweens::LocalMove(node, position, PoseDuration);
  Tweens::Rotate(node, rotation, PoseDuration);
  Tweens::Scale(node, scale, PoseDuration);
}

// Sprite and label are chosen separately. With two sprites and one label, index 1 changes the
// ribbon but keeps the current label.
void SpriteBannerView::Choose(size_t spriteIndex, size_t textIndex) {
  if (spriteIndex < _spriteNames.size()) _ribbon->SetSprite(_spriteNames[spriteIndex]);
  if (std::cmp_greater_equal(textIndex, _texts.Count())) return;
  _text = &_texts[textIndex];
  for (const Ref<Text>& text : _texts) text->SetActive(text == _text);
}

void SpriteBannerView::SetText(std::string text) {
  // Until `Choose` has found a label there is nowhere to write, and the text is dropped.
  if (_text) _text->SetText(std::move(text));
}

void SpriteBannerView::Hide(float duration) { Tweens::Fade(*this, 0, duration); }

void UnlockBarView::Configure(const Attributes& attributes) {
  _fillBgOnStart = attributes.GetSprite("fill-on-start");
  _fillBgOnComplete = attributes.GetSprite("fill-on-complete");
  _fillLengthOnComplete = attributes.GetFloat("fill-length-on-complete", _fillLengthOnComplete);
}

void UnlockBarView::PrepareForReuse() {
  SetActive(false);
  // A goal that sets no banner then shows none, rather than the one from an earlier use.
  _banner->SetActive(false);
  _bar->PrepareForReuse();
}

void UnlockBarView::Init(int current, int max, const FeatureUnlockBarConfigData& config, int amount) {
  if (_fillBgOnStart) _bar->SetFillBg(_fillBgOnStart);
  // The length has to be set before the bar's `Init`, which derives the mask's width from it.
  if (config.progressFillLength != 0) _bar->SetFillLength(config.progressFillLength);
  _bar->Init(current, max);

  _icon->SetSprite(config.sprite);
  config.icon.onBar.ApplyTo(_icon->GetNode());
  _amountText->SetText(amount < 1 ? "" : std::to_string(amount));
  config.text.onBar.ApplyTo(_amountText->GetNode());
}

void UnlockBarView::SetBanner(size_t index, std::string text) {
  _banner->SetActive(true);
  // Undoes the fade of an earlier `Hide`, which would leave the ribbon invisible.
  _banner->PrepareForReuse();
  _banner->Choose(index, index);
  _banner->SetText(std::move(text));
}

void UnlockBarView::Show() {
  SetActive(true);
  _bar->Show();
}

void UnlockBarView::Hide(float duration) {
  _banner->Hide(duration);
  _bar->HideBar(duration);
}

void UnlockBarView::HideIcon() { _bar->HideIcon(); }

Task<> UnlockBarView::PlayProgressBarParticleAnim(int delta, int current, int max) {
  co_await _progress->PlayProgressBarParticleAnim(delta, current, max);
  // The full look waits 0.3 s, the length of the bar's own step, so the picture does not change
  // while the fill is moving. A step of 1 from 4 of 5 qualifies, and one from 3 of 5 does not.
  if (_fillBgOnComplete && current + delta >= max) After(FullLookDelay, [this] { ShowAsFull(); }, Clock::Unscaled);
}

void UnlockBarView::ShowAsFull() {
  _bar->SetFillBg(_fillBgOnComplete);
  _bar->SetFillLength(_fillLengthOnComplete);
  // Comes after the new length, because the mask's width is the product of length and amount.
  _bar->SetFillAmount(1);
}

void UnlockBarCompleteAnim::PlayEnter(const FeatureUnlockBarConfigData& config, int amount) {
  _icon->SetSprite(config.sprite);
  // The start pose is applied first, since the tweens set off from wherever the node is.
  config.icon.completeStart.ApplyTo(_icon->GetNode());
  _animation->PlayEnterAnimation();
  config.icon.completeEnd.TweenTo(_icon->GetNode());

  _amountText->SetText(std::to_string(amount));
  config.text.completeStart.ApplyTo(_amountText->GetNode());
  config.text.completeEnd.TweenTo(_amountText->GetNode());
}

void UnlockBarCompleteAnim::PlayExit() { _animation->PlayExitAnimation(); }

}  // namespace Kelvo::Lumora::Game
