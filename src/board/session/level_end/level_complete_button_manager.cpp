/*
 * Lays out, shows and hides the claim and ad buttons that the level-end pages share, and turns
 * their taps into events or a question to the delegate. A layout comes first and records in each
 * button's active state whether it has a place; the show step reads that state back.
 * `_enableButtonClick` is one gate for both buttons: the first tap shuts it, and it opens again
 * when no ad is tried or the ad fails.
 */
#include "board/session/level_end/level_complete_button_manager.h"

#include "board/session/i_level_view_delegate.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<SpriteButtonParent, LevelCompleteButtonManager> Registration;

constexpr float LeftPosX = Units(-2.54f);
constexpr float MiddlePosX = 0;
constexpr float RightPosX = Units(2.317f);
constexpr float UpperRowY = Units(-6.889f);
constexpr float BottomRowY = Units(-8.04f);
constexpr Vec2 SubParentOverUpperRow = Units(0.141f, 1.87f);
constexpr Vec2 SubParentOverBottomRow = Units(0.141f, 1.64f);

constexpr float PopStepDuration = 4.f / 30;
constexpr float PromptDuration = 0.3f;

// A scale of 0 hides even an active button, so it can hold its place in the layout until its show
// animation.
void Place(SpriteButtonParent& button, Vec2 position, bool isActive) {
  button.GetNode().SetLocalPosition(position);
  button.GetNode().SetScale(0);
  button.SetActive(isActive);
}

}  // namespace

void SpriteButtonParent::SetText(std::string text) {
  // The label is an optional child, so a button without one ignores its text.
  if (_text) _text->SetText(std::move(text));
}

void SpriteButtonParent::PlayShowAnimation() {
  _animation.Kill();
  // An earlier hide switches the button off when it ends.
  SetActive(true);
  _animation = Tweens::Sequence(*this)
                   .Append(Tweens::Scale(*this, 1.15f, PopStepDuration).From(0.5f))
                   .Append(Tweens::Scale(*this, 0.97f, PopStepDuration))
                   .Append(Tweens::Scale(*this, 1.f, 0.1f))
                   .Insert(0, Tweens::Fade(*this, 1, 0.2f).From(0.f));
}

void SpriteButtonParent::PlayHideAnimation() {
  _animation.Kill();
  _animation =
      Tweens::Scale(*this, 0.f, 0.13f).From(1.11f).SetEase(Ease::InQuad).OnComplete([this] { SetActive(false); });
}

void LevelCompleteButtonManager::OnAwake() {
  _claimButton->Clicked().Subscribe(this, &LevelCompleteButtonManager::OnClaimClicked);
  _adButton->Clicked().Subscribe(this, &LevelCompleteButtonManager::OnAdWatchClicked);
}

void LevelCompleteButtonManager::ApplyLayout(bool showAdButton, std::string claimText, float adRewardMultiplier) {
  ApplyRow(showAdButton, false);
  SetClaimButtonText(std::move(claimText));
  SetAdButtonText(adRewardMultiplier);
}

// Leaves the claim button's text as it is; the caller sets it through `SetClaimButtonText`.
void LevelCompleteButtonManager::ApplyFeatureUnlockLayout(bool showAdButton, float adRewardMultiplier) {
  ApplyRow(showAdButton, true);
  SetAdButtonText(adRewardMultiplier);
}

void LevelCompleteButtonManager::ApplyRow(bool showAdButton, bool isBottom) {
  _subParent->SetLocalPosition(isBottom ? SubParentOverBottomRow : SubParentOverUpperRow);
  SetButtonAlignment(showAdButton, isBottom);
}

void LevelCompleteButtonManager::SetButtonAlignment(bool showAdButton, bool isBottom) {
  const float y = isBottom ? BottomRowY : UpperRowY;
  // Without an ad button the claim button takes the middle; with one it moves left to make room.
  Place(*_claimButton, {showAdButton ? LeftPosX : MiddlePosX, y}, true);
  Place(*_adButton, {RightPosX, y}, showAdButton);
}

void LevelCompleteButtonManager::SetAdButtonText(float adRewardMultiplier) {
  // If the term is missing, the bare number is shown: a multiplier of 1.5 gives "1.5".
  const std::string format = _terms->Find("Animations/ad_button").value_or("{0}");
  _adButton->SetText(fmt::format(fmt::runtime(format), adRewardMultiplier));
}

void LevelCompleteButtonManager::ShowEnabledButtons() {
  if (_claimButton->IsActiveAndEnabled()) PlayClaimButtonShowAnimation();
  if (_adButton->IsActiveAndEnabled()) PlayAdButtonShowAnimation();
}

void LevelCompleteButtonManager::HideButtons() {
  _claimButton->PlayHideAnimation();
  _adButton->PlayHideAnimation();
}

Task<> LevelCompleteButtonManager::ShowTapToContinue(std::string text) {
  _tapToContinueView->SetText(std::move(text));
  _tapToContinueView->Show().RunSilent();
  // Ends after a fixed 0.3 s, whether or not the prompt's own animation has finished.
  return Delay(PromptDuration);
}

Task<> LevelCompleteButtonManager::HideTapToContinue() { return _tapToContinueView->Hide(); }

void LevelCompleteButtonManager::OnClaimClicked() {
  // Reads and shuts the gate in one step, so a second tap, or one on the other button, does
  // nothing.
  if (!std::exchange(_enableButtonClick, false)) return;
  OnClaimClickedEvent.Raise();
  HideButtons();
}

void LevelCompleteButtonManager::OnAdWatchClicked() {
  if (!std::exchange(_enableButtonClick, false)) return;
  // When an ad will be tried, the gate stays shut until its outcome arrives. With no delegate, or
  // a refusal, the buttons stay and taps count again.
  if (_delegate && _delegate->OnWatchAdClicked()) {
    HideButtons();
  } else {
    _enableButtonClick = true;
  }
}

void LevelCompleteButtonManager::OnLevelCompleteAdWatchFail() {
  KelvoLogger::Info("[LevelCompleteButtonManager] OnLevelCompleteAdWatchFail");
  _enableButtonClick = true;
  Node& claim = _claimButton->GetNode();
  // Both buttons were hidden for the ad and only this one returns, so it moves from the left to
  // the middle. It keeps its height, which suits either row.
  claim.SetLocalPosition({MiddlePosX, claim.LocalPosition().y});
  PlayClaimButtonShowAnimation();
}

}  // namespace Kelvo::Lumora::Game
