/*
 * Shows the next items of an endless chain as a column of cells, of which the top one can be
 * claimed, with a bar that counts claims towards chests. After a claim `UpdateModel` swaps in the
 * new record while the cells still show the old items; `PurchaseSuccess` then plays the change
 * from one to the other. The cells do not change places for good: they slide up a slot, are put
 * back, and take the shifted items in the same step. Input stays blocked from the claim until that
 * is done or the claim has failed.
 */
#include "meta/offers/view/endless1_popup.h"

#include "app/shop/model/pm_purchase_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/rewards_tooltip.h"
#include "kit/time/countdown_timer.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<EndlessOfferRewardView, EndlessOfferPurchaseButton, EndlessOfferCellBanner, Endless1Cell,
                       EndlessOfferProgressBarChest, EndlessOfferProgressBarPoint, EndlessOfferProgressBar,
                       EndlessOfferRewardTooltip, CollectableAnim, EndlessOfferShow, EndlessOfferHide,
                       EndlessOfferSlider, Endless1Popup>
    Registration;

constexpr float ReachedTextAlpha = 0.5f;

}  // namespace

// Leaves the button locked whatever its state was; `SetAvailableForPurchase` opens it afterwards
// for the next cell.
void EndlessOfferPurchaseButton::Configure(const Shop::PMPurchaseItem& item, const std::string& freeText) {
  _purchaseButton->SetActive(false);
  _disabled->SetActive(true);
  _disabled->SetAlpha(1);
  _lock->SetActive(true);
  // An item without a product id is free and shows the text for that instead of a price.
  const std::string price = item.ProductId().empty() ? freeText : item.FullPrice();
  _priceText->SetText(price);
  // The locked and the open button have a label each, and both get the price because the unlock
  // fades one into the other.
  _lockedPriceText->SetText(price);
}

void EndlessOfferPurchaseButton::SetAvailableForPurchase() {
  _purchaseButton->SetActive(true);
  _disabled->SetActive(false);
  _lock->SetActive(false);
}

void EndlessOfferPurchaseButton::PlayActivePurchaseAnimation() {
  _priceText->GetNode().SetActive(false);
  _loading->SetActive(true);
}

void EndlessOfferPurchaseButton::PurchaseFailed() {
  _priceText->GetNode().SetActive(true);
  _loading->SetActive(false);
}

void EndlessOfferPurchaseButton::PrepareToReuse() {
  for (Node* part : {_purchaseButton.Get(), _disabled.Get()}) {
    // Killed before the values are set, or a fade still running would write over them. Both
    // backgrounds are left on; `Configure` then chooses between them.
    Tweens::Kill(*part);
    part->SetActive(true);
    part->SetAlpha(1);
    part->SetScale(1);
  }
  _lock->SetActive(true);
  // Serves here to bring the price back in place of the loading sign.
  PurchaseFailed();
}

void EndlessOfferPurchaseButton::PlayButtonUnlockAnimation() {
  _lock->SetActive(false);
  PlayButtonBackgroundTransitionAnimation();
}

void EndlessOfferPurchaseButton::PlayButtonBackgroundTransitionAnimation() {
  _purchaseButton->SetActive(true);
  _purchaseButton->SetAlpha(0);
  Tweens::Fade(_purchaseButton, 1, FadeDuration);
  // The grey part stays active at alpha 0; `Configure` and `PrepareToReuse` set it back to 1.
  Tweens::Fade(_disabled, 0, FadeDuration);
}

Task<> EndlessOfferPurchaseButton::ScaleAnimation(float end, float duration) {
  // The green button carries its own border.
  co_await Tweens::Scale(_purchaseButton, end, duration);
}

void Endless1Cell::SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText) {
  EndlessCellBase::SetData(std::move(item), isNext, freeText);
  if (!_item) return;
  KelvoLogger::Info("{0} - {1}", GetNode().Name(), _item->ToString());
  _rewards->SetPurchaseRewards(_item->rewards);
  _purchaseButton->Configure(*_item, freeText);
  // Has to follow `Configure`, which locks the button.
  if (isNext) _purchaseButton->SetAvailableForPurchase();
}

Shop::GenericRewardView* Endless1Cell::CardRewardView() const { return _rewards->CardPackView(); }

