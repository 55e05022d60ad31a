#include "meta/offers/view/endless1_popup.h"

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

const ViewRegistration<Endless1Cell, EndlessOfferProgressBarPoint, Endless1Popup> Registration;

constexpr float BarWidth = 700;
constexpr float ReachedTextAlpha = 0.5f;

// The bar has a section for each checkpoint, from the one before (or 0) to its target, each as wide as the others.
float FilledWidth(const Endless1Model& model, int sections) {
  if (sections <= 0) return 0;
  const float sectionWidth = BarWidth / static_cast<float>(sections);
  float width = 0;
  int from = 0;
  for (int index = 0; index < sections && std::cmp_less(index, model.checkpoints.size()); ++index) {
    const int to = model.checkpoints[index].targetScore;
    const float fraction = to > from ? static_cast<float>(model.currentCount - from) / static_cast<float>(to - from)
                                     : (model.currentCount >= to ? 1.f : 0.f);
    width += sectionWidth * std::clamp(fraction, 0.f, 1.f);
    from = to;
  }
  return width;
}

}  // namespace

void Endless1Cell::OnAwake() {
  _claimButton->Clicked.Subscribe(this, [this] {
    if (_item) ClaimClicked.Raise(_item);
  });
}

void Endless1Cell::SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText) {
  _item = std::move(item);
  GetNode().SetActive(_item != nullptr);
  if (!_item) return;
  _claimButton->GetNode().SetActive(isNext);
  _lock->SetActive(!isNext);
  _priceText->SetText(_item->ProductId().empty() ? freeText : _item->FullPrice());
  for (std::size_t index = 0; std::cmp_less(index, _rewardViews.Count()); ++index) {
    const bool shown = index < _item->rewards.size();
    _rewardViews[index].GetNode().SetActive(shown);
    if (shown) _rewardViews[index].Configure(_item->rewards[index].rawReward, /*showText=*/true, /*showFormat=*/true);
  }
}

void EndlessOfferProgressBarPoint::OnAwake() {
  _chest->Clicked.Subscribe(this, [this] {
    const Node& chest = _chest->GetNode();
    ChestClicked.Raise(chest.WorldPosition() + Vec2{0, chest.Size().y / 2});
  });
}

void EndlessOfferProgressBarPoint::SetData(int targetScore, bool isReached) {
  _stepText->SetText(fmt::format("{0}", targetScore));
  _stepText->GetNode().SetAlpha(isReached ? ReachedTextAlpha : 1.f);
  _chest->GetNode().SetActive(!isReached);
  _tick->SetActive(isReached);
}

void Endless1Cell::PlayMove(const char* trigger) { _animator->SetTrigger(trigger); }

void Endless1Cell::Rest() { _animator->Stop(); }

void Endless1Popup::OnAwake() {
  BaseSpecialOfferPopup::OnAwake();
  for (std::size_t index = 0; std::cmp_less(index, _points.Count()); ++index) {
    _points[index].ChestClicked.Subscribe(this, [this, index](Vec2 position) { ToggleChestTooltip(index, position); });
  }
  for (const Ref<Endless1Cell>& cell : _cells) {
    cell->ClaimClicked.Subscribe(this, [this](std::shared_ptr<Shop::PMPurchaseItem> item) { Claim(std::move(item)); });
  }
}

void Endless1Popup::ConfigureOffer(const PMPopupOffer& offer) {
  ConfigureHeader(offer);
  ConfigureTimer(offer);
  // The popup shares the record it was given; a copy keeps it while later catalogues replace it.
  if (const auto* model = dynamic_cast<const Endless1Model*>(&offer)) {
    _model = std::make_shared<const Endless1Model>(*model);
  }
  Refresh();
}

void Endless1Popup::UpdateModel(std::shared_ptr<const EndlessOfferModel> model) {
  if (auto endless1 = std::dynamic_pointer_cast<const Endless1Model>(model)) _model = std::move(endless1);
}

