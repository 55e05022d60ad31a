#include "meta/offers/view/endless1_popup.h"

#include "app/shop/model/pm_purchase_model.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/time/countdown_timer.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<Endless1Cell, Endless1Popup> Registration;

constexpr float BarWidth = 700;

// The chest that the count goes toward, with the target before it; none past the last.
struct BarStretch {
  int from = 0;
  int to = 0;
};

std::optional<BarStretch> NextStretch(const Endless1Model& model) {
  BarStretch stretch;
  for (const EndlessOfferCheckPoint& point : model.checkpoints) {
    if (point.targetScore > model.currentCount) {
      stretch.to = point.targetScore;
      return stretch;
    }
    stretch.from = point.targetScore;
  }
  return std::nullopt;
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

void Endless1Popup::OnAwake() {
  BaseSpecialOfferPopup::OnAwake();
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
  const std::string freeText = _terms->Find(FreeTextKey).value_or(FreeFallback);
  for (std::size_t index = 0; std::cmp_less(index, _cells.Count()); ++index) {
    std::shared_ptr<Shop::PMPurchaseItem> item;
    if (_model && index < _model->items.size()) item = _model->items[index];
    _cells[index].SetData(std::move(item), index == 0, freeText);
  }
  const std::optional<BarStretch> stretch = _model ? NextStretch(*_model) : std::nullopt;
  _bar->SetActive(stretch.has_value());
  if (!stretch) return;
  const int span = std::max(1, stretch->to - stretch->from);
  const float fraction = static_cast<float>(_model->currentCount - stretch->from) / static_cast<float>(span);
  _barFill->SetWidth(BarWidth * std::clamp(fraction, 0.f, 1.f));
  _barText->SetText(fmt::format("{0}/{1}", _model->currentCount, stretch->to));
  _chestText->SetText(fmt::format("{0}", stretch->to));
}

void Endless1Popup::Claim(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (_interactionBlocker->IsActiveSelf() || !TakesInput() || !_model || _model->items.empty() ||
      item != _model->items.front())
    return;
  SetBlocked(true);
  Purchase(std::move(item));
}

Task<> Endless1Popup::PurchaseSuccess(Shop::RewardList) {
  // The claimed cell leaves the column, and the next one moves up into its place.
  if (_cells.Count() > 0) _cells[0].GetNode().SetActive(false);
  co_await Delay(CellStepSeconds);
  Refresh();
  const auto delegate = Delegate().Lock().As<IEndlessOfferPopupDelegate>();
  if (delegate && _model && _model->CanOpenChest()) co_await delegate->OpenRemoteChest();
  SetBlocked(false);
}

void Endless1Popup::PurchaseFail() { SetBlocked(false); }

void Endless1Popup::SetBlocked(bool isBlocked) {
  _interactionBlocker->SetActive(isBlocked);
  SetLoadingVisibility(isBlocked);
}

}  // namespace Kelvo::Lumora::Offers