void EndlessOfferRewardView::SetPurchaseRewards(const std::vector<Shop::PurchaseReward>& rewards) {
  // Without rewards the view keeps what it showed.
  if (rewards.empty()) return;
  Shop::RewardList raw;
  for (const Shop::PurchaseReward& reward : rewards) raw.push_back(reward.rawReward);
  SetRewards(raw);
}

void EndlessOfferRewardView::SetRewards(const Shop::RewardList& rewards) {
  using Shop::PMPurchaseItemType;
  const auto first = [&](PMPurchaseItemType type) {
    return std::ranges::find(rewards, type, &Shop::RewardBaseModel::type);
  };
  Shop::RewardList top;
  // Coins stand before a mod whatever their order in the list, and a second reward of either kind
  // is left out.
  for (const PMPurchaseItemType type : {PMPurchaseItemType::Coin, PMPurchaseItemType::Mod}) {
    if (const auto found = first(type); found != rewards.end()) top.push_back(*found);
  }
  // A card pack shows only beside boosters, after them.
  Shop::RewardList row;
  std::ranges::copy_if(rewards, std::back_inserter(row),
                       [](const auto& reward) { return reward.type == PMPurchaseItemType::Booster; });
  const auto pack = first(PMPurchaseItemType::Card);
  const bool showsPack = !row.empty() && pack != rewards.end();
  if (showsPack) row.push_back(*pack);
  // A card pack alone ends here as well, since it joins a row only next to a booster.
  if (top.empty() && row.empty()) return;

  float scale = 1;
  Shop::RewardList bottom;
  if (!top.empty()) {
    // Coins or a mod keep the top row to themselves and the boosters go below; with no boosters
    // this leaves a single row.
    bottom = std::move(row);
  } else if (row.size() > 3) {
    // Boosters alone, many: they take turns between the rows.
    for (std::size_t index = 0; index < row.size(); ++index) (index % 2 == 0 ? top : bottom).push_back(row[index]);
    // Five rewards split into 0, 2 and 4 above, 1 and 3 below.
    scale = 1.2f;
  } else {
    top = std::move(row);
    // Up to three fit in one row and are drawn larger: one or two at 1.5, three at 1.25, before
    // the factor for the number of rows.
    scale = top.size() == 3 ? 1.25f : 1.5f;
  }
  const bool isTwoRows = !bottom.empty();
  scale *= isTwoRows ? TwoRowScale : OneRowScale;
  // Two rows stand `RowOffset` above and below a middle raised by `TwoRowLift`; a lone row stays
  // at 0.
  PlaceRow(_topItems, top, scale, isTwoRows ? RowOffset + TwoRowLift : 0);
  // Called for an empty list too, since that is what hides the views of an earlier bottom row.
  PlaceRow(_bottomItems, bottom, scale, -RowOffset + TwoRowLift);
  _cardPackView = {};
  for (const auto* views : {&_topItems, &_bottomItems}) {
    for (const Ref<Shop::GenericRewardView>& view : *views) {
      // The visible view that carries the pack is remembered for `CardRewardView`. A hidden view
      // may still hold the pack of an earlier item, so it is passed over.
      if (showsPack && view->GetNode().IsActiveSelf() && view->IsCardReward()) _cardPackView = view;
    }
  }
}

void EndlessOfferRewardView::PlaceRow(const Children<Shop::GenericRewardView>& views, const Shop::RewardList& rewards,
                                      float scale, float y) {
  // The views move closer when the row would be wider than the node: for a scaled pitch of 90, a
  // width of 240 and three rewards, 240 / 3 = 80 wins. The lower limit of 1 keeps an empty row
  // from dividing by zero.
  const float pitch = std::min(ViewPitch * scale, GetNode().Size().x / std::max<float>(1, rewards.size()));
  // Runs over the views, not the rewards, so that views left over from a longer list are hidden.
  for (std::size_t index = 0; std::cmp_less(index, views.Count()); ++index) {
    Shop::GenericRewardView& view = views[index];
    const bool shown = index < rewards.size();
    view.GetNode().SetActive(shown);
    if (!shown) continue;
    view.Configure(rewards[index], /*showText=*/true, /*showFormat=*/true);
    view.GetNode().SetScale(scale);
    // Centres the row on 0: three views stand at -pitch, 0 and +pitch, two at half a pitch to
    // either side.
    const float x = (static_cast<float>(index) - static_cast<float>(rewards.size() - 1) / 2) * pitch;
    view.GetNode().SetAnchoredPosition({x, y});
  }
}