void Endless1Popup::Refresh() {
  const std::string freeText = FreeText();
  for (std::size_t index = 0; std::cmp_less(index, _cells.Count()); ++index) {
    std::shared_ptr<Shop::PMPurchaseItem> item;
    // The extra cell waits hidden below the column at rest.
    if (_model && index < _model->items.size() && index != ExtraCell) item = _model->items[index];
    _cells[index].SetData(std::move(item), index == 0, freeText);
  }
  const int count = _model ? _model->currentCount : 0;
  _collectedCellCount->SetText(fmt::format("{0}", count));
  _barFill->SetWidth(_model ? FilledWidth(*_model, _points.Count()) : 0);
  for (std::size_t index = 0; std::cmp_less(index, _points.Count()); ++index) {
    const bool shown = _model && index < _model->checkpoints.size();
    _points[index].GetNode().SetActive(shown);
    if (shown) {
      const int target = _model->checkpoints[index].targetScore;
      _points[index].SetData(target, count >= target);
    }
  }
}

void Endless1Popup::Claim(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (_interactionBlocker->IsActiveSelf() || !TakesInput() || !_model || _model->items.empty() ||
      item != _model->items.front())
    return;
  SetBlocked(true);
  Purchase(std::move(item));
}

std::string Endless1Popup::FreeText() const { return _terms->Find(FreeTextKey).value_or(FreeFallback); }

Task<> Endless1Popup::PurchaseSuccess(Shop::RewardList) {
  co_await MoveUp();
  Refresh();
  const auto delegate = Delegate().Lock().As<IEndlessOfferPopupDelegate>();
  if (delegate && _model && _model->CanOpenChest()) {
    // The chest opens where the bar shows it, while the popup fades away; it comes back with the bar ticked.
    co_await delegate->OpenRemoteChest();
    if (!_model->IsClaimedAll()) {
      Refresh();
      _fade.Kill();
      co_await Tweens::Fade(GetNode(), 1, FadeSeconds);
    }
  }
  // A chain claimed to its end stays blocked until the controller closes the popup.
  if (_model && _model->IsClaimedAll()) co_return;
  SetBlocked(false);
}

Task<> Endless1Popup::MoveUp() {
  // The extra cell carries the item that comes into the bottom slot.
  if (_model && _model->items.size() > 2 && std::cmp_greater(_cells.Count(), ExtraCell)) {
    _cells[ExtraCell].SetData(_model->items[2], /*isNext=*/false, FreeText());
  }
  for (std::size_t slot = 0; std::cmp_less(slot, _cells.Count()) && slot < std::size(SlotTriggers); ++slot) {
    _cells[slot].PlayMove(SlotTriggers[slot]);
  }
  co_await Delay(MoveSeconds);
  for (const Ref<Endless1Cell>& cell : _cells) cell->Rest();
}

Shop::ChestAnimationData Endless1Popup::GetChestAnimationData(int chestIndex, Shop::RewardList chestRewards) {
  const bool isShown = chestIndex >= 0 && chestIndex < _points.Count();
  const bool isKnown = _model && chestIndex >= 0 && std::cmp_less(chestIndex, _model->checkpoints.size());
  return {.type = Shop::ChestType::Remote,
          .rewards = std::move(chestRewards),
          .spawnPos = isShown ? _points[chestIndex].ChestPosition() : GetNode().WorldPosition(),
          .initialScale = ChestInitialScale,
          .rewardVerticalOffset = 0,
          .showOverlay = true,
          .onStart =
              [view = Weak(this), chestIndex] {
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

void Endless1Popup::ToggleChestTooltip(std::size_t chestIndex, Vec2 position) {
  // A second tap on a chest closes what the first opened.
  if (_rewardsTooltip->IsVisible()) {
    _rewardsTooltip->Dismiss(0, /*playSound=*/true).RunSilent();
    return;
  }
  if (!_model || chestIndex >= _model->checkpoints.size()) return;
  _rewardsTooltip->GetNode().SetWorldPosition(position);
  _rewardsTooltip->SetRewards(_model->checkpoints[chestIndex].rewards);
  _rewardsTooltip->SetTouchUpDismiss(false);
  _rewardsTooltip->Show({.playSound = true, .delay = 0, .shouldNotify = true, .autoDismiss = true});
}

void Endless1Popup::OnChestAnimationStart(int chestIndex) {
  if (chestIndex >= 0 && chestIndex < _points.Count()) _points[chestIndex].DisableChestImage();
  _fade.Kill();
  _fade = Tweens::Fade(GetNode(), 0, FadeSeconds);
}

void Endless1Popup::PurchaseFail() { SetBlocked(false); }

void Endless1Popup::SetBlocked(bool isBlocked) {
  _interactionBlocker->SetActive(isBlocked);
  SetLoadingVisibility(isBlocked);
}

}  // namespace Kelvo::Lumora::Offers
