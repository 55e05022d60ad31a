#pragma once

#include <array>
#include <optional>

#include "engine/motion/tween.h"
#include "engine/text/terms.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "meta/cards/view/card_collection_view.h"
#include "meta/cards/view/gift_box_skeleton.h"

namespace Kelvo::Lumora::MainScene {
class CountdownTimer;
}
namespace Kelvo::Lumora::Player {
class TimeModel;
}
namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
class SimpleTextTooltip;
class TextNotification;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Cards {

// What the trade corner shows, as the last fetch left it.
struct TradeCornerViewModel {
  std::vector<GiftBoxModel> gifts;
  int totalStarCount = 0;
};

// Where a gift box's opening starts: the place and scale of its picture in the trade corner.
struct GiftBoxAnimationData {
  Shop::RewardList rewards;
  Vec2 startPosition{};
  // The picture's width there, in pixels; the opening box starts as wide.
  float startWidth = 0;
  float targetScale = 1;
  bool moveGiftBoxToOpenPosition = true;
};

// What the trade corner asks of its controller.
class ITradeCornerViewDelegate {
 public:
  virtual ~ITradeCornerViewDelegate() = default;

  virtual void TradeCornerOnBackPressed() = 0;
  virtual void TradeCornerOnExitScenePressed() = 0;
  virtual void TradeCornerDidOpen() = 0;
  // Ends once the trade's popup has been asked for, whether or not the trade started; true when it did.
  virtual Task<bool> TradeCornerOnBuyGiftBoxButtonClicked(int index) = 0;
  // Nothing when the fetch fails.
  virtual Task<std::optional<TradeCornerViewModel>> FetchTradeCorner() = 0;
};

// The button under a gift box: locked until a level, its star cost while it can be bought, or the time until it can
// be bought again.
class GiftButton final : public Component {
 public:
  // None leaves only the shadow.
  void SetData(const GiftBoxModel* box);
  void SetShineAnimation(bool canShine);
  bool IsInteractable() const;
  void SetInteractable(bool isInteractable);

  Event<GiftBoxModel> OnActiveButtonClicked;
  Event<GiftBoxModel> OnLockedButtonClicked;
  Event<GiftBoxModel> TimerCompleted;

 private:
  void OnAwake() override;
  void ResetButton();
  void OnTimerCompleted();

  Inject<Player::TimeModel> _time{this};
  Child<Button> _button{this};
  Child<Node> _shadow{this, "Shadow"};
  Child<Node> _locked{this, "Locked"};
  Child<Text> _lockedText{this, "Locked/Text"};
  Child<Node> _active{this, "Active"};
  Child<Text> _activeText{this, "Active/Text"};
  Child<Node> _waiting{this, "Waiting"};
  Child<MainScene::CountdownTimer> _countdownTimer{this, "Waiting/Timer"};
  Child<Node> _shine{this, "Shine"};
  std::optional<GiftBoxModel> _giftBoxModel;
  Tween _shineLoop;
};

// A gift box's picture, in chains while it is locked.
class GiftView final : public Component {
 public:
  void SetData(const GiftBoxModel& box, int index);
  // The box shakes in its chains.
  Task<> OnLockClicked();
  // The box comes back, a little small, and wobbles to its full size.
  void PlayShowAnimation();
  Node& Box() const { return _box->GetNode(); }

 private:
  void OnAwake() override;

  Child<Button> _button{this};
  Child<Node> _chain{this, "Chains"};
  Child<Image> _box{this, "Box"};
  // Stands in for the still picture while the box moves.
  Child<GiftBoxSkeleton> _skeleton{this, "Skeleton"};
  int _index = 0;
  bool _isLocked = false;
  bool _isShaking = false;
};

// The trade corner: the stars of the player's duplicates, the three gift boxes that they buy, and the buttons for
// trading with friends, which are not there yet.
class TradeCornerView final : public CardCollectionPanel {
 public:
  static constexpr int BoxCount = 3;

  void SetDelegate(Weak<ITradeCornerViewDelegate> delegate) { _delegate = std::move(delegate); }
  // Every opening fetches the corner afresh.
  Task<> Show(float fadeInDuration) override;
  // The spinner that turns while it fetches.
  std::vector<Ref<Node>> TurnedOnAsItShows() const override;
  Task<> Dismiss(float fadeOutDuration) override;

  GiftBoxAnimationData GetGiftBoxAnimationData(int index) const;
  void HideGiftBox(int index);
  // After a trade: the box comes back, and the corner is fetched again for its new state.
  Task<> ShowGiftBoxAndReloadButtons(int index);
  // A fetch's answer that came after the corner had stopped waiting for it: drawn while the corner shows nothing.
  void ShowLateFetch(TradeCornerViewModel model);

 private:
  void OnAwake() override;
  void SetButtonsInteractable(bool isInteractable) override { _back->SetInteractable(isInteractable); }
  Task<> FetchAndUpdateView();
  void ConfigureView();
  void UpdateButtonsData();
  void UpdateGiftBoxesData();
  void SetBalanceText();
  bool CanBuyGiftBox(const GiftBoxModel& box) const;
  Task<> OnActiveGiftButtonClicked(GiftBoxModel box);
  void OnLockedGiftButtonClicked(const GiftBoxModel& box);
  void SetGiftButtonEnable(bool isEnabled);
  void ShowTextNotification(std::string_view term, Node& parent);
  void ResetTextNotification();

  Inject<Terms> _terms{this};
  Child<Button> _back{this, "Back"};
  Child<Button> _exit{this, "Exit"};
  Child<Button> _trade{this, "Friends/Trade"};
  Child<Button> _ask{this, "Friends/Ask"};
  Child<Button> _send{this, "Friends/Send"};
  Child<Button> _extraCardsInfo{this, "Balance/Info"};
  Child<Ui::SimpleTextTooltip> _tooltip{this, "Balance/Tooltip"};
  Child<Text> _balanceText{this, "Balance/Text"};
  Child<Ui::TextNotification> _textNotification{this, "Notice"};
  Child<Node> _textNotificationParentButtons{this, "Friends"};
  Child<Node> _textNotificationParentBoxes{this, "Boxes"};
  std::array<Child<GiftButton>, BoxCount> _giftButtons{Child<GiftButton>{this, "Boxes/Small/Button"},
                                                       Child<GiftButton>{this, "Boxes/Medium/Button"},
                                                       Child<GiftButton>{this, "Boxes/Large/Button"}};
  std::array<Child<GiftView>, BoxCount> _giftViews{Child<GiftView>{this, "Boxes/Small/Gift"},
                                                   Child<GiftView>{this, "Boxes/Medium/Gift"},
                                                   Child<GiftView>{this, "Boxes/Large/Gift"}};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "Loading"};
  Weak<ITradeCornerViewDelegate> _delegate;
  std::optional<TradeCornerViewModel> _model;
};

}  // namespace Kelvo::Lumora::Cards