void EndlessOfferRewardView::PurchaseSuccessAnim() {
  for (const auto* views : {&_topItems, &_bottomItems}) {
    for (const Ref<Shop::GenericRewardView>& view : *views) {
      if (!view->GetNode().IsActiveSelf()) continue;
      if (Image* icon = view->GetActiveRewardIcon()) Tweens::Fade(*icon, FadedIconAlpha, FadeSeconds);
      if (Text* amount = view->GetActiveRewardText()) Tweens::Fade(*amount, 0, FadeSeconds);
      Node& node = view->GetNode();
      // The row's scale, set by `PlaceRow`, is read before the tween starts, so the spring returns
      // to it and not to 1.
      const Vec2 scale = node.Scale();
      Tweens::Sequence(node)
          .Append(Tweens::Scale(node, scale * DipScale, FadeSeconds))
          .Append(Tweens::Scale(node, scale, SpringSeconds).SetEase(Ease::OutElastic));
    }
  }
}

void EndlessOfferRewardView::PrepareForReuse() {
  for (const auto* views : {&_topItems, &_bottomItems}) {
    for (const Ref<Shop::GenericRewardView>& view : *views) {
      // Stops a dip or spring still under way. The scale is not restored here, because `PlaceRow`
      // sets it for each view it shows.
      Tweens::Kill(view->GetNode());
      if (Image* icon = view->GetActiveRewardIcon()) {
        Tweens::Kill(*icon);
        icon->SetAlpha(1);
      }
      if (Text* amount = view->GetActiveRewardText()) {
        Tweens::Kill(*amount);
        amount->SetAlpha(1);
      }
      view->GetNode().SetActive(false);
    }
  }
  _cardPackView = {};
}

Task<> Endless1Cell::PlayPurchaseSuccessCellAnimation() {
  _purchaseButton->EndWaiting();
  _rewards->PurchaseSuccessAnim();
  _banner->HideCollectable();
  // Only the button and its tick are waited for; the rewards fade and spring beside them.
  co_await PlayButtonTickAnimation(TickShrinkSeconds, TickGrowSeconds);
}

Task<> Endless1Cell::PlayButtonTickAnimation(float shrinkSeconds, float growSeconds) {
  // The button is gone before the tick grows in its place. `ResetStateAndView` later undoes both
  // scales.
  co_await _purchaseButton->ScaleAnimation(0, shrinkSeconds);
  co_await Tweens::Scale(_checkMark, 1.f, growSeconds).SetEase(Ease::OutElastic);
}

Task<> Endless1Cell::PlayPurchaseSuccessAnimation(std::size_t slot) {
  // Each slot has a move of its own. A cell past the last trigger stays put but waits as long as
  // the others.
  if (slot < std::size(SlotTriggers)) _animator->SetTrigger(SlotTriggers[slot]);
  // A fixed time, not the length of the clip: the moves must end within `MoveSeconds`, because the
  // reset that follows stops the animator.
  co_await Delay(MoveSeconds);
}

void Endless1Cell::ResetStateAndView() {
  // Stopping the move gives the cell back its slot and its alpha.
  _animator->Stop();
  Tweens::Kill(GetNode());
  GetNode().SetScale(1);
  _checkMark->SetScale(0);
  _purchaseButton->PrepareToReuse();
  _banner->PrepareToReuse();
  _rewards->PrepareForReuse();
}

void CollectableAnim::SetEnds(Node& cellCollectable, Node& headerCollectable) {
  // Held weakly, since both nodes belong to other views; `Play` does nothing when either is gone.
  _cellCollectable = Weak(&cellCollectable);
  _headerCollectable = Weak(&headerCollectable);
}

