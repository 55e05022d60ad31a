/*
 * Runs a gift box trade from the tap to the opened box. The corner asks the server to start the
 * trade and queues the popup, which keeps the player's choice and sends it. Paid goods, whether in
 * time or late, go through one method that reports them and tells the corner. The corner then
 * plays the box if its panel is showing, or leaves the packs to the late opener. Popups and
 * delegates are held weakly and locked at each use, because they can go away during a wait.
 */
#include "meta/cards/controller/trade_corner_controller.h"

#include <algorithm>

#include "analytics/firebase_recommended_analytics.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/cards/controller/late_card_pack_opener.h"
#include "meta/cards/controller/pending_trade_controller.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "meta/cards/network/card_collection_commands.h"
#include "meta/cards/view/gift_box_open_animation.h"

namespace Kelvo::Lumora::Cards {
namespace {

constexpr float GiftBoxAnimationDelay = 0.4f;

}  // namespace

Task<> TradeCardWithSystemPopupController::ShowPopup(int selectedIndex) {
  const auto task = Make<App::PopupTask>(Popups::PopupType::TradeCardWithSystemPopup);
  _queueController->Enqueue(App::PebblemoorQueueItemType::Popup, task);
  // Waits until the queue has produced the popup. The choice is reset after that, so each popup
  // begins with automatic selection on and nothing picked by hand.
  const Ref<TradeCardWithSystemPopup> popup = co_await task->GetPopup<TradeCardWithSystemPopup>();
  _popup = popup;
  _totalSelectedStars = 0;
  _selectedCards.clear();
  _isAutoSelectEnabled = true;
  _isTrading = false;
  // A reference, so the sort reorders the model's own list.
  std::vector<CardModel>& cards = _tradeModel->TradeAbleCards();
  std::ranges::sort(cards, [](const CardModel& a, const CardModel& b) { return a < b; });
  if (!popup) co_return;
  popup->InitAndSetData(cards, _tradeModel->MaxTradeLimit(), Weak<ITradeCardWithSystemPopupDelegate>(this));
  UpdateSelectedText();
  // Kept for the trade button, which carries no box number of its own.
  _selectedIndex = selectedIndex;
}

Task<> TradeCardWithSystemPopupController::Hide() {
  if (const auto popup = _popup.Lock()) co_await popup->Dismiss();
}

void TradeCardWithSystemPopupController::OnExitButtonClicked() {
  _selectedCards.clear();
  Hide().RunSilent();
}

void TradeCardWithSystemPopupController::OnAutoSelectChanged(bool value) {
  // The hand-made choice is left as it is, so turning automatic selection off again brings it
  // back.
  _isAutoSelectEnabled = value;
  UpdateSelectedText();
}

// Counts stars, not cards. The hand-picked total is kept up to date as cards change, while the
// automatic one is summed here: two copies of a 3-star card and one 5-star card give 2 * 3 + 5 =
// 11. A card id found in no book adds nothing.
int TradeCardWithSystemPopupController::TotalSelectedCount(bool isAutoSelect) const {
  if (!isAutoSelect) return _totalSelectedStars;
  int stars = 0;
  const CardCollectionModel& collection = *_collectionModel;
  for (const auto& [cardId, amount] : _tradeModel->AutoSelectedCards()) {
    for (const auto& book : collection.BookModels()) {
      const auto card = std::ranges::find(book->cards, cardId, &CardModel::id);
      if (card != book->cards.end()) stars += amount * card->Star();
    }
  }
  return stars;
}

void TradeCardWithSystemPopupController::UpdateSelectedText() {
  if (const auto popup = _popup.Lock()) {
    popup->UpdateSelectedCardCount(TotalSelectedCount(_isAutoSelectEnabled), _tradeModel->MaxTradeLimit());
  }
}

// A card outside the current choice counts as 0. The total is the hand-picked one in both modes,
// and the flag beside it tells the popup which mode is on.
CardSelectionStatus TradeCardWithSystemPopupController::GetSelectedCountForCard(int id) const {
  const std::map<int, int>& choice = _isAutoSelectEnabled ? _tradeModel->AutoSelectedCards() : _selectedCards;
  const auto found = choice.find(id);
  return {.selectedCount = found == choice.end() ? 0 : found->second,
          .totalSelectedCount = _totalSelectedStars,
          .isAutoSelectionEnabled = _isAutoSelectEnabled};
}

// Does more than its name says: true means that the change has been made and the text updated,
// false that nothing has changed. With a target of 10 and 9 stars chosen, a 3-star card is
// accepted and gives 12; the next addition is refused.
bool TradeCardWithSystemPopupController::CanChangeStampCountValue(const CardModel& card, int addition) {
  const int stars = card.Star() * addition;
  // The test comes before the adding, so one card may carry the total past the target.
  if (stars > 0 && _totalSelectedStars >= _tradeModel->MaxTradeLimit()) return false;
  if (stars < 0 && _totalSelectedStars == 0) return false;
  const auto held = _selectedCards.find(card.id);
  if (held != _selectedCards.end()) {
    // Stops at the card's spare copies. The test is for equality, so it counts on additions of
    // one.
    if (addition > 0 && held->second == card.Extra()) return false;
    if (addition < 0 && held->second == 0) return false;
    held->second += addition;
    // Cards at zero leave the map, so the choice sent to the server lists just the cards that are
    // given.
    if (held->second == 0) _selectedCards.erase(held);
  } else {
    if (addition < 1) return false;
    _selectedCards[card.id] = addition;
  }
  _totalSelectedStars += stars;
  UpdateSelectedText();
  return true;
}

void TradeCardWithSystemPopupController::OnTradeButtonClicked() {
  // One trade at a time: a second tap while the server answers sends nothing.
  if (std::exchange(_isTrading, true)) return;
  Trade().RunSilent();
}

Task<> TradeCardWithSystemPopupController::Trade() {
  if (const auto popup = _popup.Lock()) popup->SetTradeInteractable(false);
  // Copied along with the box and the mode, since the player can still change the selection while
  // the server answers.
  const std::map<int, int> choice = _isAutoSelectEnabled ? _tradeModel->AutoSelectedCards() : _selectedCards;
  const int selectedIndex = _selectedIndex;
  const bool isAutoSelect = _isAutoSelectEnabled;
  // Read before the request, whose reply replaces the box.
  const auto& gifts = _tradeModel->Gifts();
  const auto box = std::ranges::find(gifts, static_cast<TradeBoxType>(selectedIndex), &GiftBoxModel::type);
  const int64_t boxCost = box == gifts.end() ? -1 : box->starCost;

  // A late answer may have paid this box since the popup opened; it waits now, and the popup has nothing to trade.
  if (box == gifts.end() || box->state != TradeBoxState::Active) {
    _isTrading = false;
    co_await Hide();
    co_return;
  }
  // An answer that comes after the wait has given up pays the box all the same, and it opens then; without the
  // collection its goods are shown later.
  const auto onLate = [self = Weak(this), pending = Weak(&*_pendingTrades), selectedIndex, boxCost,
                       isAutoSelect](const Shop::RewardList& late) {
    if (const auto controller = self.Lock()) {
      controller->OnTradePaid(late, selectedIndex, boxCost, isAutoSelect);
    } else if (const auto trades = pending.Lock()) {
      trades->ShowGoodsLater(late);
    }
  };
  const std::optional<Shop::RewardList> rewards = co_await _tradeTasks->FinishTrade(choice, selectedIndex, onLate);
  // Cleared before the result is looked at, so that a failed trade can be sent again from the same
  // popup.
  _isTrading = false;
  // No answer and an empty one are treated alike: the popup stays, with its choice intact and its
  // button back on.
  if (!rewards || rewards->empty()) {
    if (const auto popup = _popup.Lock()) popup->SetTradeInteractable(true);
    co_return;
  }
  OnTradePaid(*rewards, selectedIndex, boxCost, isAutoSelect);
}

// Takes the box, cost and mode as they were when the trade was sent, because the model and the
// popup may have moved on by the time a late answer calls this.
void TradeCardWithSystemPopupController::OnTradePaid(const Shop::RewardList& rewards, int selectedIndex,
                                                     int64_t boxCost, bool isAutoSelect) {
  _analytics->LogEventGiftBoxOpen(selectedIndex, boxCost, isAutoSelect, rewards);
  _analytics->LogPossibleCardPackWin(rewards, PackWinLocation::GiftBox);
  if (const auto delegate = _delegate.Lock()) delegate->TradeCardWithSystemPopupOnTradeSuccess(rewards, selectedIndex);
  const auto coins = std::ranges::find(rewards, Shop::PMPurchaseItemType::Coin, &Shop::RewardBaseModel::type);
  if (coins != rewards.end()) _currency->EarnVirtualCurrency(Analytics::EarnLocation::GiftBox, coins->amount);
}

void TradeCornerController::Initialize() {
  _tradeCornerView->SetDelegate(Weak<ITradeCornerViewDelegate>(this));
  _tradeCardWithSystemPopupController->SetDelegate(Weak<ITradeCardWithSystemPopupControllerDelegate>(this));
  // The corner gives up on a fetch after its wait, but the answer may still come while it is open.
  _tradeWithSystemModel->CornerFetched.Subscribe(this, [this] { _tradeCornerView->ShowLateFetch(CurrentCorner()); });
}

void TradeCornerController::TradeCornerOnBackPressed() {
  if (const auto delegate = _delegate.Lock()) delegate->TradeCornerOnBackClicked();
}

void TradeCornerController::TradeCornerOnExitScenePressed() {
  if (const auto delegate = _delegate.Lock()) delegate->TradeCornerOnExitClicked();
}

void TradeCornerController::TradeCornerDidOpen() { _analytics->LogEventTradeCornerOpen(); }

// Nothing is returned when the fetch fails or gives up; an answer after that reaches the view
// through the event subscribed to in Initialize.
Task<std::optional<TradeCornerViewModel>> TradeCornerController::FetchTradeCorner() {
  if (!co_await _tradeTasks->FetchTradeCorner()) co_return std::nullopt;
  co_return CurrentCorner();
}

TradeCornerViewModel TradeCornerController::CurrentCorner() const {
  return {.gifts = _tradeWithSystemModel->Gifts(), .totalStarCount = _tradeWithSystemModel->TotalStarCount()};
}

Task<bool> TradeCornerController::TradeCornerOnBuyGiftBoxButtonClicked(int index) {
  const bool isStarted = co_await _tradeTasks->StartTrade(index);
  // The popup opens all the same, with what the last trade that did start left in the model; the server judges the
  // cards that it is sent against the box's own target.
  if (!isStarted) KelvoLogger::Warn("[TradeCornerController] The trade for box {0} did not start", index);
  // Not awaited: the popup may have to wait for its turn in the queue, and the view gets its
  // answer without that wait.
  _tradeCardWithSystemPopupController->ShowPopup(index).RunSilent();
  co_return isStarted;
}

void TradeCornerController::TradeCardWithSystemPopupOnTradeSuccess(Shop::RewardList rewards, int giftBoxId) {
  // Judged when the goods arrive, not when the trade was sent, as the player may have left the
  // panel in between.
  if (_collectionView->GetActivePanel() != StampCollectionPanelType::TradeCorner) {
    _latePacks->Open(rewards);
    return;
  }
  // The new show takes the previous one's task and then replaces it, which chains the boxes: a
  // third waits for the second, which waits for the first.
  _lastShow = PlayTradeSuccess(std::move(rewards), giftBoxId, _lastShow);
}

Task<> TradeCornerController::PlayTradeSuccess(Shop::RewardList rewards, int giftBoxId, Task<> previous) {
  try {
    co_await previous;
  } catch (const Cancelled&) {
    throw;
  } catch (const std::exception& error) {
    // A failed show is logged and passed over, or one broken box would keep the later ones from
    // opening.
    KelvoLogger::Error("[TradeCornerController] The box before did not open: {0}", error.what());
  }
  // The popup has to be gone before the box's place is read and its animation starts.
  co_await _tradeCardWithSystemPopupController->Hide();
  GiftBoxAnimationData data = _tradeCornerView->GetGiftBoxAnimationData(giftBoxId);
  data.rewards = std::move(rewards);
  co_await _giftBoxAnimationController->Show(std::move(data), giftBoxId, GiftBoxAnimationDelay,
                                             [view = Weak<TradeCornerView>(&*_tradeCornerView), giftBoxId] {
                                               // The view is held weakly, since the animation may
                                               // call this after the corner has gone.
                                               if (const auto shown = view.Lock()) shown->HideGiftBox(giftBoxId);
                                             });
  // Runs after the opening has ended, and brings back the box that the callback hid.
  co_await _tradeCornerView->ShowGiftBoxAndReloadButtons(giftBoxId);
}

}  // namespace Kelvo::Lumora::Cards
