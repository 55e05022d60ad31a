/*
 * Draws the popup in which a player picks duplicate cards to pay for a trade, but keeps no choice
 * of its own. A tap on a cell's plus or minus asks the delegate, and the cell then reads the
 * counts back from it. InitAndSetData has to run before any cell is bound, because BindHolder
 * hands each cell the cards, limit and delegate stored there. The trade button obeys two flags,
 * one from the counts and one from a trade under way.
 */
#include "meta/cards/view/trade_card_with_system_popup.h"

#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/cards/view/card_page_view.h"
#include "ui/widgets/tooltips.h"

namespace Kelvo::Lumora::Cards {
namespace {

const ViewRegistration<TradeCardWithSystemPopup, StampGridItemView, AddRemoveBar, ExtraBadge> Registration;

constexpr float StampScale = 0.87f;

}  // namespace

void AddRemoveBar::OnAwake() {
  _add->Clicked.Subscribe(this, [this] { OnAction.Raise(1); });
  _remove->Clicked.Subscribe(this, [this] { OnAction.Raise(-1); });
}

void AddRemoveBar::SetData(int current, bool isAutoSelect) {
  _countText->SetText(std::to_string(current));
  // The server's choice is shown as it is.
  _add->SetActive(!isAutoSelect);
  _remove->SetActive(!isAutoSelect);
  SetActive(true);
}

void AddRemoveBar::UpdateButtonColors(bool canRemove, bool canAdd) {
  _remove->SetInteractable(canRemove);
  _add->SetInteractable(canAdd);
}

void ExtraBadge::SetData(int selectedExtra, int userExtra) {
  // With 3 duplicates, 3 chosen hides the badge, while 1 chosen shows "+2".
  if (selectedExtra == userExtra) {
    SetActive(false);
    return;
  }
  const int left = userExtra - selectedExtra;
  if (left < 0) return;
  SetActive(true);
  _countText->SetText(fmt::format("+{0}", left));
}

void StampGridItemView::OnAwake() {
  _addRemoveBar->OnAction.Subscribe(this, [this](int addition) {
    const auto delegate = _delegate.Lock();
    // The delegate has the last word: a refused change leaves the cell as it was drawn.
    if (delegate && delegate->CanChangeStampCountValue(_card, addition)) UpdateViews();
  });
}

void StampGridItemView::SetData(const CardModel& card, int maxTradeLimit, Weak<IStampGridItemViewDelegate> delegate) {
  _card = card;
  _maxTradeLimit = maxTradeLimit;
  _delegate = std::move(delegate);
  _cardView->SetData(card);
  // The badge of the cell counts what is left to choose, in place of the card's own.
  _cardAmount->SetActive(false);
  _cardView->GetNode().SetScale(StampScale);
  UpdateViews();
}

void StampGridItemView::UpdateViews() {
  const auto delegate = _delegate.Lock();
  if (!delegate) return;
  const CardSelectionStatus status = delegate->GetSelectedCountForCard(_card.id);
  const int extra = _card.Extra();
  _extraBadge->SetData(status.selectedCount, extra);
  _addRemoveBar->SetData(status.selectedCount, status.isAutoSelectionEnabled);
  // Minus needs a chosen copy of this card; plus needs an unchosen duplicate and room under the
  // limit. With 2 of 3 chosen and a total of 10 against a limit of 10, minus is on and plus is
  // off.
  _addRemoveBar->UpdateButtonColors(status.selectedCount > 0 && status.totalSelectedCount > 0,
                                    status.selectedCount < extra && status.totalSelectedCount < _maxTradeLimit);
}

void TradeCardWithSystemPopup::Configure(const Attributes&) {
  _grid->SetTemplates({"StampGridCell"});
  _grid->SetAdapter(this);
}

void TradeCardWithSystemPopup::OnAwake() {
  OnTap(*_dismissButton, [this] {
    if (const auto delegate = _delegate.Lock()) delegate->OnExitButtonClicked();
  });
  OnTap(*_tradeButton, [this] {
    // A tap that still arrives while the button is off goes no further.
    if (!_tradeButton->IsInteractable()) return;
    if (const auto delegate = _delegate.Lock()) delegate->OnTradeButtonClicked();
  });
  _autoSelectToggle->SetOnSilently(true);
  _autoSelectToggle->Changed.Subscribe(this, [this](bool isOn) {
    if (const auto delegate = _delegate.Lock()) delegate->OnAutoSelectChanged(isOn);
    // Comes after the delegate has heard of the switch, since the rebound cells ask it for their
    // new status.
    ReloadData();
  });
}

void TradeCardWithSystemPopup::InitAndSetData(std::vector<CardModel> cards, int maxTradeLimit,
                                              Weak<ITradeCardWithSystemPopupDelegate> delegate) {
  _delegate = std::move(delegate);
  _cards = std::move(cards);
  _maxTradeLimit = maxTradeLimit;
  // An earlier use may have left the switch off. It goes back on silently, so the new delegate
  // gets no change that the player did not make.
  _autoSelectToggle->SetOnSilently(true);
  KelvoLogger::Info("[TradeCardWithSystemPopup] {0} cards, target {1}", _cards.size(), _maxTradeLimit);
  // The cards must be stored by now: cells look them up by index with at(), which throws when out
  // of range.
  _grid->Reset(static_cast<int>(_cards.size()));
  // The popup was readied before its cards were known: theirs lie on pages of pictures that no other screen may have
  // drawn, and uploaded in the frame that first showed them, they took it 25 ms.
  _pictureGate->ShowOnceReady(Ref(&_grid->GetNode())).RunSilent();
}

void TradeCardWithSystemPopup::BindHolder(ListHolder& holder) {
  holder.Get<StampGridItemView>().SetData(_cards.at(holder.Index()), _maxTradeLimit,
                                          Weak<IStampGridItemViewDelegate>(_delegate.Lock().Get()));
}

void TradeCardWithSystemPopup::UpdateSelectedCardCount(int count, int maxCount) {
  _selectedCountText->SetTerm("CardCollection/auto_select_percentage", count, maxCount);
  // Reaching the target is enough, so 10 of 10 can trade and 9 of 10 cannot; 0 of 0 stays off.
  _canTrade = count > 0 && count >= maxCount;
  _tradeButton->SetInteractable(_canTrade && !_isTrading);
  if (count > maxCount && count > 0) {
    // 11 stars against 10 take the singular text, 12 the plural one with 2.
    const int extra = count - maxCount;
    const char* term =
        extra == 1 ? "CardCollection/trade_one_more_star_info_text" : "CardCollection/trade_more_star_info_text";
    _tradeStarTooltip->SetText(fmt::format(fmt::runtime(_terms->Get(term)), extra));
    _tradeStarTooltip->ToggleTooltip(/*autoDismiss=*/true);
  }
}

void TradeCardWithSystemPopup::SetTradeInteractable(bool isInteractable) {
  // _canTrade is left alone, so the end of a trade turns the button on only if the choice still
  // meets the target.
  _isTrading = !isInteractable;
  _tradeButton->SetInteractable(_canTrade && !_isTrading);
}

}  // namespace Kelvo::Lumora::Cards