Task<> CollectableAnim::Play() {
  Kill(true);
  _particle->Stop();
  if (!_cellCollectable || !_headerCollectable) co_return;
  Node& token = *_animCollectable;
  token.SetWorldPosition(_cellCollectable->WorldPosition());
  const Vec2 size = token.Scale();
  token.SetActive(true);
  std::vector<Vec2> path;
  // Read anew for each flight, as world positions change with the layout. The token is already at
  // the cell, so the path holds the points between and the end.
  for (const Ref<Node>& point : _points) path.push_back(point->WorldPosition());
  path.push_back(_headerCollectable->WorldPosition());
  // It swells on the way and arrives at its own size.
  Tweens::Sequence(token)
      .Append(Tweens::Scale(token, size * MaxScale, _duration / 2).SetEase(Ease::InOutSine))
      .Append(Tweens::Scale(token, size, _duration / 2).SetEase(Ease::InOutSine));
  // The swell above takes two halves of `_duration`, so it ends together with this move, which is
  // the one awaited.
  co_await (_tween = Tweens::MoveAlong(token, std::move(path), _duration).SetEase(_ease));
  Node& header = *_headerCollectable.Lock();
  // Finishing an earlier bounce brings the header back to 1 before the next one starts.
  Tweens::Kill(header, /*complete=*/true);
  Tweens::Sequence(header)
      .Append(Tweens::Scale(header, KeyDippedScale, KeyScaleDownDuration))
      .Append(Tweens::Scale(header, 1.f, KeyScaleUpDuration).SetEase(Ease::OutBack));
  _particle->Play();
  token.SetActive(false);
  // The next flight reads its base size from the token, so it must not keep any of the swell.
  token.SetScale(size);
}

void EndlessOfferShow::OnAwake() {
  // Enabled only while `Play` runs, so that the animator does not write over what the fades do.
  _animator->SetEnabled(false);
  _duration = _animator->ClipLength(ShowThreeCellAnimKey);
}

Task<> EndlessOfferShow::Play() {
  Kill(true);
  // A fade still running would pull the alpha down again after the next line.
  Tweens::Kill(GetNode());
  GetNode().SetAlpha(1);
  _animator->SetEnabled(true);
  _animator->SetTrigger(ShowThreeCellAnimKey);
  co_await Delay(_animator->ClipLength(ShowThreeCellAnimKey));
  _animator->SetEnabled(false);
}

Task<> EndlessOfferShow::PlayFadeIn() {
  Tweens::Kill(GetNode());
  co_await Tweens::Fade(GetNode(), 1, FadeSeconds);
}

Task<> EndlessOfferHide::Play() {
  Kill(true);
  std::vector<Task<>> parts;
  parts.push_back(GetCellAnimationAwaiter(Ref<Node>(_header.Get()), 0));
  for (std::size_t index = 0; std::cmp_less(index, _cells.Count()); ++index) {
    // The header leaves at once and the cells follow one delay apart: the first after one
    // `CellDelay`, the third after three.
    parts.push_back(GetCellAnimationAwaiter(Ref<Node>(&_cells[index]), CellDelay * static_cast<float>(index + 1)));
  }
  // What the parts leave, the bar and the panel, goes with them.
  const float length = CellDelay * static_cast<float>(_cells.Count()) + 2 * StepSeconds;
  // Ends with the last cell, which starts after `CellDelay` times the number of cells and takes
  // two steps.
  parts.push_back(_tween = Tweens::Fade(GetNode(), 0, length));
  co_await WhenAll(std::move(parts));
  // Out of sight now, the parts stand ready for the next showing.
  _header->SetScale(1);
  _header->SetAlpha(1);
  for (const Ref<Node>& cell : _cells) {
    cell->SetScale(1);
    cell->SetAlpha(1);
  }
}

Task<> EndlessOfferHide::GetCellAnimationAwaiter(Ref<Node> part, float delay) {
  // The part swells for one step, then shrinks and fades together in the next.
  co_await Tweens::Sequence(part)
      .AppendInterval(delay)
      .Append(Tweens::Scale(part, SwellScale, StepSeconds))
      .Append(Tweens::Scale(part, ShrunkScale, StepSeconds))
      .Join(Tweens::Fade(part, 0, StepSeconds));
}

Task<> EndlessOfferHide::PlayFadeOut() {
  Tweens::Kill(GetNode());
  co_await Tweens::Fade(GetNode(), 0, FadeSeconds);
}

void EndlessOfferSlider::Configure(const Attributes& attributes) { _speed = attributes.GetFloat("speed", _speed); }

