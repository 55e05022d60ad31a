#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tween.h"
#include "meta/offers/view/endless_offer_popup_base.h"
#include "ui/views/animations.h"

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}
namespace Kelvo::Lumora::Ui {
class RewardsTooltip;
}

namespace Kelvo::Lumora::Offers {

struct Endless1Model;

// A step's rewards in one row or two: coins and infinite lives above, boosters with a card pack beside them below;
// with boosters alone, larger and in one row while three or fewer. At most one view of each kind shows.
class EndlessOfferRewardView final : public Component {
 public:
  using Component::Configure;
  // An empty list leaves the view as it was.
  void SetPurchaseRewards(const std::vector<Shop::PurchaseReward>& rewards);
  void SetRewards(const Shop::RewardList& rewards);
  // Shows nothing.
  void PrepareForReuse();
  // The claimed look, started without waiting: each picture dims and dips and springs back, and its amount fades.
  void PurchaseSuccessAnim();
  // The view of its card pack; null when it shows none.
  Shop::GenericRewardView* CardPackView() const { return _cardPackView.Lock().Get(); }

 private:
  // The size of a view at scale 1, in one row and in two, and the room it takes in its row.
  static constexpr float OneRowScale = 0.56f;
  static constexpr float TwoRowScale = 0.48f;
  static constexpr float ViewPitch = 250;
  static constexpr float RowOffset = 56;
  // Each view's amount hangs below its picture: two rows are lifted by half of that, to sit in the middle of the cell.
  static constexpr float TwoRowLift = 12;
  static constexpr float FadeSeconds = 0.25f;
  static constexpr float FadedIconAlpha = 0.5f;
  static constexpr float DipScale = 0.8f;
  static constexpr float SpringSeconds = 1;

  // Puts the rewards in a row's views, centred, at that scale; the views left over are hidden.
  void PlaceRow(const Children<Shop::GenericRewardView>& views, const Shop::RewardList& rewards, float scale, float y);

  Children<Shop::GenericRewardView> _topItems{this, "Top"};
  Children<Shop::GenericRewardView> _bottomItems{this, "Bottom"};
  Weak<Shop::GenericRewardView> _cardPackView;
};

// A cell's button, for the cell's node: the price, or "FREE", on the green button of the step that can be claimed, on
// a grey one under a lock for a step still ahead, and a loading circle in place of the price while a claim waits.
class EndlessOfferPurchaseButton final : public Component {
 public:
  static constexpr float FadeDuration = 0.2f;

  using Component::Configure;
  // Locked, with the item's price or `freeText`.
  void Configure(const Shop::PMPurchaseItem& item, const std::string& freeText);
  void SetAvailableForPurchase();
  // While a claim waits for its answer; `PurchaseFailed` brings the price back.
  void PlayActivePurchaseAnimation();
  void PurchaseFailed();
  // The claim has been granted: the loading circle goes, and the price stays away.
  void EndWaiting() { _loading->SetActive(false); }
  // Every part shown at full size, as before it is configured.
  void PrepareToReuse();
  // Its lock opens: the button fades in over the locked one.
  void PlayButtonUnlockAnimation();
  void PlayButtonBackgroundTransitionAnimation();
  // The button and its border, to `end`; ends with it.
  Task<> ScaleAnimation(float end, float duration);

 private:
  Child<Node> _purchaseButton{this, "Buy"};
  Child<Node> _disabled{this, "Locked"};
  Child<Node> _lock{this, "Lock"};
  Child<Text> _priceText{this, "Buy/Label"};
  Child<Text> _lockedPriceText{this, "Locked/Label"};
  Child<Node> _loading{this, "Waiting"};
};

// The banner over a cell, with the token that a claim sends to the bar.
class EndlessOfferCellBanner final : public Component {
 public:
  // Shows the token again.
  void PrepareToReuse() { _collectable->SetActive(true); }
  void HideCollectable() { _collectable->SetActive(false); }
  Node& CollectableTransform() const { return *_collectable; }

 private:
  Child<Node> _collectable{this, "Token"};
};

// One cell of the chain: its rewards, its button and its banner. Only the first cell can be claimed; the others show
// their price under a lock.
class Endless1Cell final : public EndlessCellBase {
 public:
  void SetData(std::shared_ptr<Shop::PMPurchaseItem> item, bool isNext, const std::string& freeText) override;
  // The claimed look: the rewards fade, the token leaves the banner, and the button gives way to a tick. The tick is
  // up when it ends.
  Task<> PlayPurchaseSuccessCellAnimation();
  // The button shrinks away, then the tick springs up.
  Task<> PlayButtonTickAnimation(float shrinkSeconds, float growSeconds);
  void PlayButtonUnlockAnimation() { _purchaseButton->PlayButtonUnlockAnimation(); }
  void PlayActivePurchaseAnimation() { _purchaseButton->PlayActivePurchaseAnimation(); }
  void PurchaseFailed() { _purchaseButton->PurchaseFailed(); }
  // The move of its slot as the column moves up a cell: "Top", "Mid", "Bottom" or "New"; ends with it.
  Task<> PlayPurchaseSuccessAnimation(std::size_t slot);
  // Back to how it rests in its own slot, without its rewards until it is bound again.
  void ResetStateAndView();
  Node& CollectableTransform() const { return _banner->CollectableTransform(); }

