/*
 * Plays the collected reward over the leaderboard scene and then brings that scene back. Play
 * branches on the weekly model's chest: an available chest goes to the delegate's chest animation,
 * otherwise the first reward flies to the centre and waits for _tap, which a click on the overlay
 * resolves. Both branches run OnClaim midway to open the town, then meet in the closing steps,
 * which hide header and footer, reopen the leaderboard and start its rebuild. Runs must not
 * overlap, because _tap, _claimed and the single reward view are shared between the steps.
 */
#include "meta/leaderboard/view/leaderboard_reward_claim_animation.h"

#include "app/shop/i_chest_animation_controller.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/queue_contexts.h"
#include "kit/rewards/reward_animation_params.h"
#include "meta/leaderboard/model/leaderboard_model.h"
#include "meta/leaderboard/view/leaderboard_scene_view.h"
#include "meta/leaderboard/view/leaderboard_single_reward_view.h"
#include "meta/main_scene/i_footer_icons_view.h"
#include "ui/panels/scene_manager.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

const ViewRegistration<LeaderboardRewardClaimAnimation> Registration;

// Unless the scene draws its own: the flight's middle point lies this far above the straight line, and it slows into
// the middle.
constexpr Vec2 PeakOffset{0, 260};
// The ease reaches 0.85 at 0.6 of the flight, so with a MoveDuration of about 0.467 s most of the
// way is covered in the first 0.28 s.
constexpr std::string_view MoveCurve = "0: 0; 0.6: 0.85 OutQuad; 1: 1 InOutSine";
constexpr float ChestWaitSeconds = 0.25f;
constexpr float AfterClaimSeconds = 1;
constexpr float ParticleDelaySeconds = 0.2f;
// Card packs open where they land, so they leave after the others.
constexpr float CardDelaySeconds = 1;

}  // namespace

void LeaderboardRewardClaimAnimation::Configure(const Attributes& attributes) {
  _moveCurve = Curve::Parse(attributes.GetText("move-curve", MoveCurve));
  _peakOffset = attributes.GetVec2("peak-offset", PeakOffset);
}

void LeaderboardRewardClaimAnimation::OnAwake() {
  _container->SetActive(false);
  // Subscribed once; it resolves whichever completion _tap holds at the click, so Play can put in
  // a new one for each run.
  _overlayButton->Clicked.Subscribe(this, [this] { _tap.Resolve(); });
}

Task<> LeaderboardRewardClaimAnimation::Play(Shop::RewardList claimed) {
  const Shop::RemoteChestModel chest = _leaderboardModel->weeklyModel.player.rewardModel.chest;
  // Comes before either branch reads the reward's position, since both the flight and the chest
  // start from the player's row.
  _sceneView->ShowPlayer();
  if (!chest.IsAvailable()) {
    // A completion that an earlier run resolved would let this one pass without a tap.
    _tap = Completion<>();
    const Vec2 start = _sceneView->GetUserRewardPosition();
    _claimed = std::move(claimed);
    // front() needs at least one reward; OnCollectButtonClicked handles an empty list itself and
    // does not call Play with it.
    const Task<> single = PlaySingleRewardAnimation(_claimed.front(), start);
    _sceneView->HidePlayerReward();
    co_await single;
  } else {
    // Both callbacks hold a weak pointer, so they do nothing if this component is gone by the time
    // the chest calls them.
    Shop::ChestAnimationData data{.type = Shop::ChestType::Remote,
                                  .rewards = claimed,
                                  .spawnPos = _sceneView->GetUserRewardPosition(),
                                  .initialScale = ChestInitialScale,
                                  .rewardVerticalOffset = 0,
                                  .showOverlay = true,
                                  .onStart =
                                      [view = Weak(this)] {
                                        if (view) view->_sceneView->HidePlayerReward();
                                      },
                                  .onClaim =
                                      [view = Weak(this)] {
                                        if (view) view->OnClaim().RunSilent();
                                      },
                                  .remoteChestSettings = Shop::RemoteChestSettings{.customChestSkin = chest.skin},
                                  .overlayHideDelay = 0,
                                  .decreaseSortingBeforeParticles = false,
                                  .ignoreResetHeaderBeforeExit = false,
                                  .playParticles = true};
    const Task<> opening = _delegate->PlayChestAnimation(std::move(data));
    // Keeps this branch going for at least 0.25 s, even if the chest's task ends sooner.
    co_await Delay(ChestWaitSeconds);
    co_await opening;
  }
  co_await Delay(AfterClaimSeconds);
  // Footer and header slide out over the same 0.35 s, so awaiting the header alone is enough
  // before the scene changes.
  _footerIcons->Hide(SlideSeconds, Ease::InBack).RunSilent();
  co_await _header->Hide(SlideSeconds, 0);
  co_await _scenes->Open(App::QueueContexts::Leaderboard);
  _sceneView->RebuildLeaderboard().RunSilent();
}

