/*
 * Runs a column of offer cells whose movements are clips on one shared animator. Each clip is
 * awaited through a behaviour that polls the animator on every update and resolves a signal when
 * its state starts or stops playing, so animations have to be bound before they can be played. The
 * top cell's button starts a claim, and a granted claim passes in order through the chest or card
 * pack, the purchase clip and the idle clip. Only then are the cells bound to the stored model
 * again. Callbacks handed to the reward animations hold the popup weakly, since it may be gone
 * when they run.
 */
#include "meta/offers/view/endless2_popup.h"

#include <algorithm>

#include "app/shop/model/chest.h"
#include "app/shop/model/pm_purchase_model.h"
#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/rewards_tooltip.h"
#include "kit/time/countdown_timer.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<Endless2AnimationBehaviour, Endless2ShowAnimation, Endless2HideAnimation, Endless2Button,
                       Endless2Cell, Endless2Popup>
    Registration;

// The type number is appended to the prefix, so type 2 gives the prefix followed by "2".
std::string ChestSkin(int chestType) {
  return fmt::format("{0}{1}", Shop::ChestSkinType::EndlessChestPrefix, chestType);
}

// A cell's price, or the free label.
std::string PriceLabel(const Shop::PMPurchaseItem& item, const std::string& freeText) {
  // An empty product id marks an item without a store price, and the free label stands in for it.
  return item.ProductId().empty() ? freeText : item.FullPrice();
}

}  // namespace

void Endless2AnimationBehaviour::Configure(const Attributes& attributes) { _state = attributes.GetText("state"); }

// A clip that is still current but no longer playing counts as left, so an exit wait can end
// without another clip taking over.
bool Endless2AnimationBehaviour::IsInState() const {
  const Ref<Animator> animator = _animator.Lock();
  return animator && animator->CurrentClip() == _state && animator->IsPlaying();
}

Task<> Endless2AnimationBehaviour::GetOnStateEnterAwaiter() {
  // Watched from now on: while nobody waits, the state is not followed.
  if (!_entered && !_left) _isIn = IsInState();
  // A second caller before the entry draws on the same completion; replacing it would leave the
  // first one waiting on a signal that is never resolved.
  if (!_entered) _entered.emplace();
  return _entered->GetTask();
}

// Asked for before the state has begun, this waits through the whole of it: the snapshot is false,
// the first change to true resolves only the entry signal, and the change back to false resolves
// this one.
Task<> Endless2AnimationBehaviour::GetOnStateExitAwaiter() {
  if (!_entered && !_left) _isIn = IsInState();
  if (!_left) _left.emplace();
  return _left->GetTask();
}

void Endless2AnimationBehaviour::OnUpdate() {
  const bool isIn = IsInState();
  // Only a change since the last look counts, so a state that was already playing when the
  // snapshot was taken raises no entry signal.
  if (isIn == _isIn) return;
  _isIn = isIn;
  if (isIn) {
    // The member is emptied before the signal is resolved, so a waiter that asks again as it
    // resumes gets a new completion instead of the spent one.
    if (const std::optional<Completion<>> entered = std::exchange(_entered, std::nullopt)) entered->Resolve();
    return;
  }
  // The next play waits on fresh signals.
  const std::optional<Completion<>> left = std::exchange(_left, std::nullopt);
  if (left) left->Resolve();
}

// Attaches each behaviour but keeps just the one whose state bears the trigger's name. If several
// match, the last is kept; if none does, Play finishes at once without setting the trigger.
void Endless2Animation::Bind(Animator& animator, const Children<Endless2AnimationBehaviour>& behaviours) {
  _animator = Weak(&animator);
  for (const Ref<Endless2AnimationBehaviour>& behaviour : behaviours) {
    behaviour->Attach(animator);
    if (behaviour->State() == _trigger) _behaviour = Weak(behaviour.Get());
  }
}

Task<> Endless2Animation::Play() {
  const Ref<Animator> animator = _animator.Lock();
  const Ref<Endless2AnimationBehaviour> behaviour = _behaviour.Lock();
  if (!animator || !behaviour) return Completed();
  // With the state already playing there would be no change to see, and the wait would last until
  // the state was left and entered again.
  if (_until == Until::Entered && animator->CurrentClip() == _trigger && animator->IsPlaying()) return Completed();
  // The wait is taken before the trigger is set, so that its snapshot shows the state as it was
  // before. Were the order reversed and the clip to switch at once, the entry would already be in
  // the snapshot and never be signalled.
  Task<> reached = _until == Until::Entered ? behaviour->GetOnStateEnterAwaiter() : behaviour->GetOnStateExitAwaiter();
  if (_start == Start::AfterCurrent) {
    animator->Queue(_trigger);
  } else {
    animator->SetTrigger(_trigger);
  }
  return reached;
}