void EndlessOfferSlider::SetData(const std::vector<int>& targets, int count) {
  // Ends a `SetValue` still filling its sections, which would otherwise go on with the next one
  // over the new data.
  ++_generation;
  _tween.Kill();
  _currentValue = count;
  _bounds[0] = 0;
  for (int section = 0; section < Sections; ++section) {
    // A bar with fewer checkpoints ends at the last one.
    const int target = std::cmp_less(section, targets.size()) ? targets[section] : _bounds[section];
    // The bounds never fall, as `std::clamp` below needs. For targets 5 and 12 they start 0, 5,
    // 12, and a count of 7 gives the first two sections the values 5 and 7.
    _bounds[section + 1] = std::max(target, _bounds[section]);
    _values[section] = static_cast<float>(std::clamp(count, _bounds[section], _bounds[section + 1]));
  }
  ShowFill();
}

Task<> EndlessOfferSlider::SetValue(int count) {
  const int generation = ++_generation;
  _currentValue = count;
  // The sections fill one after another. A newer `SetValue` or `SetData` raises the generation,
  // and this loop then stops before its next section.
  for (int section = 0; section < Sections && generation == _generation; ++section) {
    co_await PlaySliderAnim(section, count);
  }
}

Task<> EndlessOfferSlider::PlaySliderAnim(int section, int count) {
  // The count has not come as far as this section. With bounds 5 and 12 and a count of 7, the
  // section fills to 7.
  if (_bounds[section] > count) co_return;
  const float to = static_cast<float>(std::min(_bounds[section + 1], count));
  if (to == _values[section]) co_return;
  _tween.Kill();
  // Speed based, so `_speed` is counts per second and a longer step takes longer: a step of 4
  // lasts twice as long as one of 2.
  co_await (_tween = Tweens::Value(*this, _values[section], to, _speed,
                                   [this, section](float value) {
                                     _values[section] = value;
                                     ShowFill();
                                   })
                         .SetSpeedBased()
                         .SetEase(Ease::Linear));
}

void EndlessOfferSlider::ShowFill() {
  // Sections are equally wide however far apart their targets are. In a section from 5 to 12, a
  // value of 7 fills 2/7 of its width.
  const float sectionWidth = GetNode().Size().x / Sections;
  float width = 0;
  for (int section = 0; section < Sections; ++section) {
    const int span = _bounds[section + 1] - _bounds[section];
    const float filled = _values[section] - static_cast<float>(_bounds[section]);
    // A section without a span has no fill to measure, so it counts as full once the count reaches
    // its end.
    const bool isFull = span > 0 ? filled >= static_cast<float>(span) : _currentValue >= _bounds[section + 1];
    width +=
        isFull ? sectionWidth : sectionWidth * std::clamp(filled / static_cast<float>(std::max(span, 1)), 0.f, 1.f);
  }
  _fill->SetWidth(width);
}

void EndlessOfferProgressBarChest::OnAwake() {
  _chestButton->Clicked.Subscribe(this, [this] { OnChestClicked(); });
}

void EndlessOfferProgressBarChest::SetData(Shop::RewardList rewards, bool isClaimed) {
  _rewards = std::move(rewards);
  _staticImage->SetActive(!isClaimed);
  _tick->SetActive(isClaimed);
}

void EndlessOfferProgressBarChest::OnChestClicked() {
  const Node& chest = *_staticImage;
  // The point is half the chest's height above its position, where the tooltip opens. It is raised
  // for a claimed chest too.
  Clicked.Raise(_rewards, chest.WorldPosition() + Vec2{0, chest.Size().y / 2});
}

void EndlessOfferProgressBarPoint::SetData(Shop::RewardList chestRewards, int targetScore, bool isReached) {
  _stepText->SetText(fmt::format("{0}", targetScore));
  _stepText->GetNode().SetAlpha(isReached ? ReachedTextAlpha : 1.f);
  _activeBackground->SetActive(!isReached);
  _disabledBackground->SetActive(isReached);
  _chest->SetData(std::move(chestRewards), isReached);
}

void EndlessOfferProgressBar::OnAwake() {
  for (const Ref<EndlessOfferProgressBarPoint>& point : _points) {
    // Passed on with the same arguments, so the popup subscribes once to the bar and not to its
    // points.
    point->Chest().Clicked.Subscribe(
        this, [this](const Shop::RewardList& rewards, Vec2 position) { ChestClicked.Raise(rewards, position); });
  }
}