// Started without waiting from the tap or from the chest's onClaim, so the town comes up while the
// reward is still animating. The town opens before header and footer slide in.
Task<> LeaderboardRewardClaimAnimation::OnClaim() {
  co_await _scenes->Open(App::QueueContexts::Town);
  _header->SetPlusIcon(true);
  _footerIcons->Show(SlideSeconds, Ease::OutBack).RunSilent();
  co_await _header->Show(SlideSeconds, 0);
}

Task<> LeaderboardRewardClaimAnimation::PlaySingleRewardAnimation(Shop::RewardBaseModel reward, Vec2 position) {
  _container->SetActive(true);
  Node& view = _singleRewardView->GetNode();
  view.SetWorldPosition(position);
  view.SetScale(1);
  view.SetActive(true);
  _singleRewardView->PrepareForReuse();
  _singleRewardView->SetReward(reward);
  _overlay->SetAlpha(0);
  Tweens::Fade(*_overlay, OverlayAlpha, OverlayShowDuration);
  const Vec2 end = co_await TransitionRewardToPosition();
  co_await _tapToContinue->Show();
  co_await _tap;
  OnClaim().RunSilent();
  Tweens::Fade(*_overlay, 0, OverlayHideDuration);
  _singleRewardView->PurchaseSuccessAnim().RunSilent();
  // The reward, the prompt and the overlay all live under the container, so it is switched off
  // after the three tasks have ended, not before.
  co_await WhenAll(_tapToContinue->Hide(), _singleRewardView->ScaleOut(),
                   CreateParticleTask(reward, end, ParticleDelaySeconds));
  _container->SetActive(false);
}

Task<Vec2> LeaderboardRewardClaimAnimation::TransitionRewardToPosition() {
  Node& view = _singleRewardView->GetNode();
  const Vec2 start = view.WorldPosition();
  const Vec2 end = _referenceCenterPoint->WorldPosition();
  // From (100, 900) to (540, 960) the midpoint is (320, 930), and the default offset lifts the
  // peak to (320, 1190).
  const Vec2 peak = (start + end) / 2.0f + _peakOffset;
  co_await Delay(MoveDelay);
  // Not awaited: the growth lasts as long as the flight, so both end together, roughly 0.57 s
  // after this method began.
  Tweens::Scale(view, ScaleEndValue, MoveDuration);
  co_await Tweens::MoveAlong(view, {peak, end}, MoveDuration).SetEase(_moveCurve);
  co_return end;
}

Task<> LeaderboardRewardClaimAnimation::CreateParticleTask(Shop::RewardBaseModel reward, Vec2 position,
                                                           float initialDelay) {
  co_await Delay(initialDelay);
  // Read before the reward is moved into the parameters below. A card's own delay adds to the
  // initial one: 0.2 + 1 = 1.2 s, against 0.2 s for other types.
  const bool isCard = reward.type == Shop::PMPurchaseItemType::Card;
  co_await _delegate->GetRewardAnimationTask({.reward = std::move(reward),
                                              .spawnPoint = position,
                                              .speed = 1,
                                              .setToModelValues = true,
                                              .delay = isCard ? CardDelaySeconds : 0,
                                              .duringAnimationHeaderState = MainScene::HeaderState::Show});
}

}  // namespace Kelvo::Lumora::Leaderboard
