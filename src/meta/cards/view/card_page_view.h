#pragma once

#include <memory>

#include "meta/cards/view/card_collection_view.h"

namespace Kelvo::Lumora::Cards {

struct CardBookModel;
struct CardModel;

// One card on a book's page: its picture, name and stars when owned, with a ribbon while new and the count of its
// duplicates; an empty frame with its name in brown while missing.
class CardView final : public Component {
 public:
  void SetData(const CardModel& card);

 private:
  Child<Image> _frame{this, "Frame"};
  Child<Image> _picture{this, "Picture"};
  Child<Text> _name{this, "Name"};
  Children<Image> _stars{this, "Stars"};
  Child<Node> _amount{this, "Amount"};
  Child<Text> _amountText{this, "Amount/Count"};
  Child<Node> _new{this, "New"};
};

// A book's page: its name, its reward and its nine cards.
class CardPageView final : public CardCollectionPanel {
 public:
  void SetData(const CardBookModel& book);

  Event<> BackClicked;

 private:
  void OnAwake() override;
  void SetButtonsInteractable(bool isInteractable) override { _back->SetInteractable(isInteractable); }

  Child<Text> _title{this, "Title"};
  Child<Button> _back{this, "Back"};
  Children<CardView> _cards{this, "Cards"};
  Child<Node> _reward{this, "Reward"};
  Child<Image> _rewardIcon{this, "Reward/Icon"};
  Child<Text> _rewardText{this, "Reward/Amount"};
};

}  // namespace Kelvo::Lumora::Cards