void Endless2ShowAnimation::Bind(Animator& animator, const Children<Endless2AnimationBehaviour>& behaviours) {
  _state.Bind(animator, behaviours);
  _duration = animator.ClipLength("Show");
}

// The growth starts before the state is awaited, so both run side by side and the task ends with
// the longer one. Alpha is set outright, so a node left transparent by an earlier fade is visible
// as it grows.
Task<> Endless2ShowAnimation::Play() {
  Kill(true);
  GetNode().SetAlpha(1);
  // The panel grows in as every popup's does, while the state reveals the column.
  Task<> growth = _tween = Tweens::Scale(GetNode(), 1.f, GrowDuration).From(GrowFrom).SetEase(Ease::OutBack);
  co_await _state.Play();
  co_await std::move(growth);
}

void Endless2HideAnimation::Bind(Animator& animator, const Children<Endless2AnimationBehaviour>& behaviours) {
  _state.Bind(animator, behaviours);
  _duration = animator.ClipLength("Hide");
}

// The fade lasts as long as the "Hide" clip, whose length Bind reads, so Bind has to come first.
Task<> Endless2HideAnimation::Play() {
  Kill(true);
  Task<> fade = _tween = Tweens::Fade(GetNode(), 0, _duration).SetEase(_ease);
  co_await _state.Play();
  co_await std::move(fade);
}

void Endless2Button::Configure(const Shop::PMPurchaseItem& item, const std::string& freeText) {
  _price->SetText(PriceLabel(item, freeText));
}

void Endless2Cell::OnAwake() {
  EndlessCellBase::OnAwake();
  // The rewards are read at the moment of the tap, so binding the cell to another item needs no
  // new subscription.
  _questionMarkButton->Clicked.Subscribe(
      this, [this] { OnQuestionMarkClicked.Raise(_questionMarkButton->GetNode().WorldPosition(), _chestRewards); });
}

void Endless2Cell::SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText) {
  EndlessCellBase::SetData(std::move(item), isNext, freeText);
  _chestRewards.clear();
  // Without an item, the chest, prices and backgrounds keep their last state; only the base's part
  // and the cleared reward list have changed.
  if (!_item) return;
  const bool isChest = IsChest();
  _chest->SetActive(isChest);
  _questionMarkButton->GetNode().SetActive(isChest);
  if (isChest) {
    // A chest cell doesn't lay its rewards out; they are kept here for the tooltip behind the
    // question mark.
    for (const Shop::PurchaseReward& reward : _item->rewards) _chestRewards.push_back(reward.rawReward);
    _chestFigure->SetSkin(Shop::ChestSkinType::OrFallback(ChestSkin(_item->chestType)));
  } else {
    ShowRewards();
  }
  _purchaseButton->Configure(*_item, freeText);
  // Only the next cell can be claimed; the others wait on the passive background, their price shown.
  _activeCellBackground->SetActive(isNext);
  _passiveCellBackground->SetActive(!isNext);
  _ahead->SetActive(!isNext);
  _aheadPrice->SetText(PriceLabel(*_item, freeText));
}

// A chest cell refuses every reward, whatever the base would answer, so its packs don't open from
// the cell.
bool Endless2Cell::CanAnimateCardPack(const Shop::RewardBaseModel& reward) const {
  return !IsChest() && EndlessCellBase::CanAnimateCardPack(reward);
}

void Endless2Cell::SetCardRewardShown(bool isShown) {
  // Hidden by scale, so the view's node stays active. A cell without a card pack has no view, and
  // nothing happens.
  if (Shop::GenericRewardView* view = CardRewardView()) view->SetScale(Vec2(isShown ? 1.f : 0.f));
}

// Type 0 means no chest, and so does a cell without an item.
bool Endless2Cell::IsChest() const { return _item && _item->chestType != 0; }

Vec2 Endless2Cell::ChestPosition() const { return _chest->WorldPosition(); }

void Endless2Cell::SetChestShown(bool isShown) { _chest->SetActive(isShown); }

