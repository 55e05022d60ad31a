/*
 * Plays a traded gift box's opening from start to finish. The controller blocks the panels, waits
 * out the delay, awaits the view's Show and then refreshes the header. Show is one coroutine that
 * runs its stages in order: reset, flight or placement, opening clip, bursts, tap, flights to the
 * header. The view is reused, so Show first undoes what the last showing left behind. The tap
 * reaches the waiting coroutine through _tcs, with _isWaitingForTap guarding against a second one.
 */
#include "meta/cards/view/gift_box_open_animation.h"

#include <array>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/header/i_game_header_view.h"
#include "kit/rewards/i_reward_claim_controller.h"
#include "kit/rewards/reward_flights.h"
#include "ui/panels/panel_manager.h"

namespace Kelvo::Lumora::Cards {
namespace {

const ViewRegistration<GiftBoxOpenAnimation> Registration;

// AddBlocker and RemoveBlocker must be given the same name, or the panels stay blocked.
constexpr char BlockerName[] = "GiftBoxOpenAnimationController";
constexpr float OverlayAlpha = 0.8f;
constexpr float OverlayShow = 0.25f;
constexpr float OverlayHide = 0.35f;
// Serves both the overlay's fade and the header's stay, so that the two leave together.
constexpr float OverlayHideDelay = 1.5f;
// Played faster, as the chest animations are.
constexpr float FlightSeconds = 0.75f / 1.25f;
constexpr float PathPeak = 150;
constexpr float GlowDelay = 0.4f;
constexpr float BurstPause = 1;
constexpr float ManyRewardsGap = 0.15f;
constexpr float FewRewardsGap = 0.3f;
// Up to three rewards use the wide gap, four or more the narrow one.
constexpr int FewRewards = 3;
constexpr float RewardRise = 0.3f;
constexpr float BurstItemShare = 0.25f;
constexpr float HeaderShow = 0.35f;
constexpr float HeaderHide = 0.35f;
constexpr float CardPackScale = 0.4f;
constexpr float BoxFadeSeconds = 0.2f;
constexpr float SquashWidth = 1.15f;
constexpr float SquashWidthSeconds = 0.15f;
constexpr float SquashWidthBackSeconds = 0.11f;
// Pairs of target height and seconds, played one after another. They add up to 0.56 s and must end
// at 1, the box's natural height.
constexpr std::array<std::pair<float, float>, 6> SquashHeights{
    {{0.75f, 0.15f}, {1.07f, 0.12f}, {0.93f, 0.10f}, {1.03f, 0.07f}, {0.98f, 0.06f}, {1.f, 0.06f}}};

}  // namespace

Task<> GiftBoxOpenAnimation::Show(GiftBoxAnimationData data, int boxIndex, std::function<void()> onBoxShown) {
  // Skins and clips count from 1, so index 0 opens with "box_1_open".
  const int boxNumber = boxIndex + 1;
  SetActive(true);
  _spriteButton->SetActive(true);
  _giftBoxParent->SetScale(1);
  _giftScaleParent->SetScale(1);
  _giftBoxParent->SetAlpha(1);
  _giftSkeleton->ResetFade();
  _giftSkeleton->SetBox(boxNumber);
  _glowEffect->SetActive(false);
  for (const auto& reward : _rewards) reward->SetActive(false);
  Tweens::Fade(_overlay, OverlayAlpha, OverlayShow).From(0.f);
  _giftBoxParent->SetActive(true);
  // Shut, on the opening's first frame, until it has landed.
  _giftSkeleton->HoldOpenAnimation(boxNumber);
  if (onBoxShown) onBoxShown();

  if (data.moveGiftBoxToOpenPosition) {
    // The box starts as wide as its picture in the corner: a start width of 120 over a box 300
    // wide gives a scale of 0.4. A width of zero falls back to 1 rather than dividing by it.
    const float boxWidth = _giftSkeleton->GetNode().Size().x;
    co_await MoveGiftBoxToOpenPosition(data.startPosition, boxWidth > 0 ? data.startWidth / boxWidth : 1,
                                       data.targetScale);
  } else {
    // Without the flight the box keeps the scale of 1 set above; targetScale is not used here.
    _giftBoxParent->SetWorldPosition(_target->WorldPosition());
  }
  // Runs beside the opening clip, so the glow lights 0.4 s after the clip starts and not after it
  // ends.
  _glowTimer = After(GlowDelay, [this] { _glowEffect->SetActive(true); });
  co_await _giftSkeleton->PlayOpenAnimation(boxNumber);
  co_await BurstItems(boxNumber, data.rewards);
  co_await Delay(BurstPause);
  _glowEffect->SetActive(false);
  co_await WaitForDismiss();

  // Started here but awaited last: the dimming holds for 1.5 s, then fades in 0.35 s, while the
  // header and the flights run.
  const Tween overlayOut = Tweens::Fade(_overlay, 0, OverlayHide).SetDelay(OverlayHideDelay);
  ShowHeader(OverlayHideDelay).RunSilent();
  const Task<> flights = PlayParticleAnimations(data.rewards);
  co_await DelayFrames(2);
  Hide();
  co_await flights;
  co_await overlayOut;
  // Waits for both the flights and the fade, since switching the view off earlier would cut short
  // whichever is longer.
  SetActive(false);
}

// Moves the box along an arc and then squashes it on landing. The arc's top lies midway between
// the ends and 150 above the higher one: from (100, 400) to (300, 200) it passes (200, 550). A box
// coming from above speeds up as it falls, any other slows down as it arrives.
Task<> GiftBoxOpenAnimation::MoveGiftBoxToOpenPosition(Vec2 from, float fromScale, float toScale) {
  const Vec2 to = _target->WorldPosition();
  const Ease ease = from.y > to.y ? Ease::InQuad : Ease::OutSine;
  const Vec2 peak{(from.x + to.x) / 2, std::max(from.y, to.y) + PathPeak};
  _giftBoxParent->SetWorldPosition(from);
  _giftBoxParent->SetScale(fromScale);
  // Not awaited, but it has the length and ease of the move below, so size and place arrive
  // together.
  Tweens::Scale(_giftBoxParent, toScale, FlightSeconds).SetEase(ease);
  co_await Tweens::MoveAlong(_giftBoxParent, {peak, to}, FlightSeconds).SetEase(ease);
  // The landing squashes the box, which springs back.
  Tweens::ScaleX(_giftScaleParent, SquashWidth, SquashWidthSeconds);
  // The delay equals the widening's length, so the two width tweens follow each other while the
  // heights play alongside.
  Tweens::ScaleX(_giftScaleParent, 1, SquashWidthBackSeconds).SetDelay(SquashWidthSeconds);
  for (const auto& [height, seconds] : SquashHeights) co_await Tweens::ScaleY(_giftScaleParent, height, seconds);
  _giftScaleParent->SetScale(1);
}

Task<> GiftBoxOpenAnimation::BurstItems(int boxNumber, Shop::RewardList rewards) {
  const float gap = static_cast<int>(rewards.size()) > FewRewards ? ManyRewardsGap : FewRewardsGap;
  // Rewards beyond the number of views get no burst, though PlayParticleAnimations still receives
  // the whole list.
  const int shown = std::min(static_cast<int>(rewards.size()), _rewards.Count());
  for (int index = 0; index < shown; ++index) {
    // Each reward leaves the box a quarter of the way into its burst, which starts afresh for each.
    _giftSkeleton->PlayBurstAnimation(boxNumber).RunSilent();
    co_await Delay(_giftSkeleton->GetBurstDuration(boxNumber) * BurstItemShare);
    Shop::GenericRewardView& view = _rewards[static_cast<size_t>(index)];
    view.ShowReward(rewards[static_cast<size_t>(index)]);
    view.SetActive(true);
    Tweens::Scale(view.GetNode(), 1.f, RewardRise).From(0.2f).SetEase(Ease::OutBack);
    Tweens::Fade(view.GetNode(), 1, RewardRise).From(0.f);
    co_await Delay(gap);
  }
}

// Returns after the first tap that follows the prompt. The view is reused, so the completion must
// be renewed before subscribing; the one from an earlier showing is already resolved.
Task<> GiftBoxOpenAnimation::WaitForDismiss() {
  co_await _tapToContinueView->Show(0);
  // Taps before the prompt has shown are not counted.
  _tcs = Completion<>();
  const Completion<> dismissed = _tcs;
  _isWaitingForTap = true;
  _spriteButton->Clicked.Subscribe(this, &GiftBoxOpenAnimation::OnDismissClicked);
  co_await dismissed;
}

void GiftBoxOpenAnimation::OnDismissClicked() {
  // Clears the flag as it reads it, so a second click does nothing.
  if (!std::exchange(_isWaitingForTap, false)) return;
  _spriteButton->Clicked.Unsubscribe(this);
  _tapToContinueView->Hide(0).RunSilent();
  _tcs.Resolve();
}

Task<> GiftBoxOpenAnimation::ShowHeader(float hideAfter) {
  _headerView->SetGameHeaderSettings(
      MainScene::GameHeaderBuilder().Coin().CoinDrawOnTop().Life().LifeDrawOnTop().Star().StarDrawOnTop().Build());
  co_await _headerView->ShowHeader(HeaderShow, 0);
  co_await _headerView->HideHeader(HeaderHide, hideAfter);
}

Task<> GiftBoxOpenAnimation::PlayParticleAnimations(Shop::RewardList rewards) {
  std::vector<Vec2> positions;
  // Takes the place of every reward view, shown or not, so the number of positions can differ from
  // the number of rewards.
  for (const auto& view : _rewards) positions.push_back(view->GetNode().WorldPosition());
  std::vector<Task<>> flights;
  for (MainScene::RewardAnimationParams& flight :
       MainScene::PlanFlights(rewards, positions, CardPackScale,
                              {.setToModelValues = true,
                               .isContextTown = false,
                               .duringAnimationHeaderState = MainScene::HeaderState::Show})) {
    // The tasks are collected first and awaited together, so the stage lasts as long as its
    // longest flight.
    flights.push_back(_rewardClaimController->PlayParticleAnimation(std::move(flight)));
  }
  co_await WhenAll(std::move(flights));
}

void GiftBoxOpenAnimation::Hide() {
  _spriteButton->SetActive(false);
  for (const auto& reward : _rewards) reward->SetActive(false);
  // Not awaited. The box stays active but transparent until the next Show calls ResetFade.
  _giftSkeleton->FadeOut(BoxFadeSeconds, 0);
}

Task<> GiftBoxOpenAnimationController::Show(GiftBoxAnimationData data, int index, float delay,
                                            std::function<void()> onBoxShown) {
  // Leaves before the blocker is added, and onBoxShown does not run, so a caller must not count on
  // it for an empty box.
  if (data.rewards.empty()) co_return;
  KelvoLogger::Info("[GiftBoxOpenAnimationController] Animation started");
  // Added before the delay, so the panels are already held while the box is waiting to appear.
  _panelManager->AddBlocker(BlockerName);
  co_await Delay(delay);
  co_await _view->Show(std::move(data), index, std::move(onBoxShown));
  _gameHeaderController->UpdateAll();
  _panelManager->RemoveBlocker(BlockerName);
  KelvoLogger::Info("[GiftBoxOpenAnimationController] Animation Finished");
}

}  // namespace Kelvo::Lumora::Cards