void EndlessOfferProgressBar::SetData(const Endless1Model& model, std::optional<int> unpaid) {
  SetPoints(model, unpaid);
  std::vector<int> targets;
  for (const EndlessOfferCheckPoint& checkpoint : model.checkpoints) targets.push_back(checkpoint.targetScore);
  // Sets the fill at once; `UpdateProgressBar` is the way to let it run.
  _slider->SetData(targets, model.currentCount);
  UpdateCollectedCellCountText(model.currentCount);
}

// Leaves the slider and the count alone, so a fill still running is not cut off as `SetData` would
// do.
void EndlessOfferProgressBar::SetPoints(const Endless1Model& model, std::optional<int> unpaid) {
  std::vector<int> targets;
  for (const EndlessOfferCheckPoint& checkpoint : model.checkpoints) targets.push_back(checkpoint.targetScore);
  for (std::size_t index = 0; std::cmp_less(index, _points.Count()); ++index) {
    const bool shown = index < targets.size();
    _points[index].GetNode().SetActive(shown);
    if (shown) {
      // A reached checkpoint is ticked unless its chest is still owed: with targets 5 and 12, a
      // count of 12 and `unpaid` 1, the first is ticked and the second is not.
      const bool isOpened = model.currentCount >= targets[index] && unpaid != static_cast<int>(index);
      _points[index].SetData(model.checkpoints[index].rewards, targets[index], isOpened);
    }
  }
}

void EndlessOfferProgressBar::UpdateProgressBar(int count) {
  UpdateCollectedCellCountText(count);
  _slider->SetValue(count).RunSilent();
}

void EndlessOfferProgressBar::UpdateCollectedCellCountText(int count) {
  _collectedCellCount->SetText(fmt::format("{0}", count));
}

std::optional<Vec2> EndlessOfferProgressBar::GetChestScreenPositionAtIndex(int index) const {
  if (index < 0 || index >= _points.Count()) return std::nullopt;
  return _points[index].GetChestScreenPosition();
}

void EndlessOfferProgressBar::DisableChestImageAtIndex(int index) {
  if (index >= 0 && index < _points.Count()) _points[index].DisableChestImage();
}

void EndlessOfferRewardTooltip::Configure(const Shop::RewardList& rewards) { _tooltip->SetRewards(rewards); }

Task<> EndlessOfferRewardTooltip::Show(Vec2 position) {
  // A second tap on a chest closes what the first opened.
  if (_tooltip->IsVisible()) {
    co_await ForceHide();
    co_return;
  }
  GetNode().SetWorldPosition(position);
  _tooltip->SetTouchUpDismiss(false);
  _tooltip->Show({.playSound = true, .delay = 0, .shouldNotify = true});
  // The timer of an earlier showing must go first, or it would close this one early.
  _scheduledHide.Kill();
  _scheduledHide = Tweens::Sequence(*this).AppendInterval(ShownSeconds).OnComplete([this] { Hide(); });
}

Task<> EndlessOfferRewardTooltip::ForceHide() {
  _scheduledHide.Kill();
  co_await _tooltip->Dismiss(0, /*playSound=*/true);
}

void EndlessOfferRewardTooltip::Hide() { _tooltip->Dismiss(0, /*playSound=*/true).RunSilent(); }

void Endless1Popup::OnAwake() {
  BaseSpecialOfferPopup::OnAwake();
  _progressBar->ChestClicked.Subscribe(this, [this](const Shop::RewardList& rewards, Vec2 position) {
    _rewardsTooltip->Configure(rewards);
    _rewardsTooltip->Show(position).RunSilent();
  });
  // Only the top cell is ever claimed.
  if (_cells.Count() > 0) {
    _cells[0].ClaimClicked.Subscribe(
        this, [this](std::shared_ptr<Shop::PMPurchaseItem> item) { OnPurchaseButtonClicked(std::move(item)); });
    // Set once for all flights: the cells return to their slots after each claim, so the token
    // leaves from the top cell each time.
    _collectableAnimation->SetEnds(_cells[0].CollectableTransform(), _progressBar->Collectable());
  }
  _lockAnimator->GetNode().SetActive(false);
}

void Endless1Popup::ConfigureOffer(const PMPopupOffer& offer) {
  ConfigureHeader(offer);
  ConfigureTimer(offer);
  // The popup shares the record it was given; a copy keeps it while later catalogues replace it.
  if (const auto* model = dynamic_cast<const Endless1Model*>(&offer)) {
    // An offer of another kind keeps the model already held.
    _model = std::make_shared<const Endless1Model>(*model);
  }
  UpdateCellData();
  RefreshBar();
}