void Endless2Popup::OnAwake() {
  BaseSpecialOfferPopup::OnAwake();
  for (Endless2Animation* animation :
       std::initializer_list<Endless2Animation*>{&_idleAnimation, &_activePurchaseAnimation, &_purchaseAnimation}) {
    animation->Bind(*_animator, _behaviours);
  }
  _stateShowAnimation->Bind(*_animator, _behaviours);
  _stateHideAnimation->Bind(*_animator, _behaviours);
  for (const Ref<Endless2Cell>& cell : _cells) {
    cell->OnQuestionMarkClicked.Subscribe(this, [this](Vec2 position, const Shop::RewardList& rewards) {
      ShowChestTooltip(position, rewards).RunSilent();
    });
  }
  // Only the top cell's button is ever bound.
  if (_cells.Count() > 0) {
    _cells[0].ClaimClicked.Subscribe(
        this, [this](std::shared_ptr<Shop::PMPurchaseItem> item) { OnPurchaseButtonClicked(std::move(item)); });
  }
}

// An offer of another type still sets the header and timer, but the cells are then drawn from the
// model held before.
void Endless2Popup::ConfigureOffer(const PMPopupOffer& offer) {
  ConfigureHeader(offer);
  ConfigureTimer(offer);
  // A copy keeps what the popup shows while later catalogues replace the offer.
  if (const auto* model = dynamic_cast<const Endless2Model*>(&offer)) {
    _endless2Model = std::make_shared<const Endless2Model>(*model);
  }
  UpdateCellData();
}

// Only stores the model. The cells go on showing the old items until UpdateCellData runs, which
// PurchaseSuccess leaves until its clips are done.
void Endless2Popup::UpdateModel(std::shared_ptr<const EndlessOfferModel> model) {
  if (auto endless2 = std::dynamic_pointer_cast<const Endless2Model>(model)) _endless2Model = std::move(endless2);
}

void Endless2Popup::UpdateCellData() {
  const std::string freeText = FreeText();
  for (std::size_t index = 0; std::cmp_less(index, _cells.Count()); ++index) {
    // Stays null for a cell beyond the end of the list, which clears what that cell had.
    std::shared_ptr<Shop::PMPurchaseItem> item;
    // The extra cell stays hidden at rest; it only carries the next item in as the column moves.
    if (_endless2Model && index < _endless2Model->items.size() && index != ExtraCell) {
      item = _endless2Model->items[index];
    }
    _cells[index].SetData(std::move(item), index == 0, freeText);
  }
  FitToCells();
}

void Endless2Popup::FitToCells() {
  if (!_endless2Model || _cells.Count() < 2) return;
  Node& window = _animator->GetNode();
  // The full sizes are taken once, before the first shrink, so every later fit is measured from
  // them and a longer list can grow the window back.
  if (!_fullWindow) {
    _fullWindow = window.Size();
    _fullPanel = _panel->Size();
  }
  const float pitch = _cells[0].GetNode().AnchoredPosition().y - _cells[1].GetNode().AnchoredPosition().y;
  const float gap = pitch - _cells[0].GetNode().Size().y;
  // An empty list is still given the height of one cell.
  const auto shown = static_cast<float>(std::clamp<std::size_t>(_endless2Model->items.size(), 1, ExtraCell));
  // The last cell needs no gap below it. With a pitch of 200, cells 180 high and two shown, the
  // gap is 20 and the height 2 * 200 - 20 = 380; a full window of 580 then shrinks by 200, and the
  // panel by the same 200.
  const float height = std::min(_fullWindow->y, shown * pitch - gap);
  const float shrink = _fullWindow->y - height;
  window.SetSize({_fullWindow->x, height});
  _panel->SetSize({_fullPanel->x, _fullPanel->y - shrink});
}

// Has to run before the purchase clip, which brings this cell into view. When the list holds no
// item beyond those shown, the cell is left as it is.
void Endless2Popup::SetupExtraCell() {
  if (!_endless2Model || _endless2Model->items.size() <= ShownItems || _cells.Count() <= ExtraCell) return;
  _cells[ExtraCell].SetData(_endless2Model->items[ShownItems], /*isNext=*/false, FreeText());
}

const EndlessOfferModel* Endless2Popup::Model() const { return _endless2Model.get(); }

void Endless2Popup::OnClaimStarted() {
  SetLoadingVisibility(true);
  PlayActivePurchase().RunSilent();
}

Task<> Endless2Popup::PlayActivePurchase() { co_await _activePurchaseAnimation.Play(); }

void Endless2Popup::PurchaseFail() { RunPurchaseFail().RunSilent(); }

Task<> Endless2Popup::RunPurchaseFail() {
  // Input comes back only after the wait on the idle state, so a new claim can't start while the
  // cells are still leaving their claiming look.
  co_await _idleAnimation.Play();
  SetLoadingVisibility(false);
  DisableInteractionBlocker();
}

