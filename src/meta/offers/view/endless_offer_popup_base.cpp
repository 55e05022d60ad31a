/*
 * Runs the claim of an endless offer's first item and prepares the openings that follow it. Each
 * cell holds the item given by SetData and raises it when its claim button is tapped; the popup
 * checks that item against the front of the model's chain before it purchases it. A blocker node
 * serves as the shared lock: it is up while the popup is being shown and from an accepted tap
 * onwards, and taps are dropped while it is active. Card packs start from the place the cell
 * reports, and the delegate plays them.
 */
#include "meta/offers/view/endless_offer_popup_base.h"

#include "app/shop/model/pm_purchase_model.h"
#include "engine/text/terms.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/time/countdown_timer.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/assets/remote_assets.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Offers {
namespace {

const ViewRegistration<EndlessOfferArt> Registration;

}  // namespace

void EndlessOfferArt::Configure(const Attributes& attributes) { _art = attributes.GetText("art"); }

void EndlessOfferArt::Apply(const SpriteAtlas& atlas) {
  if (Sprite sprite = atlas.Find(_art)) GetNode().Get<Image>().SetSprite(std::move(sprite));
}

void EndlessCellBase::OnAwake() {
  // The handler reads the item at the time of the tap, so one subscription serves every later
  // SetData.
  _claimButton->Clicked.Subscribe(this, [this] {
    if (_item) ClaimClicked.Raise(_item);
  });
}

void EndlessCellBase::SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext,
                              const std::string& /*freeText*/) {
  _item = std::move(item);
  GetNode().SetActive(_item != nullptr);
  // Cells are refilled, so views of the previous item must go first. ShowRewards turns the needed
  // ones on again and has to run after this.
  for (const Ref<Shop::GenericRewardView>& view : _rewardViews) view->GetNode().SetActive(false);
  if (!_item) return;
  _claimButton->GetNode().SetActive(isNext);
}

void EndlessCellBase::ShowRewards() {
  if (!_item) return;
  // Stops at the shorter of the two: with 3 views and 5 rewards, the first 3 are shown.
  for (std::size_t index = 0; std::cmp_less(index, _rewardViews.Count()) && index < _item->rewards.size(); ++index) {
    _rewardViews[index].GetNode().SetActive(true);
    _rewardViews[index].Configure(_item->rewards[index].rawReward, /*showText=*/true, /*showFormat=*/true);
  }
}

bool EndlessCellBase::CanAnimateCardPack(const Shop::RewardBaseModel& reward) const {
  return reward.type == Shop::PMPurchaseItemType::Card;
}

Shop::GenericRewardView* EndlessCellBase::CardRewardView() const {
  if (!_item) return nullptr;
  for (std::size_t index = 0; index < _item->rewards.size() && std::cmp_less(index, _rewardViews.Count()); ++index) {
    if (!CanAnimateCardPack(_item->rewards[index].rawReward)) continue;
    Shop::GenericRewardView& view = _rewardViews[index];
    // The first reward that qualifies decides alone: if its view is hidden the result is null,
    // even when a later pack's view is visible.
    return view.GetNode().IsActiveSelf() ? &view : nullptr;
  }
  return nullptr;
}

std::optional<Cards::CardPackAnimationData> EndlessCellBase::TryGetCardPackAnimationData(
    std::function<void()> onStart, std::function<void()> onClaim) const {
  const Shop::GenericRewardView* view = CardRewardView();
  if (!view) return std::nullopt;
  const Node& icon = view->GetNode();
  // The pack starts as large as the cell shows it; the screen's centre is the world's origin.
  return Cards::CardPackAnimationData{.startScreenPos = icon.WorldPosition(),
                                      .startScale = icon.WorldScale().x,
                                      .onStart = std::move(onStart),
                                      .onClaim = std::move(onClaim)};
}

Task<> EndlessOfferPopupBase::Show() {
  // Raised before the first wait, so that a tap during the atlas load is refused.
  EnableInteractionBlocker();
  // The atlas is found by the offer's art key, since every art key's has sprites of the same names.
  if (const EndlessOfferModel* model = Model(); model && model->offerAssetConfig) {
    SetSprites(co_await Services::LoadSpriteAtlas(*this, model->offerAssetConfig->Key()));
  }
  co_await BaseSpecialOfferPopup::Show();
  DisableInteractionBlocker();
}

void EndlessOfferPopupBase::SetSprites(const SpriteAtlas& atlas) {
  if (!atlas) return;
  for (const Ref<EndlessOfferArt>& art : GetNode().FindAll<EndlessOfferArt>(/*includeInactive=*/true))
    art->Apply(atlas);
}

void EndlessOfferPopupBase::OnPurchaseButtonClicked(std::shared_ptr<Shop::PMPurchaseItem> item) {
  const EndlessOfferModel* model = Model();
  // Items are compared by pointer, so an equal copy of the front item is refused too.
  if (_interactionBlocker->IsActiveSelf() || !TakesInput() || !model || model->items.empty() ||
      item != model->items.front())
    return;
  // Locks before the purchase starts, so a second tap cannot buy twice. Nothing here unlocks it
  // again; that is left to the handling of the outcome.
  EnableInteractionBlocker();
  OnClaimStarted();
  Purchase(std::move(item));
}

std::string EndlessOfferPopupBase::FreeText() const { return _terms->Find(FreeTextKey).value_or(FreeFallback); }

std::vector<std::shared_ptr<Shop::CardPackRewardModel>> EndlessOfferPopupBase::GetCardPacks(
    const Shop::RewardList& rewards) {
  std::vector<std::shared_ptr<Shop::CardPackRewardModel>> packs;
  for (const Shop::RewardBaseModel& reward : rewards) {
    // A card reward that carries no pack is skipped; the others keep their order.
    if (reward.type == Shop::PMPurchaseItemType::Card && reward.cardPack) packs.push_back(reward.cardPack);
  }
  return packs;
}

Task<bool> EndlessOfferPopupBase::AnimateCardPack(Ref<EndlessCellBase> cell, Shop::RewardList rewards,
                                                  std::function<void()> onStart, std::function<void()> onClaim) {
  const auto delegate = EndlessDelegate();
  std::optional<Cards::CardPackAnimationData> data;
  if (cell) data = cell->TryGetCardPackAnimationData(std::move(onStart), std::move(onClaim));
  // On either false result nothing has been played and neither callback has been called, so the
  // caller cannot count on them.
  if (!delegate || !data) co_return false;
  // The cell gives only the starting place and the callbacks; the packs come from the claim's
  // rewards.
  data->packs = GetCardPacks(rewards);
  if (data->packs.empty()) co_return false;
  co_await delegate->OpenPack(std::move(*data));
  co_return true;
}

Task<> EndlessOfferPopupBase::PlayChestAnimation(Shop::ChestAnimationData data) {
  // Without a delegate the task ends at once, with no opening played.
  if (const auto delegate = EndlessDelegate()) co_await delegate->PlayChestAnimation(std::move(data));
}

}  // namespace Kelvo::Lumora::Offers
