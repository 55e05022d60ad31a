/*
 * Runs two separate shows: the jar whose bugs fly into the bar, and the celebration of completed
 * steps. PlayBugParticles brings the jar out and HideJar puts it away, tied by one flag. For the
 * celebration, PrepareItems must come first, as it makes the slots that the later calls address by
 * index; the single and combined shows then fill them, ShowClaim waits for a tap, and HideItems
 * and Dismiss clear up. Several tweens are started without being awaited, so they overlap the ones
 * that set the pace.
 */
#include "meta/ladybug/view/lady_bug_reward_animation_view.h"

#include "engine/motion/particle_emitter.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/reward_animation_grid_calculator.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/view/lady_bug_progress_view.h"
#include "meta/ladybug/view/lady_bug_scene_view.h"
#include "ui/widgets/ribbon_view.h"
#include "ui/widgets/tap_to_continue_view.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

const ViewRegistration<LadyBugRewardAnimationView> Registration;

constexpr float JarOpenDelay = 0.5f;
constexpr float FlightStartDelay = 0.2f;
// The bar pulses just before a bug reaches it.
constexpr float HitLead = 0.94f;
constexpr float FirstArrivalLead = 0.08f;
// Many bugs keep the jar open a little longer.
constexpr int ManyBugs = 6;
constexpr float WaitPerBug = 0.038f;
constexpr float FadeOutDelay = 0.5f;
// The bugs' trails stay 14 frames after the jar closes.
constexpr float TrailLinger = 14 / 60.f;

// The celebration.
constexpr float DimAlpha = 173 / 255.f;
constexpr float DimDuration = 0.5f;
constexpr float ClearDuration = 13 / 30.f;
constexpr float EnterDuration = 0.5f;
constexpr float GrowDuration = 0.485f;
constexpr float SettleDuration = 0.35f;
constexpr float ItemScale = 1.6f;
constexpr float BarRewardScale = 0.7f;
// The grid's steps, in the reference screen's pixels, which this canvas is. One or two items stand wider apart than a
// row of three, which keeps its outer items on the screen; a second row comes from four items on.
constexpr float FewItemsGap = 650;
constexpr float ItemGap = 330;
constexpr float RowGap = 500;
constexpr float BounceDelay = 0.455f;
constexpr float BounceShowAt = 0.175f;
constexpr float BounceDuration = 0.55f;
constexpr float ShrinkDuration = 0.3f;

}  // namespace

void LadyBugRewardAnimationView::OnAwake() {
  _ribbon->Init();
  _tapArea->Clicked.Subscribe(this, [this] {
    // Taps are ignored until ActivateTouch sets the flag, and the first one clears it, so a second
    // tap cannot claim again.
    if (!std::exchange(_isListening, false)) return;
    _prompt->Hide(0).RunSilent();
    if (_claimed) _claimed->Resolve();
  });
}

Task<> LadyBugRewardAnimationView::PlayBugParticles(int count, Ref<LadyBugProgressView> bar) {
  // The text gives the full count while the flight is capped: 14 caught bugs with 10 nodes show
  // "14" and fly 10.
  const int shown = std::min({count, MaxBugParticleCount, _bugs.Count()});
  _isJarOut = true;
  GetNode().SetActive(true);
  _count->SetText(fmt::format("{0}", count));
  _jarHolder->SetActive(true);
  _jarHolder->SetAlpha(0);
  _jar->Play("jar_idle");
  Tweens::Fade(_jarHolder, 1, JarFadeDuration);
  // The jar starts to open 0.3 + 0.5 - 0.2 = 0.6 s after the fade begins, and the first bug leaves
  // 0.2 s after that.
  co_await Delay(JarFadeDuration + JarOpenDelay - FlightStartDelay);
  _jar->Play("jar_opening");
  co_await Delay(FlightStartDelay);
  // The flights run on their own, so that this task can end 0.08 s before the first 1 s flight
  // does, however many bugs follow.
  FlyBugs(shown, std::move(bar)).RunSilent();
  co_await Delay(BugFlightDuration - FirstArrivalLead);
}