Task<> Endless2Popup::PurchaseSuccess(Shop::RewardList rewards) {
  SetupExtraCell();
  const bool isChestOpened = co_await PlayChestAnimation(rewards);
  // The popup hid for the chest; once the chain is over it stays so, and the controller closes it.
  if (isChestOpened && _endless2Model && _endless2Model->IsClaimedAll()) co_return;
  co_await PlayCardPackAnimation(rewards);
  co_await _purchaseAnimation.Play();
  co_await _idleAnimation.Play();
  // Binding waits until the column is back in its idle pose, as doing it sooner would swap the
  // items while the cells still move.
  UpdateCellData();
  SetLoadingVisibility(false);
  DisableInteractionBlocker();
}

Task<> Endless2Popup::PlayCardPackAnimation(Shop::RewardList rewards) {
  if (_cells.Count() == 0 || !_cells[0].TryGetCardPackAnimationData()) co_return;
  // The callback can't wait, so the hiding is started and left to run by itself.
  const auto hide = [view = Weak(this)] {
    if (!view) return;
    view->_cells[0].SetCardRewardShown(false);
    view->OnExternalRewardsClaimAnimationStart().RunSilent();
  };
  const auto show = [view = Weak(this)] {
    if (!view) return;
    view->_cells[0].SetCardRewardShown(true);
    view->OnExternalRewardsClaimAnimationEnd().RunSilent();
  };
  co_await AnimateCardPack(Ref<EndlessCellBase>(&_cells[0]), std::move(rewards), hide, show);
}

Task<> Endless2Popup::OnExternalRewardsClaimAnimationStart() {
  // The overlay goes only after the popup has hidden; on the way back it comes first, so the popup
  // appears over it.
  co_await _stateHideAnimation->Play();
  HideOverlay();
}

Task<> Endless2Popup::OnExternalRewardsClaimAnimationEnd() {
  ShowOverlay();
  co_await _stateShowAnimation->Play();
}

// True tells PurchaseSuccess that a chest was opened; false means that the top cell holds none and
// the popup never hid.
Task<bool> Endless2Popup::PlayChestAnimation(Shop::RewardList rewards) {
  if (_cells.Count() == 0 || !_cells[0].IsChest()) co_return false;
  Endless2Cell& cell = _cells[0];
  Shop::ChestAnimationData data{
      .type = Shop::ChestType::Remote,
      .rewards = rewards,
      .spawnPos = cell.ChestPosition(),
      .initialScale = ChestInitialScale,
      .rewardVerticalOffset = 0,
      .showOverlay = true,
      .onStart =
          [view = Weak(this)] {
            if (!view) return;
            view->_cells[0].SetChestShown(false);
            view->OnExternalRewardsClaimAnimationStart().RunSilent();
          },
      .onClaim =
          [view = Weak(this)] {
            if (view) view->_cells[0].SetChestShown(true);
          },
      .remoteChestSettings = Shop::RemoteChestSettings{.chestSkeletonAnimationKey = ChestAnimationKey,
                                                       .customChestSkin = ChestSkin(cell.Item()->chestType)},
      .overlayHideDelay = 0,
      .decreaseSortingBeforeParticles = false,
      .ignoreResetHeaderBeforeExit = false,
      .playParticles = true};
  // The base is named because this class's own function of the same name hides it from an
  // unqualified call.
  co_await EndlessOfferPopupBase::PlayChestAnimation(std::move(data));
  // The model is looked at after the wait, since UpdateModel may have replaced it meanwhile. The
  // popup stays away in just the case where PurchaseSuccess stops early.
  if (!_endless2Model || !_endless2Model->IsClaimedAll()) co_await OnExternalRewardsClaimAnimationEnd();
  co_return true;
}

// Takes its own copy of the rewards, because the cell's list may be cleared while this waits for
// an open tooltip to close.
Task<> Endless2Popup::ShowChestTooltip(Vec2 position, Shop::RewardList rewards) {
  // An open tooltip is closed first, so it isn't seen jumping to another cell with other rewards.
  if (_rewardsTooltip->IsVisible()) co_await _rewardsTooltip->Dismiss(0, /*playSound=*/true);
  _rewardsTooltip->GetNode().SetWorldPosition(position);
  _rewardsTooltip->SetRewards(rewards);
  // Opens towards the middle of the screen, whose centre is the world's origin.
  _rewardsTooltip->SetMirrored(position.x < 0);
  _rewardsTooltip->SetTouchUpDismiss(false);
  _rewardsTooltip->Show({.playSound = true, .delay = 0, .shouldNotify = true, .autoDismiss = true});
}

}  // namespace Kelvo::Lumora::Offers
