#pragma once

#include <memory>
#include <optional>

#include "engine/motion/animator.h"
#include "meta/offers/view/endless_offer_popup_base.h"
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

// Back to rest: waits for the state playing to end, and ends as "Idle" is entered.
class Endless2IdleAnimation final : public Endless2Animation {
 public:
  Endless2IdleAnimation() : Endless2Animation("Idle", Until::Entered, Start::AfterCurrent) {}
};

// The top cell's button answers the tap; ends as "ActivePurchase" is left.
class Endless2ActivePurchaseAnimation final : public Endless2Animation {
 public:
  Endless2ActivePurchaseAnimation() : Endless2Animation("ActivePurchase", Until::Left) {}
};

// The claimed cell goes and the column moves up; ends as "Purchase" is entered.
class Endless2PurchaseAnimation final : public Endless2Animation {
 public:
  Endless2PurchaseAnimation() : Endless2Animation("Purchase", Until::Entered) {}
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

// A cell's claim button, for its "Buy": the price, or the free label.
class Endless2Button final : public Component {
 public:
  using Component::Configure;
  void Configure(const Shop::PMPurchaseItem& item, const std::string& freeText);

 private:
  Child<Text> _price{this, "Label"};
};

// A cell of the column: its rewards, or a chest with a question mark that lists what it holds, and its claim button
// with the price or the free label.
class Endless2Cell final : public EndlessCellBase {
 public:
  void SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText) override;
  bool IsChest() const;
  // Where the chest's opening starts.
  Vec2 ChestPosition() const;
  void SetChestShown(bool isShown);
  // While its card pack opens, it shows none.
  void SetCardRewardShown(bool isShown);
  // With the question mark's place and the chest's contents.
  Event<Vec2, Shop::RewardList> OnQuestionMarkClicked;

 private:
  void OnAwake() override;
  // A chest cell's rewards come out of its chest.
  bool CanAnimateCardPack(const Shop::RewardBaseModel& reward) const override;

  Child<Endless2Button> _purchaseButton{this, "Buy"};
  Child<Node> _activeCellBackground{this, "ActiveBackground"};
  Child<Node> _passiveCellBackground{this, "PassiveBackground"};
  Child<Node> _chest{this, "Chest"};
  Child<Animator> _chestFigure{this, "Chest/Chest"};
  Child<HitArea> _questionMarkButton{this, "Info"};
  Child<Node> _ahead{this, "Ahead"};
  Child<Text> _aheadPrice{this, "Ahead/Label"};
  Shop::RewardList _chestRewards;
};

// The column layout in which a chest is a cell of its own. After each claim the column moves up a cell, played by the
// states of its animator: "Show", "Hide", "Idle", "Purchase" and "ActivePurchase".
class Endless2Popup final : public EndlessOfferPopupBase {
 public:
  // The cell that carries the next item into the column.
  static constexpr int ExtraCell = 6;
  static constexpr int ShownItems = 5;

  Task<> PurchaseSuccess(Shop::RewardList rewards) override;
  void PurchaseFail() override;
  void UpdateModel(std::shared_ptr<const EndlessOfferModel> model) override;

 protected:
  void OnAwake() override;
  void ConfigureOffer(const PMPopupOffer& offer) override;
  const EndlessOfferModel* Model() const override;
  void OnClaimStarted() override;

 private:
  static constexpr float ChestInitialScale = 0.42f;

  void UpdateCellData();
  // Near the end of the chain the window closes up around the cells left, and the panel with it.
  void FitToCells();
  void SetupExtraCell();
  Task<bool> PlayChestAnimation(Shop::RewardList rewards);
  // The popup hides while the packs open, and comes back after.
  Task<> PlayCardPackAnimation(Shop::RewardList rewards);
  // Out of the way of a chest or a pack opening over it, and back after.
  Task<> OnExternalRewardsClaimAnimationStart();
  Task<> OnExternalRewardsClaimAnimationEnd();
  Task<> RunPurchaseFail();
  Task<> PlayActivePurchase();
  // A second question mark closes the first's tooltip.
  Task<> ShowChestTooltip(Vec2 position, Shop::RewardList rewards);

  Children<Endless2Cell> _cells{this, "Panel/Window/Column"};
  Child<Node> _panel{this, "Panel"};
  Child<Animator> _animator{this, "Panel/Window"};
  Children<Endless2AnimationBehaviour> _behaviours{this, "Panel/Window/States"};
  Child<Ui::RewardsTooltip> _rewardsTooltip{this, "ChestTooltip"};
  Child<Endless2ShowAnimation> _stateShowAnimation{this, "Body"};
  Child<Endless2HideAnimation> _stateHideAnimation{this, "Body"};
  Endless2IdleAnimation _idleAnimation;
  Endless2ActivePurchaseAnimation _activePurchaseAnimation;
  Endless2PurchaseAnimation _purchaseAnimation;
  std::shared_ptr<const Endless2Model> _endless2Model;
  // The window's and the panel's heights as laid out, for a full column.
  std::optional<Vec2> _fullWindow;
  std::optional<Vec2> _fullPanel;
};

}  // namespace Kelvo::Lumora::Offers
