/*
 * Plays the unlock page in one or two stages. A public method turns its data into a `Goal`, and
 * the generic stage then shows the texts, the bar and the buttons and waits for a claim. Short of
 * the goal, the bar moves at once and hides after the claim. At the goal, the last step waits for
 * that claim, and the success stage then fills the bar, swaps it for the prize and waits for a
 * second claim.
 */
#include "board/session/level_end/level_feature_unlock_view.h"

#include <algorithm>

#include "app/player/player_model.h"
#include "app/player/unlocks/feature_unlock_config.h"
#include "board/session/level_end/level_complete_anim.h"
#include "board/session/level_end/level_complete_button_manager.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "tutorials/new_blocker_tutorial_model.h"

namespace Kelvo::Lumora::Game {
namespace {

using Player::FeatureUnlockCategory;
using Player::FeatureUnlockType;

const ViewRegistration<LevelFeatureUnlockView> Registration;

// So that a hasty tap does not skip the bar, or the prize.
constexpr float FirstClaimDelay = 0.8f;
constexpr float LastClaimDelay = 0.5f;
constexpr float BarHideDuration = 0.13f;
constexpr float ExitDuration = 0.5f;

constexpr size_t BlockerBanner = 0;
constexpr size_t FeatureBanner = 1;

// Reads one pose, where the icon's own attribute wins over the page's. The numbers come as x, y,
// scale and rotation, so "0 10 1.5 90" gives position (0, 10), scale 1.5 and rotation 90. Any
// other count of numbers is an error reported on the icon, even if the page supplied them.
UnlockTransformData ReadPose(const Attributes& icon, const Attributes& page, const std::string& name) {
  const std::vector<float> shared = page.GetNumbers(name);
  const std::vector<float> pose = icon.Has(name) ? icon.GetNumbers(name) : shared;
  if (pose.size() != 4) icon.Fail(name + " needs x, y, scale and rotation");
  return {.position = {pose[0], pose[1]}, .rotation = pose[3], .scale = pose[2]};
}

FeatureUnlockBarConfigData::Poses ReadPoses(const Attributes& icon, const Attributes& page, const std::string& part) {
  return {ReadPose(icon, page, part + "-on-bar"), ReadPose(icon, page, part + "-start"),
          ReadPose(icon, page, part + "-end")};
}

}  // namespace

void LevelFeatureUnlockView::Configure(const Attributes& attributes) {
  for (const Attributes& icon : attributes.GetChildren("icon")) {
    _iconConfigs.push_back({.unlockType = icon.GetEnum<FeatureUnlockType>("type"),
                            .icon = ReadPoses(icon, attributes, "icon"),
                            .text = ReadPoses(icon, attributes, "text"),
                            .sprite = icon.GetSprite("sprite"),
                            .progressFillLength = icon.GetFloat("fill-length")});
  }
}

// Leaves the page and its prize switched off. The generic stage switches the page on again, and
// the prize comes back with its enter animation.
void LevelFeatureUnlockView::PrepareForReuse() {
  _bar->PrepareForReuse();
  _barCompleteAnim->SetActive(false);
  SetActive(false);
}

// Counts from the previous unlock, with this win not yet included. With unlocks at levels 10 and
// 15 and a next level of 13, `current` is 2 and `max` is 5, so the bar moves from 2/5 to 3/5. With
// a next level of 15 it starts at 4/5 and the goal is reached. The unlock level must be above the
// previous one, because the bar divides by `max`.
Task<> LevelFeatureUnlockView::PlayFeature(Player::FeatureUnlockData unlockData, bool canShowAd) {
  const Goal goal{.category = unlockData.category,
                  .type = unlockData.type,
                  .amount = 0,
                  .current = _player->NextLevel() - unlockData.prevFeatureUnlockLevel - 1,
                  .max = unlockData.unlockLevel - unlockData.prevFeatureUnlockLevel,
                  .isReached = unlockData.unlockLevel == _player->NextLevel()};
  co_await PlayGenericAnimation(goal, canShowAd);
  if (!goal.isReached) co_return;
  co_await PlaySuccessAnimation(goal);
  // Leaves the exit animation time to play before the caller goes on.
  co_await Delay(ExitDuration);
}

Task<> LevelFeatureUnlockView::PlayNewBlockerTutorial(bool isCompleted, bool canShowAd) {
  // The practice run borrows the coin's look for its bar. On level 3 of 5 the bar starts at 2/5,
  // and the win takes it to 3/5. `Reward` also selects the tutorial text and leaves the ribbon
  // off.
  const Goal goal{.category = FeatureUnlockCategory::Reward,
                  .type = FeatureUnlockType::Coin,
                  .amount = _newBlockerRun->rewardCoins,
                  .current = _newBlockerRun->currentLevel - 1,
                  .max = _newBlockerRun->totalLevels,
                  .isReached = isCompleted};
  co_await PlayGenericAnimation(goal, canShowAd);
  if (!goal.isReached) co_return;
  co_await PlaySuccessAnimation(goal);
  _levelCompleteAnim->PlayRewardCoinParticle(goal.amount, false);
}

Task<> LevelFeatureUnlockView::PlayGenericAnimation(Goal goal, bool canShowAd) {
  SetActive(true);
  // Listening starts before the buttons appear and is awaited at the end, so a claim made in
  // between still counts.
  const Task<> claim = ListenForClaim(ClaimBy::ButtonOrAd);
  SetInfoTexts(goal);
  ShowBar(goal);
  // The last step is saved for after the claim.
  if (!goal.isReached) _bar->PlayProgressBarParticleAnim(1, goal.current, goal.max).RunSilent();

  co_await Delay(ButtonsDelay);
  _buttons->PlayClaimButtonShowAnimation();
  _buttons->SetClaimButtonText(_terms->Get("Animations/continue"));
  // The button is on show but does not react until `FirstClaimDelay` has passed.
  _buttons->SetButtonInteraction(false);
  if (canShowAd) _buttons->PlayAdButtonShowAnimation();
  co_await Delay(FirstClaimDelay);
  _buttons->SetButtonInteraction(true);

  co_await claim;
  // At the goal the bar has to stay, since the success stage still fills it.
  if (!goal.isReached) _bar->Hide(BarHideDuration);
}

Task<> LevelFeatureUnlockView::PlaySuccessAnimation(Goal goal) {
  _levelCompleteAnim->PlayClaimWithOverlay();
  co_await NextFrame();
  const Task<> prizesLeft = _levelCompleteAnim->FlyPrizesToHeader(false);
  const Task<> barStep = _bar->PlayProgressBarParticleAnim(1, goal.current, goal.max);
  // The bar's task ends when its first spark lands, not when the bar is full. The 0.5 s pause that
  // opens `CelebrateFullBar` gives the 0.3 s step time to finish before the prize appears.
  co_await WhenAll(prizesLeft, barStep);

  co_await CelebrateFullBar(
      [this, goal] {
        // A type without a look shows no prize, but its icon still leaves the bar.
        if (const auto* config = GetIconConfigData(goal.type)) _barCompleteAnim->PlayEnter(*config, goal.amount);
        _bar->HideIcon();
      },
      [this](float duration) { _bar->Hide(duration); });
  co_await AwaitClaimForCompleteAnimation();

  _buttons->HideTapToContinue().RunSilent();
  _barCompleteAnim->PlayExit();
  _levelCompleteAnim->ClearStage();
}

// Waits for the second claim, by button alone, since the ad belongs to the first stage. The button
// is made inactive first, so a tap meant for the bar does not dismiss the prize.
Task<> LevelFeatureUnlockView::AwaitClaimForCompleteAnimation() {
  _buttons->SetButtonInteraction(false);
  KelvoLogger::Info("[LevelFeatureUnlockView] AwaitClaimForCompleteAnimation");
  const Task<> claim = ListenForClaim(ClaimBy::Button);
  _buttons->SetButtonAlignment(false, true);
  _buttons->PlayClaimButtonShowAnimation();
  co_await Delay(LastClaimDelay);
  _buttons->SetButtonInteraction(true);
  co_await claim;
}

// Picks the sentence above the bar by category. `None` leaves the previous text in place, and a
// feature without a translated name gets an empty one.
void LevelFeatureUnlockView::SetInfoTexts(const Goal& goal) {
  const bool isBlocker = goal.category == FeatureUnlockCategory::Blocker;
  _playNextLevelText->SetActive(isBlocker);
  if (goal.category == FeatureUnlockCategory::Reward) {
    _unlockText->SetTerm("FeatureUnlock/tutorial_completed");
  } else if (goal.category != FeatureUnlockCategory::None) {
    const std::string name = _terms->Find(_unlockConfig->GetFeatureLocalizationKey(goal.type)).value_or("");
    _unlockText->SetTerm(isBlocker ? "FeatureUnlock/feature_unlock_blocker" : "FeatureUnlock/feature_unlock", name);
  }
}

void LevelFeatureUnlockView::ShowBar(const Goal& goal) {
  const FeatureUnlockBarConfigData* config = GetIconConfigData(goal.type);
  // A type without an <icon> entry has nothing to draw, so the bar is neither set up nor shown.
  if (!config) return;
  _bar->Init(goal.current, goal.max, *config, goal.amount);
  if (goal.category == FeatureUnlockCategory::Blocker) {
    _bar->SetBanner(BlockerBanner, _terms->Get("FeatureUnlock/new_blocker"));
  } else if (goal.category == FeatureUnlockCategory::Feature) {
    _bar->SetBanner(FeatureBanner, _terms->Get("FeatureUnlock/new_feature"));
  }
  _bar->Show();
}

// Returns the first look of that type, or null. The pointer leads into `_iconConfigs`, so it holds
// until `Configure` adds to that list.
const FeatureUnlockBarConfigData* LevelFeatureUnlockView::GetIconConfigData(FeatureUnlockType type) const {
  const auto found = std::ranges::find(_iconConfigs, type, &FeatureUnlockBarConfigData::unlockType);
  return found == _iconConfigs.end() ? nullptr : &*found;
}

}  // namespace Kelvo::Lumora::Game