void Endless1Popup::SetDelegate(Weak<ISpecialOfferPopupDelegate> delegate) {
  EndlessOfferPopupBase::SetDelegate(std::move(delegate));
  // Only the controller knows of a chest whose claim failed.
  RefreshBar();
}

void Endless1Popup::RefreshBar(bool pointsOnly) {
  if (!_model) return;
  const auto delegate = Delegate().Lock().As<IEndlessOfferPopupDelegate>();
  // Without a delegate no chest counts as owed, and each reached checkpoint is ticked.
  const std::optional<int> unpaid = delegate ? delegate->UnpaidChest() : std::nullopt;
  pointsOnly ? _progressBar->SetPoints(*_model, unpaid) : _progressBar->SetData(*_model, unpaid);
}

void Endless1Popup::UpdateModel(std::shared_ptr<const EndlessOfferModel> model) {
  // Swaps the record and draws nothing: the cells and the bar have to show the old state until
  // `PurchaseSuccess` animates the change.
  if (auto endless1 = std::dynamic_pointer_cast<const Endless1Model>(model)) _model = std::move(endless1);
}

void Endless1Popup::UpdateCellData() {
  const std::string freeText = FreeText();
  for (std::size_t index = 0; std::cmp_less(index, _cells.Count()); ++index) {
    std::shared_ptr<Shop::PMPurchaseItem> item;
    // The extra cell waits hidden below the column at rest.
    if (_model && index < _model->items.size() && index != ExtraCell) item = _model->items[index];
    // Slots past the end of the chain get a null item.
    _cells[index].SetData(std::move(item), index == 0, freeText);
  }
}

const EndlessOfferModel* Endless1Popup::Model() const { return _model.get(); }

void Endless1Popup::OnClaimStarted() { _cells[0].PlayActivePurchaseAnimation(); }

// Expects `UpdateModel` to have brought the record after the claim, and the blocker to be on. Each
// step waits for the one before.
Task<> Endless1Popup::PurchaseSuccess(Shop::RewardList rewards) {
  // A paid cell went through the store, which put the loading circle up; the blocker holds the popup from here.
  SetLoadingVisibility(false);
  // The cells still show the items before the claim; the model is the one after it.
  co_await PlayCardPackAnimation(rewards);
  co_await PlayCellClaimedAnimationSequence();
  // Before the column moves, because the extra cell slides into view with it.
  SetupExtraCell();
  co_await PlayCellTranslateAnimation();
  co_await PlayRemoteChestAnimation();
  // A chain claimed to its end stays blocked until the controller closes the popup.
  if (!_model || _model->IsClaimedAll()) co_return;
  co_await PlayCellUnlockedAnimationSequence();
  // No wait may come between this and the refill: each cell jumps back one slot and at once takes
  // the item that had just moved there, so the column appears to stand still.
  ResetCellStatesAndViews();
  UpdateCellData();
  // A chest whose claim was sent again before this cell has been paid by now.
  RefreshBar(/*pointsOnly=*/true);
  // Last, so that a tap can reach only the refilled top cell.
  DisableInteractionBlocker();
}

Task<> Endless1Popup::PlayCardPackAnimation(Shop::RewardList rewards) {
  if (_cells.Count() == 0 || !_cells[0].TryGetCardPackAnimationData()) co_return;
  // Off while the card pack plays, and on again for the rest of the sequence.
  HideOverlay();
  co_await AnimateCardPack(Ref<EndlessCellBase>(&_cells[0]), std::move(rewards));
  ShowOverlay();
}

Task<> Endless1Popup::PlayCellClaimedAnimationSequence() {
  // Runs beside the token's flight; the sequence goes on when the flight is over.
  if (_cells.Count() > 0) _cells[0].PlayPurchaseSuccessCellAnimation().RunSilent();
  co_await _collectableAnimation->Play();
  // The count at once; the bar fills on while the column moves.
  _progressBar->UpdateProgressBar(_model ? _model->currentCount : 0);
}

