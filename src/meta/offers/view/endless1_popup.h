#pragma once

#include <memory>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "meta/offers/view/i_endless_offer_popup.h"
#include "meta/offers/view/special_offer_popups.h"

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}
namespace Kelvo::Lumora::Ui {
class RewardsTooltip;
}

namespace Kelvo::Lumora::Offers {

struct Endless1Model;

// One cell of the chain: its rewards and its price, or "FREE". Only the first cell can be claimed; the others show a
// lock instead of the button.
class Endless1Cell final : public Component {
 public:
  using Component::Configure;
  // Hidden without an item.
  void SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText);
  // The move of its slot as the column moves up a cell: "Top", "Mid", "Bottom" or "New"; `Rest` puts it back.
  void PlayMove(const char* trigger);
  void Rest();

  Event<std::shared_ptr<Shop::PMPurchaseItem>> ClaimClicked;

 private:
  void OnAwake() override;

  Child<HitArea> _claimButton{this, "Buy"};
  Child<Text> _priceText{this, "Buy/Label"};
  Child<Node> _lock{this, "Lock"};
  Child<Animator> _animator{this};
  Children<Shop::GenericRewardView> _rewardViews{this, "Rewards"};
  std::shared_ptr<Shop::PMPurchaseItem> _item;
};

// One checkpoint of the bar: its target count and its chest, which a tick replaces once the count has reached it. A
// tap on a chest still ahead tells what it holds.
class EndlessOfferProgressBarPoint final : public Component {
 public:
  using Component::Configure;
  void SetData(int targetScore, bool isReached);
  Vec2 ChestPosition() const { return _chest->GetNode().WorldPosition(); }
  void DisableChestImage() { _chest->GetNode().SetActive(false); }

  // With the top centre of the chest.
  Event<Vec2> ChestClicked;

 private:
  void OnAwake() override;

  Child<HitArea> _chest{this, "Chest"};
  Child<Node> _tick{this, "Tick"};
  Child<Text> _stepText{this, "Target"};
};

// The column layout of the endless offer: four cells, and a bar of the cells claimed with a chest at each of its three
// checkpoints. It blocks
// its input from a claim until the claim's outcome has been shown.
class Endless1Popup final : public BaseSpecialOfferPopup, public IEndless1Popup {
 public:
  static constexpr char FreeTextKey[] = "Popup/free";
  static constexpr char FreeFallback[] = "FREE";
  // The cell parked below the column, which carries the next item in as the column moves up.
  static constexpr std::size_t ExtraCell = 3;

  Task<> PurchaseSuccess(Shop::RewardList rewards) override;
  void PurchaseFail() override;
  void UpdateModel(std::shared_ptr<const EndlessOfferModel> model) override;
  Shop::ChestAnimationData GetChestAnimationData(int chestIndex, Shop::RewardList chestRewards) override;

 protected:
  void OnAwake() override;
  void ConfigureOffer(const PMPopupOffer& offer) override;

 private:
  static constexpr float MoveSeconds = 1;
  static constexpr float FadeSeconds = 0.25f;
  static constexpr float ChestInitialScale = 0.3725f;
  static constexpr char ChestAnimationKey[] = "EndlessChestAnimation";
  static constexpr const char* SlotTriggers[] = {"Top", "Mid", "Bottom", "New"};

  Task<> MoveUp();
  void OnChestAnimationStart(int chestIndex);
  void ToggleChestTooltip(std::size_t chestIndex, Vec2 position);
  std::string FreeText() const;

  void Claim(std::shared_ptr<Shop::PMPurchaseItem> item);
  void Refresh();
  void SetBlocked(bool isBlocked);

  Children<Endless1Cell> _cells{this, "Cells"};
  Child<Node> _interactionBlocker{this, "Blocker"};
  Child<Node> _barFill{this, "Bar/Fill"};
  Child<Text> _collectedCellCount{this, "Bar/Start/Count"};
  Children<EndlessOfferProgressBarPoint> _points{this, "Bar/Points"};
  Child<Ui::RewardsTooltip> _rewardsTooltip{this, "ChestTooltip"};
  std::shared_ptr<const Endless1Model> _model;
  Tween _fade;
};

}  // namespace Kelvo::Lumora::Offers