 protected:
  Shop::GenericRewardView* CardRewardView() const override;

 private:
  static constexpr float MoveSeconds = 1;
  static constexpr float TickShrinkSeconds = 0.15f;
  static constexpr float TickGrowSeconds = 0.15f;
  static constexpr const char* SlotTriggers[] = {"Top", "Mid", "Bottom", "New"};

  Child<EndlessOfferPurchaseButton> _purchaseButton{this};
  Child<EndlessOfferCellBanner> _banner{this, "Banner"};
  Child<Node> _checkMark{this, "Check"};
  Child<EndlessOfferRewardView> _rewards{this, "Rewards"};
  Child<Animator> _animator{this};
};

// The flight of a claimed cell's token along the popup's waypoints to the token that counts the claims, which dips as
// it lands. Attributes: flight-duration, flight-ease.
class CollectableAnim final : public Ui::AbstractAnimation {
 public:
  CollectableAnim() : AbstractAnimation("flight-", Ease::InOutSine) { _duration = DefaultDuration; }
  // Where each flight starts and ends.
  void SetEnds(Node& cellCollectable, Node& headerCollectable);
  Task<> Play() override;

 private:
  static constexpr float DefaultDuration = 0.8f;
  static constexpr float MaxScale = 2;
  static constexpr float KeyScaleDownDuration = 0.1f;
  static constexpr float KeyScaleUpDuration = 0.35f;
  static constexpr float KeyDippedScale = 0.82f;

  Child<Node> _animCollectable{this, "Token"};
  Children<Node> _points{this, "Points"};
  Child<ParticleEmitter> _particle{this, "Sparkles"};
  Weak<Node> _cellCollectable;
  Weak<Node> _headerCollectable;
};

// The popup's coming, for its "Body": the clip of the trigger "ShowThreeCell" on its animator, which is off between
// showings; the show lasts as long as that clip.
class EndlessOfferShow final : public Ui::ShowAnimation {
 public:
  static constexpr char ShowThreeCellAnimKey[] = "ShowThreeCell";

  Task<> Play() override;
  // The whole popup comes back, as after a chest.
  Task<> PlayFadeIn();

 private:
  static constexpr float FadeSeconds = 0.25f;

  void OnAwake() override;

  Child<Animator> _animator{this};
};

// The popup's going, for its "Body": its header and then each cell, a moment apart, swell a little and shrink away as
// they fade.
class EndlessOfferHide final : public Ui::HideAnimation {
 public:
  Task<> Play() override;
  // The whole popup fades away, as while a chest opens.
  Task<> PlayFadeOut();

 private:
  static constexpr float FadeSeconds = 0.25f;
  static constexpr float CellDelay = 0.03f;
  static constexpr float StepSeconds = 0.1f;
  static constexpr float SwellScale = 1.05f;
  static constexpr float ShrunkScale = 0.69f;

  Task<> GetCellAnimationAwaiter(Ref<Node> part, float delay);

  Child<Node> _header{this, "Panel/Header"};
  Children<Node> _cells{this, "Panel/Cells"};
};

// The bar's fill in three sections, one up to each checkpoint, all as wide. A new count fills them one after another
// at a steady number of steps a second. Attribute: speed.
class EndlessOfferSlider final : public Component {
 public:
  static constexpr int Sections = 3;

  // At once, without filling.
  void SetData(const std::vector<int>& targets, int count);
  // Started without waiting; it goes on from where the sections stand.
  Task<> SetValue(int count);
  float SectionValue(int section) const { return _values[section]; }

 private:
  void Configure(const Attributes& attributes) override;
  Task<> PlaySliderAnim(int section, int count);
  void ShowFill();

  Child<Node> _fill{this, "Fill"};
  // Steps a second.
  float _speed = 2;
  int _currentValue = 0;
  std::array<int, Sections + 1> _bounds{};
  std::array<float, Sections> _values{};
  Tween _tween;
  int _generation = 0;
};

// The chest of a checkpoint, for the point's node: its picture, which can be tapped while the checkpoint is ahead, or a
// tick once it is reached.
class EndlessOfferProgressBarChest final : public Component {
 public:
  void SetData(Shop::RewardList rewards, bool isClaimed);
  // The animated chest takes its place.
  void DisableImage() { _staticImage->SetActive(false); }
  Vec2 GetChestScreenPosition() const { return _staticImage->WorldPosition(); }

  // With its rewards and the top centre of its picture.
  Event<Shop::RewardList, Vec2> Clicked;

 private:
  void OnAwake() override;
  void OnChestClicked();

  Child<Node> _tick{this, "Tick"};
  Child<Node> _staticImage{this, "Chest"};
  Child<HitArea> _chestButton{this, "Chest"};
  Shop::RewardList _rewards;
};

// One checkpoint of the bar: its target count and its chest.
class EndlessOfferProgressBarPoint final : public Component {
 public:
  using Component::Configure;
  void SetData(Shop::RewardList chestRewards, int targetScore, bool isReached);
  Vec2 GetChestScreenPosition() const { return _chest->GetChestScreenPosition(); }
  void DisableChestImage() { _chest->DisableImage(); }
  EndlessOfferProgressBarChest& Chest() const { return *_chest; }

