#pragma once

#include <memory>
#include <optional>

#include "engine/motion/animator.h"
#include "meta/offers/view/i_endless_offer_popup.h"
#include "meta/offers/view/special_offer_popups.h"
#include "ui/views/animations.h"

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}
namespace Kelvo::Lumora::Ui {
class RewardsTooltip;
}

namespace Kelvo::Lumora::Offers {

struct Endless2Model;

// Marks one state (clip) of the popup's animator, and tells when the animator enters and leaves it.
//
// Attributes: state.
class Endless2AnimationBehaviour final : public Component {
 public:
  const std::string& State() const { return _state; }
  void Attach(Animator& animator) { _animator = Weak(&animator); }
  // End when the animator next enters, or leaves, the state.
  Task<> GetOnStateEnterAwaiter();
  Task<> GetOnStateExitAwaiter();

 private:
  void Configure(const Attributes& attributes) override;
  void OnUpdate() override;
  bool IsStill() const override { return !_entered && !_left; }
  bool IsInState() const;

  Weak<Animator> _animator;
  std::string _state;
  bool _isIn = false;
  std::optional<Completion<>> _entered;
  std::optional<Completion<>> _left;
};

// Starts a state of the popup's animator and waits for it: until it is entered, or until it is left.
class Endless2Animation {
 public:
  enum class Until { Entered, Left };
  // A state that others lead to waits for the one playing to end, rather than cutting it short.
  enum class Start { Now, AfterCurrent };

  Endless2Animation(const char* trigger, Until until, Start start = Start::Now)
      : _trigger(trigger), _until(until), _start(start) {}
  // Finds its state's behaviour among the animator's.
  void Bind(Animator& animator, const Children<Endless2AnimationBehaviour>& behaviours);
  Task<> Play();

 private:
  const char* _trigger;
  Until _until;
  Start _start;
  Weak<Animator> _animator;
  Weak<Endless2AnimationBehaviour> _behaviour;
};

// The popup's coming, for its "Body": the animator's "Show" state, over the length of its clip.
class Endless2ShowAnimation final : public Ui::ShowAnimation {
 public:
  void Bind(Animator& animator, const Children<Endless2AnimationBehaviour>& behaviours);
  // Also undoes an earlier hiding.
  Task<> Play() override;

 private:
  static constexpr float GrowFrom = 0.8f;
  static constexpr float GrowDuration = 0.3f;

  Endless2Animation _state{"Show", Endless2Animation::Until::Left};
};

// The popup's going, for its "Body": the animator's "Hide" state, while the whole popup fades out over its clip.
class Endless2HideAnimation final : public Ui::HideAnimation {
 public:
  void Bind(Animator& animator, const Children<Endless2AnimationBehaviour>& behaviours);
  Task<> Play() override;

 private:
  Endless2Animation _state{"Hide", Endless2Animation::Until::Left};
};

// A cell of the column: its rewards, or a chest with a question mark that lists what it holds, and its claim button
// with the price or the free label.
class Endless2Cell final : public Component {
 public:
  using Component::Configure;
  void SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText);
  const std::shared_ptr<Shop::PMPurchaseItem>& Item() const { return _item; }
  bool IsChest() const;
  // Where the chest's opening starts.
  Vec2 ChestPosition() const;
  void SetChestShown(bool isShown);

  Event<std::shared_ptr<Shop::PMPurchaseItem>> ClaimClicked;
  // With the question mark's place and the chest's contents.
  Event<Vec2, Shop::RewardList> OnQuestionMarkClicked;

 private:
  void OnAwake() override;

  Child<HitArea> _claimButton{this, "Buy"};
  Child<Text> _price{this, "Buy/Label"};
  Child<Node> _activeCellBackground{this, "ActiveBackground"};
  Child<Node> _passiveCellBackground{this, "PassiveBackground"};
  Children<Shop::GenericRewardView> _genericRewardViews{this, "Rewards"};
  Child<Node> _chest{this, "Chest"};
  Child<Animator> _chestFigure{this, "Chest/Chest"};
  Child<HitArea> _questionMarkButton{this, "Info"};
  std::shared_ptr<Shop::PMPurchaseItem> _item;
  Shop::RewardList _chestRewards;
};

// The column layout in which a chest is a cell of its own. After each claim the column moves up a cell, played by the
// states of its animator: "Show", "Hide", "Idle", "Purchase" and "ActivePurchase".
class Endless2Popup final : public BaseSpecialOfferPopup, public IEndlessOfferPopup {
 public:
  static constexpr char FreeTextKey[] = "Popup/free";
  static constexpr char FreeFallback[] = "FREE";
  static constexpr char ChestAnimationKey[] = "EndlessChestAnimation";
  // The cell that carries the next item into the column.
  static constexpr int ExtraCell = 6;
  static constexpr int ShownItems = 5;

  Task<> PurchaseSuccess(Shop::RewardList rewards) override;
  void PurchaseFail() override;
  void UpdateModel(std::shared_ptr<const EndlessOfferModel> model) override;

 protected:
  void OnAwake() override;
  void ConfigureOffer(const PMPopupOffer& offer) override;

 private:
  static constexpr float ChestInitialScale = 0.42f;

  void OnPurchaseButtonClicked(std::shared_ptr<Shop::PMPurchaseItem> item);
  void UpdateCellData();
  void SetupExtraCell();
  Task<bool> PlayChestAnimation(Shop::RewardList rewards);
  Task<> RunPurchaseFail();
  Task<> PlayActivePurchase();
  // A second question mark closes the first's tooltip.
  Task<> ShowChestTooltip(Vec2 position, Shop::RewardList rewards);
  void SetBlocked(bool isBlocked);
  std::string FreeText() const;

  Children<Endless2Cell> _cells{this, "Panel/Window/Column"};
  Child<Node> _interactionBlocker{this, "Blocker"};
  Child<Animator> _animator{this, "Panel/Window"};
  Children<Endless2AnimationBehaviour> _behaviours{this, "Panel/Window/States"};
  Child<Ui::RewardsTooltip> _rewardsTooltip{this, "ChestTooltip"};
  Child<Endless2ShowAnimation> _stateShowAnimation{this, "Body"};
  Child<Endless2HideAnimation> _stateHideAnimation{this, "Body"};
  Endless2Animation _idleAnimation{"Idle", Endless2Animation::Until::Entered, Endless2Animation::Start::AfterCurrent};
  Endless2Animation _activePurchaseAnimation{"ActivePurchase", Endless2Animation::Until::Left};
  Endless2Animation _purchaseAnimation{"Purchase", Endless2Animation::Until::Entered};
  std::shared_ptr<const Endless2Model> _endless2Model;
};

}  // namespace Kelvo::Lumora::Offers
