#pragma once

#include <map>

#include "engine/core.h"
#include "meta/cards/view/trade_card_with_system_popup.h"
#include "meta/cards/view/trade_corner_view.h"

namespace Kelvo::Lumora::Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Kelvo::KelvoLib::inline ActionQueue {
class IQueueController;
}

namespace Kelvo::Lumora::Cards {

class CardCollectionModel;
class CardTradeTasks;
class GiftBoxOpenAnimationController;
class CardCollectionView;
class ICardCollectionAnalytics;
class LateCardPackOpener;
class PendingTradeController;
class TradeWithSystemModel;

// Whoever the trade popup tells of a box that the server has granted.
class ITradeCardWithSystemPopupControllerDelegate {
 public:
  virtual ~ITradeCardWithSystemPopupControllerDelegate() = default;
  virtual void TradeCardWithSystemPopupOnTradeSuccess(Shop::RewardList rewards, int giftBoxId) = 0;
};

// Keeps the choice of a trade for a gift box, shows it in its popup and sends it to the server. The choice starts as
// the server's at every opening; with automatic selection off the player picks one duplicate at a time.
class TradeCardWithSystemPopupController final : public Object, public ITradeCardWithSystemPopupDelegate {
 public:
  void SetDelegate(Weak<ITradeCardWithSystemPopupControllerDelegate> delegate) { _delegate = std::move(delegate); }
  // Queues the popup in the current context; it shows the cards and target of the last start of a trade.
  Task<> ShowPopup(int selectedIndex);
  Task<> Hide();

  bool CanChangeStampCountValue(const CardModel& card, int addition) override;
  CardSelectionStatus GetSelectedCountForCard(int id) const override;
  void OnExitButtonClicked() override;
  void OnTradeButtonClicked() override;
  void OnAutoSelectChanged(bool value) override;

 private:
  Task<> Trade();
  // The box's goods have been paid, in time or after the wait gave up.
  void OnTradePaid(const Shop::RewardList& rewards, int selectedIndex, int64_t boxCost, bool isAutoSelect);
  void UpdateSelectedText();
  int TotalSelectedCount(bool isAutoSelect) const;

  Inject<KelvoLib::IQueueController> _queueController{this};
  Inject<CardTradeTasks> _tradeTasks{this};
  Inject<TradeWithSystemModel> _tradeModel{this};
  Inject<CardCollectionModel> _collectionModel{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Inject<PendingTradeController> _pendingTrades{this};
  std::map<int, int> _selectedCards;
  Weak<TradeCardWithSystemPopup> _popup;
  Weak<ITradeCardWithSystemPopupControllerDelegate> _delegate;
  int _selectedIndex = 0;
  int _totalSelectedStars = 0;
  bool _isAutoSelectEnabled = true;
  bool _isTrading = false;
};

// Leaves the trade corner for the scene's controller.
class ITradeCornerControllerDelegate {
 public:
  virtual ~ITradeCornerControllerDelegate() = default;
  virtual void TradeCornerOnExitClicked() = 0;
  virtual void TradeCornerOnBackClicked() = 0;
};

// Joins the trade corner's panel, the trade popup, the opening of a traded box and the server's answers. A box paid
// while the corner is away, by an answer that came late, opens no box; its card packs wait for their show.
class TradeCornerController final : public Object,
                                    public IInitializable,
                                    public ITradeCornerViewDelegate,
                                    public ITradeCardWithSystemPopupControllerDelegate {
 public:
  void Initialize() override;
  void SetDelegate(Weak<ITradeCornerControllerDelegate> delegate) { _delegate = std::move(delegate); }

  void TradeCornerOnBackPressed() override;
  void TradeCornerOnExitScenePressed() override;
  void TradeCornerDidOpen() override;
  Task<bool> TradeCornerOnBuyGiftBoxButtonClicked(int index) override;
  Task<std::optional<TradeCornerViewModel>> FetchTradeCorner() override;
  void TradeCardWithSystemPopupOnTradeSuccess(Shop::RewardList rewards, int giftBoxId) override;

 private:
  Task<> PlayTradeSuccess(Shop::RewardList rewards, int giftBoxId, Task<> previous);
  TradeCornerViewModel CurrentCorner() const;

  Inject<CardCollectionView> _collectionView{this};
  Inject<TradeCornerView> _tradeCornerView{this};
  Inject<CardTradeTasks> _tradeTasks{this};
  Inject<TradeWithSystemModel> _tradeWithSystemModel{this};
  Inject<GiftBoxOpenAnimationController> _giftBoxAnimationController{this};
  Inject<ICardCollectionAnalytics> _analytics{this};
  Inject<TradeCardWithSystemPopupController> _tradeCardWithSystemPopupController{this};
  Inject<LateCardPackOpener> _latePacks{this};
  Weak<ITradeCornerControllerDelegate> _delegate;
  // A late answer may pay a box while another box opens; they open one after the other.
  Task<> _lastShow;
};

}  // namespace Kelvo::Lumora::Cards