void Endless1Popup::SetupExtraCell() {
  if (!std::cmp_greater(_cells.Count(), ExtraCell)) return;
  // It carries the item that comes into the bottom slot.
  std::shared_ptr<Shop::PMPurchaseItem> item;
  // The claimed item is no longer in the model, so index 2 is what the third slot will show. Of A,
  // B, C and D with A claimed, the model holds B, C and D, and the extra cell takes D. With two
  // items or fewer left it gets none.
  if (_model && _model->items.size() > 2) item = _model->items[2];
  _cells[ExtraCell].SetData(std::move(item), /*isNext=*/false, FreeText());
}

Task<> Endless1Popup::PlayCellTranslateAnimation() {
  std::vector<Task<>> moves;
  for (std::size_t slot = 0; std::cmp_less(slot, _cells.Count()); ++slot) {
    // All the moves are gathered before the wait, so the cells slide together.
    moves.push_back(_cells[slot].PlayPurchaseSuccessAnimation(slot));
  }
  co_await WhenAll(std::move(moves));
}

Task<> Endless1Popup::PlayRemoteChestAnimation() {
  const auto delegate = Delegate().Lock().As<IEndlessOfferPopupDelegate>();
  if (!delegate || !_model || !_model->CanOpenChest()) co_return;
  // The chest opens where the bar shows it, while the popup fades away; it comes back with the bar ticked.
  co_await delegate->OpenRemoteChest();
  // After the last claim the popup stays faded out, and `PurchaseSuccess` stops as well.
  if (_model->IsClaimedAll()) co_return;
  // The bar is redrawn in full before the fade in, so the tick is there when the popup appears.
  RefreshBar();
  co_await _showAnimation->PlayFadeIn();
}

Task<> Endless1Popup::PlayCellUnlockedAnimationSequence() {
  // The cell that moved up into the top slot.
  if (_cells.Count() > 1) _cells[1].PlayButtonUnlockAnimation();
  co_await PlayLockAnimation();
}

Task<> Endless1Popup::PlayLockAnimation() {
  Node& overlay = _lockAnimator->GetNode();
  overlay.SetActive(true);
  _lockAnimator->SetBool(LockAnimationOpenBool, true);
  co_await Delay(LockOpenSeconds);
  // Set back so that the next unlock starts from a closed lock.
  _lockAnimator->SetBool(LockAnimationOpenBool, false);
  overlay.SetActive(false);
}

void Endless1Popup::ResetCellStatesAndViews() {
  for (const Ref<Endless1Cell>& cell : _cells) cell->ResetStateAndView();
}

Shop::ChestAnimationData Endless1Popup::GetChestAnimationData(int chestIndex, Shop::RewardList chestRewards) {
  // For an unknown index the skin is left empty, and an index without a point on the bar starts
  // the chest from the popup's own position.
  const bool isKnown = _model && chestIndex >= 0 && std::cmp_less(chestIndex, _model->checkpoints.size());
  return {.type = Shop::ChestType::Remote,
          .rewards = std::move(chestRewards),
          .spawnPos = _progressBar->GetChestScreenPositionAtIndex(chestIndex).value_or(GetNode().WorldPosition()),
          .initialScale = ChestInitialScale,
          .rewardVerticalOffset = 0,
          .showOverlay = true,
          .onStart =
              [view = Weak(this), chestIndex] {
                // The weak reference lets the chest play on if the popup goes first.
                if (view) view->OnChestAnimationStart(chestIndex);
              },
          .onClaim = {},
          .remoteChestSettings =
              Shop::RemoteChestSettings{.chestSkeletonAnimationKey = ChestAnimationKey,
                                        .customChestSkin = isKnown ? _model->checkpoints[chestIndex].chestSkin : ""},
          .overlayHideDelay = 0,
          .decreaseSortingBeforeParticles = false,
          .ignoreResetHeaderBeforeExit = false,
          .playParticles = true};
}

void Endless1Popup::OnChestAnimationStart(int chestIndex) {
  // The animated chest starts in the same place, so the bar's picture makes way for it until the
  // points are drawn again.
  _progressBar->DisableChestImageAtIndex(chestIndex);
  _hideAnimation->PlayFadeOut().RunSilent();
}

void Endless1Popup::PurchaseFail() {
  // Neither the model nor the items have changed, so the same cell can be tried again once the
  // blocker is off.
  if (_cells.Count() > 0) _cells[0].PurchaseFailed();
  DisableInteractionBlocker();
}

}  // namespace Kelvo::Lumora::Offers
