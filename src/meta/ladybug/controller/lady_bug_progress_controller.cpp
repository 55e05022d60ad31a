/*
 * Builds the town's bar while the event is active, adds caught bugs to it and plays the claim of
 * what they complete. An increase goes into the model first, then into the cache and the player's
 * rewards, then to disk, and only after that to the sync and the animations. `_rewardsClaiming` is
 * up for that whole stretch, so a timer that runs out meanwhile leaves the bar standing and
 * UpdateProgress takes it down itself. The bar and the reward animation load one after the other,
 * so the bar can be in use while the animation is still null.
 */
#include "meta/ladybug/controller/lady_bug_progress_controller.h"

#include "app/player/i_player_reward_applier.h"
#include "developer_build.h"
#include "engine/motion/tweens.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/flow_task.h"
#include "kit/popups/queue_contexts.h"
#include "meta/ladybug/controller/lady_bug_reward_animation_controller.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/network/lady_bug_cache_helper.h"
#include "meta/ladybug/view/lady_bug_reward_animation_view.h"
#include "meta/town/i_town_controller.h"
#include "ui/assets/remote_assets.h"
#if PEBBLEMOOR_DEVELOPER
#include "devtools/lady_bug_cheat_panel.h"
#endif

namespace Kelvo::Lumora::LadyBug {
namespace {

constexpr std::string_view RewardAnimationViewKey = "LadyBugRewardAnimationView";
constexpr float FadeDuration = 0.35f;
constexpr float PauseAfterClaim = 0.2f;

}  // namespace

void LadyBugProgressController::Log(std::string_view message) {
  KelvoLogger::Info("[LadyBugProgressController] {0}", message);
}

Task<> LadyBugProgressController::Show(float duration) {
  // The canvas goes on even without a bar, since CreateProgressBar sets only its alpha and relies
  // on the node being active.
  _canvas->SetActive(true);
  if (!_progressView) co_return;
  // RemoveViews leaves the canvas faded to 0, and a bar created outside the town does not raise it
  // again, so that is done here.
  _canvas->SetAlpha(1);
  co_await _progressView->Show(duration);
}

Task<> LadyBugProgressController::Hide(float duration) {
  if (_progressView) co_await _progressView->Hide(duration);
}

void LadyBugProgressController::TryToCreateProgressBar() {
  // `_progressView` stays null while the bar loads, so the flag is what keeps a second call in
  // that time from building a second bar.
  if (_viewInitializing || _progressView || !_progressBar->IsEventActive()) return;
  CreateProgressBar().RunSilent();
}

Task<> LadyBugProgressController::CreateProgressBar() {
  _viewInitializing = true;
  // Cleared on the early returns too, so that a bar that failed to load can be tried again on a
  // later call.
  const Finally done([this] { _viewInitializing = false; });
  Log("Creating Progress Bar");
  const auto bar = co_await Services::InstantiateComponent<LadyBugProgressView>(
      *this, std::string(LadyBugConstants::ProgressViewKey), _canvas);
  if (!bar) co_return;
  // Read after the load, because the model may have moved on during it; without a current step the
  // fresh bar has nothing to show and is destroyed.
  const auto& step = _progressBar->CurrentStepModel();
  if (!step) {
    bar->GetNode().Destroy();
    co_return;
  }
  // The bar counts within its step: a step from 20 to 50 gets an `endPoint` of 30.
  bar->Initialize({.expireDate = _progressBar->EndDate(),
                   .point = _progressBar->CurrentStepPoint(),
                   .endPoint = step->endPoint - step->startPoint,
                   .currentStep = _progressBar->CurrentStep()},
                  *step, Weak<ILadyBugProgressDelegate>(this));
#if PEBBLEMOOR_DEVELOPER
  // The testers' panel in the bar: its points count as caught bugs would.
  if (Node* frame = bar->GetNode().Find("Bar"))
    Devtools::AttachLadyBugCheatPanel(*this, *frame, _progressBar->CurrentStep(),
                                      [this](int amount) { UpdateProgress(amount).RunSilent(); });
#endif
  _progressView = bar;
  _icons->ProgressBarEventActivated();
  if (_queue->CurrentContextType() == App::QueueContexts::Town) {
    // The bar fades in over the town.
    _canvas->SetAlpha(0);
    Tweens::Fade(_canvas, 1, FadeDuration);
  } else {
    // Elsewhere, as in the build mode, it waits out of sight until the town's icons come back with it.
    bar->Hide(0).RunSilent();
  }
  _rewardAnimation = co_await Services::InstantiateComponent<LadyBugRewardAnimationView>(
      *this, std::string(RewardAnimationViewKey), _canvas);
  if (_rewardAnimation) _rewardAnimation->GetNode().SetActive(false);
  // Not awaited: the task waits for its turn in the town's queue, and awaiting it would keep
  // `_viewInitializing` up until then.
  if (_cache->GetUnpaidCatch() > 0) TakeUnpaidCatchInTown(bar).RunSilent();
}

Task<> LadyBugProgressController::TakeUnpaidCatchInTown(Ref<LadyBugProgressView> bar) {
  // Ahead of the town's waiting popups, as after a win that came back to the town.
  const auto task = Make<App::FlowTask>("LadyBugUnpaidCatch", [this, bar] { return TakeUnpaidCatch(bar); });
  _queue->AddToFirst(App::QueueContexts::Town, task);
  co_await task->GetAwaiter();
}

Task<> LadyBugProgressController::TakeUnpaidCatch(Ref<LadyBugProgressView> bar) {
  // By the time the queue gets here the bar may have been removed or replaced. The catch is then
  // left untouched in the cache.
  if (_progressView != bar) co_return;
  // As while a win is celebrated on the way back from its level, the town takes no taps until the claim has played.
  if (Town::ITownController* town = _town.Get()) town->SetInteraction(false);
  // The town is looked up again when the claim ends, because the pointer taken before the await
  // may no longer be valid by then.
  const Finally given([this] {
    if (Town::ITownController* town = _town.Get()) town->SetInteraction(true);
  });
  // Takes the same way through the main controller as CelebrateWinInTown, which ends up in
  // UpdateProgress.
  co_await _main->TryToUpdateProgress();
}

void LadyBugProgressController::TryToRemoveProgressBar() {
  // The bar stays during a claim, and also while captured bugs are still waiting to be added to
  // it, even if the event is over.
  if (_rewardsClaiming || _ladyBug->CapturedBugs() >= 1 || !_progressView) return;
  Log("Removing lady bug related views");
  RemoveViews();
}

void LadyBugProgressController::RemoveViews() {
  // The member is emptied before the fade, so the bar counts as gone at once. The callback's own
  // reference keeps the old node until the fade has ended and destroys it.
  const Ref<LadyBugProgressView> bar = std::exchange(_progressView, nullptr);
  if (bar) {
    _icons->ProgressBarEventDeactivated();
    Tweens::Fade(_canvas, 0, FadeDuration).OnComplete([bar] { bar->GetNode().Destroy(); });
  }
  if (const auto animation = std::exchange(_rewardAnimation, nullptr)) animation->GetNode().Destroy();
}

void LadyBugProgressController::OnEventTimerComplete() {
  Log(fmt::format("Removing lady bug related views OnEventTimerComplete _rewardsClaiming {0}", _rewardsClaiming));
  TryToRemoveProgressBar();
}

void LadyBugProgressController::OnShowIntroPopupClicked() {
  if (!_rewardsClaiming) _main->ShowIntroPopup(/*autoShow=*/false).RunSilent();
}

// A step that was only partly filled pays nothing: with two completed steps and a third just
// begun, the first two are applied in one call. If no step was completed, the applier isn't
// called.
void LadyBugProgressController::GrantCompletedSteps(const std::vector<LadyBugStepModel>& steps) {
  // Copies, so that showing the claim never changes what a step pays, nor the model what was paid.
  LadyBugRewardModel all{.isChest = true};
  for (const LadyBugStepModel& step : steps) {
    if (step.isCompleted) all.Combine(LadyBugRewardModel{.rewards = step.reward.rewards, .isChest = true});
  }
  if (!all.rewards.empty()) _rewards->ApplyRewardsList(all.rewards);
}

Task<> LadyBugProgressController::UpdateProgress(int amount) {
  // Without a bar nothing is added, stored or granted.
  if (!_progressView) co_return;
  _rewardsClaiming = true;
  const Finally claimed([this] { _rewardsClaiming = false; });
  // The order matters: the points go in, the current step follows them, and only then are the
  // claimable steps read. They are kept as a copy, since the model can change during the
  // animations below.
  _progressBar->IncreaseProgress(amount);
  _progressBar->UpdateCurrentStep();
  const std::vector<LadyBugStepModel> steps = _progressBar->ClaimableSteps();
  // One commit: the total and what it pays.
  _cache->CachePlayerTotalProgress(_progressBar->TotalPoint());
  GrantCompletedSteps(steps);
  _persistence->Persist();
  // Comes after Persist, so the total that is sent has already been stored on the device.
  _main->TryToSyncProgressPoint();

  const Ref<LadyBugProgressView> bar = _progressView;
  const std::int64_t round = _progressBar->EventId();
  if (_rewardAnimation) co_await _rewardAnimation->PlayBugParticles(amount, bar);
  // Whether the event is over is read once, after the bugs' flight, and holds for the whole claim
  // even if the event ends during it.
  co_await ClaimSequence(steps, amount, !_progressBar->IsEventActive());
  // A poll during the claim may have brought the next round: this bar is the ended one's, and the next round comes
  // with a bar of its own.
  const bool isNextRound = _progressBar->EventId() != round;
  if (_progressBar->HasCompletedAllSteps() || !_progressBar->IsEventActive() || isNextRound) {
    Log(fmt::format("Removing lady bug related views completedAllSteps: {0},  IsEventActive: {1}",
                    _progressBar->HasCompletedAllSteps(), _progressBar->IsEventActive()));
    // Called directly, because TryToRemoveProgressBar would refuse while `_rewardsClaiming` is
    // still up.
    RemoveViews();
  }
}

// Walks the bar through the steps. With steps 0 to 20 and 20 to 50 completed and 50 to 90 begun,
// it fills the first, plays its rewards, resets the bar to the second and does the same, then
// fills the third up to the current point and ends without a reward.
Task<> LadyBugProgressController::ClaimSequence(std::vector<LadyBugStepModel> steps, int amount, bool eventCompleted) {
  if (steps.empty()) co_return;
  const Ref<LadyBugProgressView> bar = _progressView;
  // Only bugs that reached a step's end count as points won.
  if (std::ranges::any_of(steps, &LadyBugStepModel::isCompleted)) _analytics->LogPointWon(amount);
  std::vector<std::pair<Shop::RewardList, int>> won;
  _celebration->Prepare(_rewardAnimation, steps);
  // Pairs with Prepare on each way out, so the celebration lets go of the view even when no step
  // was completed.
  const Finally dismissed([this] { _celebration->Dismiss(); });
  for (std::size_t i = 0; i < steps.size() && bar; ++i) {
    const LadyBugStepModel& step = steps[i];
    // The caught amount goes with the first step only; later steps get 0, so that the same bugs
    // aren't counted again at each one.
    co_await bar->UpdateProgress(step, _progressBar->CurrentStepPoint(), i == 0 ? amount : 0);
    if (_rewardAnimation) co_await _rewardAnimation->HideJar(amount);
    if (!step.isCompleted) continue;
    won.emplace_back(step.reward.rewards, step.endPoint - step.startPoint);
    co_await PlayStepRewards(step);
    co_await Delay(PauseAfterClaim);
    // The two lines below read `steps[i + 1]`, so they rely on RollsOnAfter answering false at the
    // last step.
    if (!LadyBugProgressBarModel::RollsOnAfter(steps, i, eventCompleted)) break;
    bar->ResetProgress(steps[i + 1]);
    co_await bar->UpdateReward(steps[i + 1], /*animate=*/true);
  }
  // Logged after the show, one entry per claimed step with its span: a step from 20 to 50 logs 30.
  for (const auto& [rewards, span] : won) _analytics->LogRewardWon(rewards, span);
}

Task<> LadyBugProgressController::PlayStepRewards(LadyBugStepModel step) {
  // The position is taken while the reward still stands in the bar; it is then hidden there, so
  // that it seems to fly off rather than be doubled.
  const Vec2 from = _progressView->RewardPosition();
  _progressView->HideRewardView();
  co_await _celebration->PlayClaimReward(step, from);
}

}  // namespace Kelvo::Lumora::LadyBug
