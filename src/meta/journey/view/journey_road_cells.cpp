/*
 * Draws the road's rows and the reward items on them. SetData lays down a cell's resting look from
 * its model and may be called again while an animation runs. Because of that, `_isCollectPending`,
 * `_isPulsing`, `_isUnlocking` and the bar's target record what a running animation still owns,
 * and a new binding leaves that part alone. A progress cell hands its step to a gold and a free
 * item, a badge, a bar and a divider. Items raise events for taps and give nothing themselves.
 */
#include "meta/journey/view/journey_road_cells.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/util/string_extensions.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/journey/view/journey_scene_decorations.h"

namespace Kelvo::Lumora::Journey {
namespace {

const ViewRegistration<JourneyRewardItem, JourneyHeaderCell, JourneyCellStepBadge, JourneyCellDivider,
                       JourneyProgressCell, JourneyGoldChestCell, JourneyUnlockChestCell>
    Registration;

constexpr float CollectPopScale = 1.25f;
constexpr float CollectPopSeconds = 0.14f;
constexpr float UnlockPopScale = 1.3f;
constexpr float UnlockPopSeconds = 0.15f;
// A reward's steps: its collect button pops up a second after the item brightens; claimed, the item rests dimmed.
constexpr float ItemBrightenDelay = 0.3f;
constexpr float ItemBrightenSeconds = 0.13333334f;
constexpr float BeforeCollectShowSeconds = 1;
constexpr float PopStepSeconds = 0.1f;
constexpr float ShrinkSeconds = 0.13333334f;
constexpr float CollectedAlpha = 0.7f;
constexpr float AfterCollectedSeconds = 0.1f;
constexpr float GlowPulseDelay = 0.5f;
constexpr float GlowPulseSeconds = 1;
constexpr float BeforeTicketOpensSeconds = 0.6f;
const TweenId GlowLoopId{std::string("_RewardGlowLoopAnim")};
constexpr float LockOpenScale = 1.35f;
constexpr float LockOpenSeconds = 0.2f;
constexpr float LockFadeSeconds = 0.3f;
constexpr float LockDrop = 60;
// The rails' fill in a step's cell, from its top: to the badge at the player's step, through the cell past it.
constexpr float CurrentBarHeight = 200;
constexpr float PassedBarHeight = 281;
constexpr Color Reached{1, 1, 1, 1};
constexpr Color Unreached{0.62f, 0.64f, 0.72f, 1};

}  // namespace

// The match is exact: "season_" with "Fall" gives "season_fall". An unknown name gives an empty
// string, which SetSeason takes as a reason to hide the sign.
std::string SeasonArt(std::string_view prefix, std::string_view seasonName) {
  for (const auto& [name, suffix] : {std::pair{"Spring", "spring"}, std::pair{"Summer", "summer"},
                                     std::pair{"Fall", "fall"}, std::pair{"Winter", "winter"}}) {
    if (seasonName == name) return std::string(prefix) + suffix;
  }
  return "";
}

void JourneyRewardItem::OnAwake() {
  _button->Clicked.Subscribe(this, [this] {
    // One tap area serves two purposes: it claims what can be claimed, and otherwise reports a tap
    // on a reward that is locked, not yet reached or already collected. An empty reward reports
    // nothing.
    if (IsClaimable()) {
      CollectClicked.Raise();
    } else if (_model && !_model->IsEmpty()) {
      RewardClicked.Raise();
    }
  });
  _collect->Clicked.Subscribe(this, [this] {
    if (IsClaimable()) CollectClicked.Raise();
  });
  _question->Clicked.Subscribe(this, [this] { QuestionClicked.Raise(); });
  _lock->Clicked.Subscribe(this, [this] { TicketClicked.Raise(); });
}

void JourneyRewardItem::SetData(std::shared_ptr<JourneyStepRewardModel> model, bool isActivated, bool isLocked) {
  // Bound again to the same reward, a collect button about to pop up still waits for its moment.
  if (model != _model) _isCollectPending = false;
  _model = std::move(model);
  _isActivated = isActivated;
  _isLocked = isLocked;
  // Undoes any scale left on a reused view.
  GetNode().SetScale(1);
  Refresh();
}

void JourneyRewardItem::Refresh() {
  // Killed first, because a running tween would overwrite the scales and alphas set below.
  _collectAnimation.Kill();
  // Covers a missing model too, so the `!isEmpty &&` in the tests below also guards the access to
  // `_model`.
  const bool isEmpty = !_model || _model->IsEmpty();
  // An empty reward leaves no slot on its track.
  _slot->SetActive(!isEmpty);
  _reward->GetNode().SetActive(!isEmpty && !_model->HasChest());
  _chest->GetNode().SetActive(!isEmpty && _model->HasChest());
  if (!isEmpty && !_model->HasChest()) _reward->Configure(*_model->GetDefaultReward(), true, true);
  const bool isCollected = !isEmpty && _model->ShowsCollected();
  // A collected reward keeps its picture but not its amount.
  if (Text* amount = _reward->GetActiveRewardText()) {
    amount->GetNode().SetActive(!isCollected);
    amount->GetNode().SetAlpha(1);
  }
  _check->SetActive(isCollected);
  // An interrupted tick animation can leave the check small or transparent, so both are reset even
  // while it is hidden.
  _check->SetScale(1);
  _check->SetAlpha(1);
  // The lock depends on the pass and not on the step being reached. The question button, in
  // contrast, belongs to chests whose step is not reached yet.
  _lock->GetNode().SetActive(!isEmpty && _isLocked && !isCollected);
  _question->GetNode().SetActive(!isEmpty && _model->HasChest() && !_isActivated && !isCollected);
  _collect->SetInteractable(true);
  _collect->GetNode().SetScale(1);
  _collect->GetNode().SetAlpha(1);
  const bool showsCollect = IsClaimable() && !_isCollectPending;
  _collect->GetNode().SetActive(showsCollect);
  _glow->SetActive(showsCollect);
  _isPulsing = false;
  if (showsCollect) AnimateGlow();
  // While a collect button is pending, the fade started in ShowCollect owns the alpha; setting it
  // here would make the item jump to full brightness.
  if (!_isCollectPending) GetNode().SetAlpha(isCollected ? CollectedAlpha : 1);
}

// The one test for taps, the collect button and ShowCollect: the step is reached, the track is
// open, and there is a reward that does not yet show as collected.
bool JourneyRewardItem::IsClaimable() const {
  return _isActivated && !_isLocked && _model && !_model->IsEmpty() && !_model->ShowsCollected();
}

void JourneyRewardItem::AnimateGlow() {
  _isPulsing = true;
  // One pulse at a time on an item, however often it is bound.
  Tweens::Kill(*_glow);
  _glow->SetAlpha(0);
  _glow->SetActive(true);
  // Out of sight the glow rests at alpha 0, but `_isPulsing` stays true so that SetInSight can
  // start it later.
  if (!_isInSight) return;
  // After 0.5 s the glow rises from 0 to 1 in a second, falls back in the next, and so on until it
  // is killed.
  Tweens::Fade(*_glow, 1, GlowPulseSeconds)
      .From(0.f)
      .SetDelay(GlowPulseDelay)
      .SetLoops(LoopForever, LoopType::Yoyo)
      .SetId(GlowLoopId);
}

void JourneyRewardItem::SetInSight(bool isInSight) {
  // The new value is stored even when the method returns here, so a pulse that starts later knows
  // whether the item is in sight.
  if (std::exchange(_isInSight, isInSight) == isInSight || !_isPulsing) return;
  if (isInSight) return AnimateGlow();
  // A cell kept beyond the road's window would pulse it in every frame, with nothing to show it.
  Tweens::Kill(*_glow);
  _glow->SetAlpha(0);
}

void JourneyRewardItem::StopGlow() {
  // Cleared along with the tween; otherwise coming back into sight would start the pulse again.
  _isPulsing = false;
  Tweens::KillById(*this, GlowLoopId);
  if (_glow) _glow->SetAlpha(0);
}

// With no delay the item brightens from 0.3 s to about 0.43 s and the button appears at 1 s. With
// a delay of 0.6 s these moments become 0.9 s and 1.6 s. A reward that cannot be claimed returns
// at once and keeps its look.
Task<> JourneyRewardItem::ShowCollect(float delay) {
  if (!IsClaimable()) co_return;
  _isCollectPending = true;
  _isPulsing = false;
  _collectAnimation.Kill();
  _collect->GetNode().SetActive(false);
  _glow->SetActive(false);
  // The reward already counts as claimable, so a tap on the item would claim it before its button
  // has appeared.
  _button->SetInteractable(false);
  // The item brightens as its lock opens.
  GetNode().SetAlpha(CollectedAlpha);
  Tweens::Fade(GetNode(), 1, ItemBrightenSeconds).SetDelay(delay + ItemBrightenDelay);
  co_await Delay(delay + BeforeCollectShowSeconds);
  // Enabled before the test below, so that leaving early does not keep a reused view deaf to taps.
  _button->SetInteractable(true);
  // A view reused for another reward meanwhile shows that one.
  if (!std::exchange(_isCollectPending, false) || !IsClaimable()) co_return;
  _collect->GetNode().SetActive(true);
  _collectAnimation = ShowCollectAnimation().OnComplete([this] { AnimateGlow(); });
}

Tween JourneyRewardItem::ShowCollectAnimation() {
  Node& button = _collect->GetNode();
  // The button starts at half size and transparent, overshoots to 1.2, dips to 0.9 and settles at
  // 1, in 0.3 s altogether.
  button.SetScale(0.5f);
  button.SetAlpha(0);
  return Tweens::Sequence(this)
      .Append(Tweens::Scale(button, 1.2f, PopStepSeconds))
      .Join(Tweens::Fade(button, 1, PopStepSeconds))
      .Append(Tweens::Scale(button, 0.9f, PopStepSeconds))
      .Append(Tweens::Scale(button, 1, PopStepSeconds));
}

Tween JourneyRewardItem::HideCollectAnimation() {
  Node& button = _collect->GetNode();
  // A pause of 0.1 s, a swell of 0.1 s and a shrink of about 0.13 s: the button is gone after
  // roughly 0.33 s. The amount text, if there is one, fades with the shrink.
  const Tween sequence = Tweens::Sequence(this)
                             .AppendInterval(PopStepSeconds)
                             .Append(Tweens::Scale(button, 1.1f, PopStepSeconds).From(1.f))
                             .Append(Tweens::Scale(button, 0, ShrinkSeconds))
                             .Join(Tweens::Fade(button, 0, ShrinkSeconds).From(1.f));
  if (Text* amount = _reward->GetActiveRewardText()) sequence.Join(Tweens::Fade(*amount, 0, ShrinkSeconds).From(1.f));
  return sequence;
}

Tween JourneyRewardItem::ShowTickAnimation() {
  Node& tick = *_check;
  return Tweens::Sequence(this)
      .Append(Tweens::Scale(tick, 1.5f, PopStepSeconds).From(0.5f))
      .Join(Tweens::Fade(tick, 1, PopStepSeconds).From(0.f))
      .Append(Tweens::Scale(tick, 0.98f, PopStepSeconds))
      .Append(Tweens::Scale(tick, 1, PopStepSeconds));
}

Task<> JourneyRewardItem::AnimateCollected() {
  // The model counts the reward as collected only once it has been given; the item shows it collected at once.
  _collect->SetInteractable(false);
  // Without this, SetInSight could start the glow again while it fades out below.
  _isPulsing = false;
  Tweens::KillById(*this, GlowLoopId);
  _collectAnimation.Kill();
  // Once the button has gone, the tick pops up.
  _collectAnimation = HideCollectAnimation()
                          .AppendCallback([this] {
                            // Made transparent before it is activated, so the tick does not flash
                            // at full strength before its fade begins.
                            _check->SetAlpha(0);
                            _check->SetActive(true);
                          })
                          .Append(ShowTickAnimation());
  // Carries the loop's id, so that StopGlow ends this fade as well.
  const Tween glow = Tweens::Fade(*_glow, 0, ShrinkSeconds).SetDelay(PopStepSeconds).SetId(GlowLoopId);
  const Tween dim = Tweens::Fade(GetNode(), CollectedAlpha, ShrinkSeconds).SetDelay(PopStepSeconds);
  // The button and tick sequence is the longest of the three at about 0.63 s; glow and dimming are
  // done after about 0.23 s.
  co_await WhenAll({_collectAnimation, glow, dim});
  co_await Delay(AfterCollectedSeconds);
  ShowCompleted();
}

// Sets the collected look outright without asking the model, which may not count the reward as
// collected yet. The next Refresh goes by the model again.
void JourneyRewardItem::ShowCompleted() {
  _collect->GetNode().SetActive(false);
  _glow->SetActive(false);
  _question->GetNode().SetActive(false);
  _lock->GetNode().SetActive(false);
  _check->SetActive(true);
  if (Text* amount = _reward->GetActiveRewardText()) amount->GetNode().SetActive(false);
  GetNode().SetAlpha(CollectedAlpha);
}

Vec2 JourneyRewardItem::RewardPosition() const { return GetNode().WorldPosition(); }

void JourneyHeaderCell::OnAwake() {
  // The title has the season's name filled in, so a change of language must look up both anew.
  _terms->LanguageChanged.Subscribe(this, &JourneyHeaderCell::ShowTitle);
  _goldPass->Clicked.Subscribe(this, [this] { GoldPassClicked.Raise(); });
}

void JourneyHeaderCell::SetSeason(const std::string& seasonName) {
  _seasonName = seasonName;
  ShowTitle();
  const std::string sprite = SeasonArt("season_", seasonName);
  _sign->GetNode().SetActive(!sprite.empty());
  if (!sprite.empty()) _sign->SetSprite(sprite);
}

void JourneyHeaderCell::ShowTitle() {
  // The season's name is the server's; it only ever picks a term that exists.
  const std::string name = _terms->Find("Journey/season_" + _seasonName).value_or(_seasonName);
  _title->SetTerm("Journey/season_title", name);
}

void JourneyCellStepBadge::SetStep(bool isCompleted, int step) {
  _stepNumber = step;
  // A reused badge may still be swelling for its former step; the tween would fight the scale set
  // next.
  Tweens::Kill(GetNode());
  GetNode().SetScale(1);
  _step->SetText(std::to_string(step));
  Show(isCompleted);
}

void JourneyCellStepBadge::Show(bool isCompleted) {
  // The first step, where the road starts, has no number.
  _step->GetNode().SetActive(!isCompleted && _stepNumber > 0);
  _done->SetActive(isCompleted && _stepNumber > 0);
  _done->SetScale(1);
  _image->SetColor(isCompleted ? Reached : Unreached);
}

void JourneyCellStepBadge::PrepareForReuse() { _burst->SetActive(false); }

void JourneyCellStepBadge::SwitchSprites() {
  // Show leaves the tick at full scale, and the tween then starts it from 0. Step 0 has no tick,
  // yet its burst still plays.
  Show(true);
  if (_stepNumber > 0) Tweens::Scale(*_done, 1, UnlockPopSeconds).From(0.f).SetEase(Ease::OutBack);
  // Enabled again, the emitter bursts anew.
  _burst->SetActive(false);
  _burst->SetActive(true);
}

Task<> JourneyCellStepBadge::Complete() {
  // The cell may already be bound as reached, so the badge first goes back to its number. It
  // swells to 1.3 in 0.15 s, changes to the tick at its largest, and settles in another 0.15 s.
  SetStep(false, _stepNumber);
  Node& badge = GetNode();
  co_await Tweens::Sequence(this)
      .Append(Tweens::Scale(badge, UnlockPopScale, UnlockPopSeconds))
      .AppendCallback([this] { SwitchSprites(); })
      .Append(Tweens::Scale(badge, 1, UnlockPopSeconds));
}

void JourneyCellDivider::SetCurrent(bool isCurrent) {
  Tweens::Kill(GetNode());
  // ScaleDown ends at width 0, so a reused divider needs its full scale back before it is shown.
  GetNode().SetScale(1);
  GetNode().SetActive(isCurrent);
}

Tween JourneyCellDivider::ScaleDown(float duration, float delay) {
  Tweens::Kill(GetNode());
  // The node is held weakly because the divider may be destroyed before the tween completes.
  return Tweens::ScaleX(GetNode(), 0, duration).SetDelay(delay).OnComplete([node = Weak(&GetNode())] {
    if (node) node->SetActive(false);
  });
}

Tween JourneyCellDivider::ScaleUp(float duration, float delay) {
  Tweens::Kill(GetNode());
  GetNode().SetActive(true);
  // Collapsed to zero width with its height kept, since the tween restores only the width.
  GetNode().SetScale({0, 1});
  return Tweens::ScaleX(GetNode(), 1, duration).SetDelay(delay);
}

void JourneyProgressCell::SetData(const JourneyProgressCellModel& model) {
  const bool hasPass = model.ticketType != JourneyTicket::None;
  // Bound again to its own step, the cell lets the fill and the sparks of its opening run on.
  const bool isSameStep = model.stepNumber == _stepNumber;
  // Overwritten only after the comparison above; the other way round every binding would look like
  // the same step.
  _stepNumber = model.stepNumber;
  _isActivated = model.isActivated;
  _isCurrent = model.isCurrent;
  // The gold item is locked while there is no ticket; the free one is passed false and so has no
  // lock.
  _gold->SetData(model.goldPassRewardItem, model.isActivated, !hasPass);
  _free->SetData(model.freeRewardItem, model.isActivated, false);
  if (!isSameStep) _badge->PrepareForReuse();
  _badge->SetStep(model.isActivated, model.stepNumber);
  ConfigureBar(model.isActivated, model.isCurrent, isSameStep);
  _rail->GetNode().SetVisible(!model.isLast);
  _bar->SetVisible(!model.isLast);
  _divider->SetCurrent(model.showDivider);
}

void JourneyProgressCell::ConfigureBar(bool isActivated, bool isCurrent, bool isSameStep) {
  // An unreached step has no fill, the player's own step 200 and a passed one 281.
  const float height = !isActivated ? 0 : isCurrent ? CurrentBarHeight : PassedBarHeight;
  // A fill still running towards this same height is left to finish. If the step or the target
  // differs, it is killed and the height set at once.
  if (isSameStep && _barFill.IsActive() && _barTarget == height) return;
  _barFill.Kill();
  _bar->SetHeight(height);
}

Tween JourneyProgressCell::AnimateBar(float duration, bool isCurrent, float delay) {
  _barFill.Kill();
  // Remembered so that ConfigureBar can tell whether a running fill already leads to the right
  // height.
  _barTarget = isCurrent ? CurrentBarHeight : PassedBarHeight;
  _barFill = Tweens::Resize(*_bar, {_bar->Size().x, _barTarget}, duration).SetDelay(delay);
  return _barFill;
}

Task<> JourneyProgressCell::AnimateUnlocked(float barSeconds, float barDelay) {
  // The badge still shows its number as it swells, and its tick as it settles.
  Task<> completion = _badge->Complete();
  // Binding may already have given the bar its final height; it goes back to 0 so that the fill
  // can be seen.
  _bar->SetHeight(0);
  AnimateBar(barSeconds, _isCurrent, barDelay);
  // Both items run on their own, as their buttons take over a second to appear. The caller waits
  // for the badge alone, about 0.3 s.
  _gold->ShowCollect().RunSilent();
  _free->ShowCollect().RunSilent();
  co_await completion;
}

Task<> JourneyProgressCell::TicketTypeUpdated() {
  // The cell must already be bound with the new ticket: ShowCollect returns at once while the gold
  // item is locked. A step not yet reached has nothing to collect.
  if (_isActivated) co_await _gold->ShowCollect(BeforeTicketOpensSeconds);
}

void JourneyProgressCell::SetTrainVisible(bool isVisible) { _train->SetActive(isVisible); }

void JourneyProgressCell::SetInSight(bool isInSight) {
  _train->SetInSight(isInSight);
  _free->SetInSight(isInSight);
  _gold->SetInSight(isInSight);
}

Task<> JourneyProgressCell::PlayTrainStop() { co_await _train->PlayStopAnimation(); }

void JourneyGoldChestCell::SetData(const JourneyFooterChestCellModel& model) {
  const bool hasPass = model.ticketType != JourneyTicket::None;
  _chest->GetNode().SetScale(1);
  // During Unlock the pass is already there, so a new binding would hide the lock in the middle of
  // its animation.
  if (!_isUnlocking) _lock->SetActive(!hasPass);
  // One payout takes so many wins past the last step.
  if (model.pointsPerPayout > 1) {
    _detail->SetTerm("Journey/gold_chest_reward_detail_text_every", std::to_string(model.pointsPerPayout),
                     std::to_string(model.spinMultiplier));
  } else {
    _detail->SetTerm("Journey/gold_chest_reward_detail_text", std::to_string(model.spinMultiplier));
  }
  // The coin amount shows only once there is something to pay.
  _tooltip->SetActive(model.collectableCoin > 0);
  _coins->SetText(SFormat(model.collectableCoin, 0));
}

Task<> JourneyGoldChestCell::PlayOpen() {
  co_await Tweens::Scale(_chest->GetNode(), CollectPopScale, CollectPopSeconds * 2);
  co_await Tweens::Scale(_chest->GetNode(), 1, CollectPopSeconds);
}

Task<> JourneyGoldChestCell::Unlock(JourneyFooterChestCellModel model) {
  // A second call during the animation returns immediately and does not wait for the first.
  if (std::exchange(_isUnlocking, true)) co_return;
  // The flag is already set, so this updates the texts and leaves the lock to the steps below.
  SetData(model);
  Node& lock = *_lock;
  lock.SetActive(true);
  lock.SetAlpha(1);
  co_await Tweens::Scale(lock, LockOpenScale, LockOpenSeconds);
  // Not awaited, so the fade runs beside the drop; both last 0.3 s.
  Tweens::Fade(lock, 0, LockFadeSeconds);
  co_await Tweens::LocalMoveY(lock, lock.LocalPosition().y - LockDrop, LockFadeSeconds);
  lock.SetActive(false);
  // Alpha, scale and position are restored while the lock is hidden. Without moving it back up by
  // 60, each unlocking would leave it lower than before.
  lock.SetAlpha(1);
  lock.SetScale(1);
  lock.SetLocalPosition(lock.LocalPosition() + Vec2{0, LockDrop});
  co_await Tweens::Scale(_chest->GetNode(), CollectPopScale, CollectPopSeconds);
  co_await Tweens::Scale(_chest->GetNode(), 1, CollectPopSeconds);
  // Cleared once the chest's pop has ended; from here on SetData decides about the lock again.
  _isUnlocking = false;
}

void JourneyUnlockChestCell::OnAwake() {
  _activate->Clicked.Subscribe(this, [this] { ActivateClicked.Raise(); });
}

}  // namespace Kelvo::Lumora::Journey