Task<> LadyBugRewardAnimationView::FlyBugs(int count, Ref<LadyBugProgressView> bar) {
  // Read once for all the bugs, so they do not follow a bar that moves after the start.
  const Vec2 target = bar->BugTarget();
  for (int i = 0; i < count; ++i) {
    Node& bug = _bugs[i];
    bug.SetWorldPosition(_jarHolder->WorldPosition());
    bug.SetScale(1);
    bug.SetActive(true);
    Node* body = bug.Find("Bug");
    // The end of an earlier flight hid the body, so a bug used again needs it shown.
    if (body) body->SetActive(true);
    Node* trail = bug.Find("Trail");
    std::vector<Vec2> path;
    if (_paths.Count() > 0) {
      // The paths are taken in turn: with three of them, bug 3 flies path 0 again. Without paths
      // the target is the only point.
      for (const Ref<Node>& point : _paths[i % _paths.Count()].Children()) path.push_back(point->WorldPosition());
    }
    path.push_back(target);
    bar->PlayHitAnimation(HitLead * BugFlightDuration);
    // The bug looks along its way as it flies; a landed bug hides, and its trail fades where it flew until the jar
    // has closed.
    Tweens::Value(
        bug, 0.f, 1.f, BugFlightDuration,
        [flyer = &bug, flight = Engine::Path(bug.WorldPosition(), path, Engine::PathType::CatmullRom)](float progress) {
          flyer->SetWorldPosition(flight.PointAt(progress));
          flyer->SetRotation(FacingAlong(flight, progress));
        })
        .SetEase(Ease::InSine)
        .OnComplete([body, trail] {
          if (body) body->SetActive(false);
          if (trail) trail->Get<ParticleEmitter>().Stop();
        });
    Tweens::Scale(bug, 0.6f, BugFlightDuration).SetEase(Ease::InSine);
    // The gap is awaited and not the flight, so with 0.1 s between 1 s flights about ten bugs can
    // be in the air together.
    co_await Delay(BugGap);
  }
}

Task<> LadyBugRewardAnimationView::HideJar(int bugCount) {
  if (!_isJarOut) co_return;
  // Cleared before the first wait, so a second call made meanwhile returns at once.
  _isJarOut = false;
  // Six bugs add 6 * 0.038 = 0.228 s; five add nothing.
  if (bugCount >= ManyBugs) co_await Delay(static_cast<float>(bugCount) * WaitPerBug);
  _jar->Play("jar_closing");
  co_await Delay(TrailLinger);
  for (int i = 0; i < _bugs.Count(); ++i) _bugs[i].SetActive(false);
  // The linger is taken off again, so the fade starts 0.5 s after the closing clip, however long
  // the trails stay.
  co_await Delay(FadeOutDelay - TrailLinger);
  co_await Tweens::Fade(_jarHolder, 0, JarFadeDuration);
  // FlyBugs runs independently, so a bug it switched on during the waits above is hidden here.
  for (int i = 0; i < _bugs.Count(); ++i) _bugs[i].SetActive(false);
  _jarHolder->SetActive(false);
}

void LadyBugRewardAnimationView::PrepareItems(int itemCount) {
  // Items beyond the nodes in the scene get no slot; ItemNode gives null for them and their shows
  // end at once.
  const int count = std::min(itemCount, _items.Count());
  _slots = Shop::RewardAnimationGridCalculator::GetGridPositions(
      count, {.rowGap = RowGap, .columnGap = count < 3 ? FewItemsGap : ItemGap});
  _isChestItem.assign(count, false);
  for (const Ref<Node>& item : _items) item->SetActive(false);
  _flyer->SetActive(false);
  _ribbon->ResetAnimation();
  _prompt->GetNode().SetActive(false);
  _isListening = false;
  _isDimmed = false;
  _overlay->SetAlpha(0);
  GetNode().SetActive(true);
  _celebration->SetActive(true);
}

Node* LadyBugRewardAnimationView::ItemNode(int item) const {
  // Bounded by the slots and not by the nodes, so an index is valid only once PrepareItems has
  // made room for it.
  return item >= 0 && item < static_cast<int>(_slots.size()) ? &_items[item] : nullptr;
}

void LadyBugRewardAnimationView::SetReward(Node& view, const LadyBugRewardModel& reward) {
  // The items and the flyer share this layout: each needs children named Chest and Reward, of
  // which one is active at a time.
  view.Find("Chest")->SetActive(reward.isChest);
  Node& single = *view.Find("Reward");
  single.SetActive(!reward.isChest);
  if (!reward.isChest && !reward.rewards.empty()) {
    single.Get<Shop::GenericRewardView>().Configure(reward.rewards.front(), true, true);
  }
}

void LadyBugRewardAnimationView::Dim() {
  // Both kinds of show call this, but only the first after PrepareItems starts the fade; a repeat
  // would make the screen flash from clear.
  if (std::exchange(_isDimmed, true)) return;
  Tweens::Fade(_overlay, DimAlpha, DimDuration).From(0.f);
}

