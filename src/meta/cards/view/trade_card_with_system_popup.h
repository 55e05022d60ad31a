#pragma once

#include <vector>

#include "engine/graphics/picture_gate.h"
#include "engine/text/terms.h"
#include "engine/widgets/recycling_list.h"
#include "kit/rewards/card_model.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Ui {
class SimpleTextTooltip;
}

namespace Kelvo::Lumora::Cards {

class CardView;

// What the grid asks about one card of the choice.
struct CardSelectionStatus {
  // The copies of this card in the choice.
  int selectedCount = 0;
  // The stars of the whole choice.
  int totalSelectedCount = 0;
  // The choice is the server's, which the player does not change.
  bool isAutoSelectionEnabled = false;
};

// Whoever keeps the choice of a trade.
class IStampGridItemViewDelegate {
 public:
  virtual ~IStampGridItemViewDelegate() = default;

  // One more (+1) or one less (-1) of the card's duplicates; true when the choice took it.
  virtual bool CanChangeStampCountValue(const CardModel& card, int count) = 0;
  virtual CardSelectionStatus GetSelectedCountForCard(int id) const = 0;
};

class ITradeCardWithSystemPopupDelegate : public IStampGridItemViewDelegate {
 public:
  virtual void OnExitButtonClicked() = 0;
  virtual void OnTradeButtonClicked() = 0;
  virtual void OnAutoSelectChanged(bool value) = 0;
};

// The chosen copies of a card, with the buttons that add and take away one.
class AddRemoveBar final : public Component {
 public:
  void SetData(int current, bool isAutoSelect);
  void UpdateButtonColors(bool canRemove, bool canAdd);

  // +1 or -1.
  Event<int> OnAction;

 private:
  void OnAwake() override;

  Child<Button> _add{this, "Add"};
  Child<Button> _remove{this, "Remove"};
  Child<Text> _countText{this, "Count"};
};

// The copies of a card that are not chosen yet.
class ExtraBadge final : public Component {
 public:
  void SetData(int selectedExtra, int userExtra);

 private:
  Child<Text> _countText{this, "Count"};
};

// One card of the trade's grid.
class StampGridItemView final : public Component {
 public:
  void SetData(const CardModel& card, int maxTradeLimit, Weak<IStampGridItemViewDelegate> delegate);
  void UpdateViews();

 private:
  void OnAwake() override;

  Child<CardView> _cardView{this, "Card"};
  Child<Node> _cardAmount{this, "Card/Amount"};
  Child<AddRemoveBar> _addRemoveBar{this, "Bar"};
  Child<ExtraBadge> _extraBadge{this, "Badge"};
  CardModel _card;
  int _maxTradeLimit = 0;
  Weak<IStampGridItemViewDelegate> _delegate;
};

// The popup of a trade for a gift box: the cards with duplicates, the stars chosen against the box's target, the
// switch between the server's choice and the player's own, and the trade button.
class TradeCardWithSystemPopup final : public Ui::Popup, public IListAdapter {
 public:
  // The grid shows once its cards' pictures can be drawn without holding a frame up.
  void InitAndSetData(std::vector<CardModel> cards, int maxTradeLimit,
                      Weak<ITradeCardWithSystemPopupDelegate> delegate);
  void UpdateSelectedCardCount(int count, int maxCount);
  // Off while a trade is under way, so that a second tap sends nothing.
  void SetTradeInteractable(bool isInteractable);
  // Every visible cell, as after the choice has changed as a whole.
  void ReloadData() { _grid->RebindVisible(); }

 private:
  void Configure(const Attributes& attributes) override;
  void OnAwake() override;
  void BindHolder(ListHolder& holder) override;

  Inject<Terms> _terms{this};
  Inject<PictureGate> _pictureGate{this};
  Child<RecyclingList> _grid{this, "Grid"};
  Child<Button> _tradeButton{this, "Trade"};
  Child<Button> _dismissButton{this, "Close"};
  Child<Toggle> _autoSelectToggle{this, "Auto/Toggle"};
  Child<Text> _selectedCountText{this, "Selected"};
  Child<Ui::SimpleTextTooltip> _tradeStarTooltip{this, "Selected/Tooltip"};
  Weak<ITradeCardWithSystemPopupDelegate> _delegate;
  std::vector<CardModel> _cards;
  int _maxTradeLimit = 0;
  bool _canTrade = false;
  bool _isTrading = false;
};

}  // namespace Kelvo::Lumora::Cards