 private:
  Child<EndlessOfferProgressBarChest> _chest{this};
  Child<Text> _stepText{this, "Target"};
  // A checkpoint still ahead, or reached, which takes the look of the bar's start.
  Child<Node> _activeBackground{this, "ActiveBg"};
  Child<Node> _disabledBackground{this, "ReachedBg"};
};

// The bar of the cells claimed, for the slider's node: the count, the sections that lead up to each checkpoint, and a
// point with its chest at each.
class EndlessOfferProgressBar final : public Component {
 public:
  // Points, sections and count, at once.
  // A chest that is reached but `unpaid` stays closed.
  void SetData(const Endless1Model& model, std::optional<int> unpaid);
  // The points alone, leaving the sections as they fill.
  void SetPoints(const Endless1Model& model, std::optional<int> unpaid);
  // The count at once; the sections fill on without waiting.
  void UpdateProgressBar(int count);
  void UpdateCollectedCellCountText(int count);
  // None for a checkpoint that the bar does not show.
  std::optional<Vec2> GetChestScreenPositionAtIndex(int index) const;
  void DisableChestImageAtIndex(int index);
  Node& Collectable() const { return *_collectable; }

  // A chest still ahead was tapped: its rewards, and the top centre of its picture.
  Event<Shop::RewardList, Vec2> ChestClicked;

 private:
  void OnAwake() override;

  Child<Node> _collectable{this, "Start/Token"};
  Child<Text> _collectedCellCount{this, "Start/Count"};
  Children<EndlessOfferProgressBarPoint> _points{this, "Points"};
  Child<EndlessOfferSlider> _slider{this};
};

// The rewards of a bar's chest in a bubble over it, for the node of a "RewardsTooltip": a second tap on the chest
// closes it, as does any touch, or the time it stays.
class EndlessOfferRewardTooltip final : public Component {
 public:
  static constexpr float ShownSeconds = 3;

  void Configure(const Shop::RewardList& rewards);
  // Closes instead when it is open.
  Task<> Show(Vec2 position);
  Task<> ForceHide();
  void Hide();

 private:
  using Component::Configure;

  Child<Ui::RewardsTooltip> _tooltip{this};
  Tween _scheduledHide;
};

// The column layout of the endless offer: four cells, and a bar of the cells claimed with a chest at each of its three
// checkpoints. A claim ticks the cell off, sends its token to the bar, moves the column up a cell, opens a chest that
// the count has reached and unlocks the new top cell; the popup takes no input meanwhile.
class Endless1Popup final : public EndlessOfferPopupBase, public IEndless1Popup {
 public:
  // The cell parked below the column, which carries the next item in as the column moves up.
  static constexpr std::size_t ExtraCell = 3;

  Task<> PurchaseSuccess(Shop::RewardList rewards) override;
  void PurchaseFail() override;
  void UpdateModel(std::shared_ptr<const EndlessOfferModel> model) override;
  Shop::ChestAnimationData GetChestAnimationData(int chestIndex, Shop::RewardList chestRewards) override;
  void SetDelegate(Weak<ISpecialOfferPopupDelegate> delegate) override;

 protected:
  void OnAwake() override;
  void ConfigureOffer(const PMPopupOffer& offer) override;
  const EndlessOfferModel* Model() const override;
  void OnClaimStarted() override;

 private:
  static constexpr float LockOpenSeconds = 1.7f;
  static constexpr float ChestInitialScale = 0.3725f;
  static constexpr char LockAnimationOpenBool[] = "Open";

  // Points and count from the model, or its points alone; a chest whose claim failed stays closed.
  void RefreshBar(bool pointsOnly = false);

  // The packs among the rewards of a cell that shows one open from where it shows it.
  Task<> PlayCardPackAnimation(Shop::RewardList rewards);
  Task<> PlayCellClaimedAnimationSequence();
  void SetupExtraCell();
  Task<> PlayCellTranslateAnimation();
  Task<> PlayRemoteChestAnimation();
  Task<> PlayCellUnlockedAnimationSequence();
  Task<> PlayLockAnimation();
  void ResetCellStatesAndViews();
  void OnChestAnimationStart(int chestIndex);
  void UpdateCellData();

  Children<Endless1Cell> _cells{this, "Cells"};
  Child<EndlessOfferProgressBar> _progressBar{this, "Bar"};
  Child<CollectableAnim> _collectableAnimation{this, "Flight"};
  Child<Animator> _lockAnimator{this, "LockOverlay"};
  Child<EndlessOfferShow> _showAnimation{this, "Body"};
  Child<EndlessOfferHide> _hideAnimation{this, "Body"};
  Child<EndlessOfferRewardTooltip> _rewardsTooltip{this, "ChestTooltip"};
  std::shared_ptr<const Endless1Model> _model;
};

}  // namespace Kelvo::Lumora::Offers