Task<> LadyBugRewardAnimationView::SingleShow(int item, LadyBugRewardModel reward, Vec2 from) {
  Node* view = ItemNode(item);
  if (!view) co_return;
  Dim();
  // HideItems reads this to decide which items shrink.
  _isChestItem[item] = reward.isChest;
  SetReward(*view, reward);
  view->SetActive(true);
  view->SetAlpha(1);
  view->SetWorldPosition(from);
  view->SetScale(BarRewardScale);
  // The move is not awaited. It takes 0.5 s beside the 0.485 s growth and the 0.35 s settle, so
  // the whole show lasts about 0.835 s.
  Tweens::LocalMove(*view, _slots[item], EnterDuration).SetEase(Ease::OutQuad);
  co_await Tweens::Scale(*view, ItemScale, GrowDuration).SetEase(Ease::OutQuad);
  // A squash and a stretch: from 1.6 the scale goes to 1.792 by 1.408, then to 1.52 by 1.68, and
  // back to 1.6.
  co_await Tweens::Sequence(*view)
      .Append(Tweens::Scale(*view, Vec2(ItemScale * 1.12f, ItemScale * 0.88f), SettleDuration / 3))
      .Append(Tweens::Scale(*view, Vec2(ItemScale * 0.95f, ItemScale * 1.05f), SettleDuration / 3))
      .Append(Tweens::Scale(*view, ItemScale, SettleDuration / 3));
}

Task<> LadyBugRewardAnimationView::CombineShow(int item, LadyBugRewardModel combined, Vec2 from) {
  Node* view = ItemNode(item);
  if (!view) co_return;
  Dim();
  // One flyer node serves all joins, so two at once would fight over it; awaiting this task spaces
  // them by the flight time.
  SetReward(*_flyer, combined);
  _flyer->Find("Reward")->SetAlpha(0.6f);
  _flyer->SetActive(true);
  _flyer->SetWorldPosition(from);
  _flyer->SetScale(BarRewardScale);
  Tweens::Move(*_flyer, view->WorldPosition(), EnterDuration).SetEase(Ease::InQuad).OnComplete([this] {
    _flyer->SetActive(false);
  });
  Tweens::Scale(*_flyer, ItemScale, EnterDuration).SetEase(Ease::InQuad);
  // The bounce begins at 0.455 s, just before the flyer lands at 0.5 s, and the new content
  // appears at 0.63 s, when the item is largest. The task has ended by then, with the bounce still
  // running.
  Tweens::Sequence(*view)
      .AppendInterval(BounceDelay)
      .Append(Tweens::Scale(*view, ItemScale * 1.25f, BounceShowAt).SetEase(Ease::OutQuad))
      .AppendCallback([view, combined] {
        // A chest item keeps its look, since its picture shows no amount.
        if (!combined.isChest) SetReward(*view, combined);
      })
      .Append(Tweens::Scale(*view, ItemScale, BounceDuration - BounceShowAt).SetEase(Ease::OutBack));
  co_await Delay(EnterDuration);
}

void LadyBugRewardAnimationView::ShowRibbon(float delay) {
  Tweens::DelayedCall(*this, delay, [this] { _ribbon->Show(1); });
}

Task<> LadyBugRewardAnimationView::ShowClaim() {
  // Each claim gets a fresh completion, as the last one may already be resolved.
  _claimed.emplace();
  // The wait below holds its own copy, so it does not depend on what _claimed contains by then.
  const Completion<> claimed = *_claimed;
  _prompt->GetNode().SetActive(true);
  co_await _prompt->Show(0);
  co_await claimed;
}

Task<> LadyBugRewardAnimationView::HideItems() {
  // Collected and awaited together, so the task ends with the slowest of the 0.3 s shrinks, the
  // 0.433 s fade and the ribbon.
  std::vector<Task<>> hiding;
  for (int item = 0; item < static_cast<int>(_slots.size()); ++item) {
    Node& view = _items[item];
    if (!view.IsActive() || _isChestItem[item]) continue;
    hiding.push_back(Tweens::Scale(view, 0.f, ShrinkDuration).SetEase(Ease::InBack));
  }
  hiding.push_back(Tweens::Fade(_overlay, 0, ClearDuration));
  hiding.push_back(_ribbon->Hide(1));
  co_await WhenAll(std::move(hiding));
}

Vec2 LadyBugRewardAnimationView::ItemPosition(int item) const {
  const Node* view = ItemNode(item);
  // An index without a slot falls back to the middle of the view itself.
  return view ? view->WorldPosition() : GetNode().WorldPosition();
}

void LadyBugRewardAnimationView::HideItem(int item) {
  if (Node* view = ItemNode(item)) view->SetActive(false);
}

void LadyBugRewardAnimationView::Dismiss() {
  _isListening = false;
  // Lets a ShowClaim that still waits come to its end although no tap was made.
  if (_claimed) _claimed->Resolve();
  for (const Ref<Node>& item : _items) item->SetActive(false);
  _flyer->SetActive(false);
  _ribbon->ResetAnimation();
  _celebration->SetActive(false);
}

}  // namespace Kelvo::Lumora::LadyBug
