#pragma once

#include <memory>

#include "kit/rewards/card_model.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/cards/view/card_collection_view.h"
#include "meta/cards/view/card_content_provider.h"

namespace Kelvo::Lumora::Ui {
class InGameNotificationController;
}

namespace Kelvo::Lumora::Cards {

struct CardBookModel;
class CardFocusAnimation;

// One card on a book's page or in the close-up: its picture, name and stars when owned, with a ribbon while new and
// the count of its duplicates; an empty frame with its name in brown while missing. On the page it takes taps.
class CardView final : public Component {
 public:
  void SetData(const CardModel& card);
  const CardModel& Card() const { return _card; }
  // A card held whose art this build lacks.
  bool IsOffline() const { return _content.IsOffline(); }
  // The card's place shows empty while the close-up holds it, and the card again after.
  void ShowEmpty();
  void Refresh() { SetData(_card); }
  void SetTappable(bool isTappable) {
    if (_button) _button->SetInteractable(isTappable);
  }

  Event<> Clicked;

 private:
  void OnAwake() override;
  void Draw(const CardModel& card);

  Inject<ICardContentProvider> _contentProvider{this};
  Child<Button> _button{this, "", Presence::Optional};
  Child<Image> _frame{this, "Frame"};
  Child<Node> _picture{this, "Picture"};
  Child<Text> _name{this, "Name"};
  Children<Image> _stars{this, "Stars"};
  Child<Node> _amount{this, "Amount"};
  Child<Text> _amountText{this, "Amount/Count"};
  Child<Node> _new{this, "New"};
  CardModel _card;
  CardContentSlot _content;
};

// A book's page: its name, its reward and its nine cards.
// What a book pays once it is complete: its first rewards in a row, or the mark that it has paid them.
class CardPageRewardView final : public Component {
 public:
  void Init(const CardBookModel& book);
  void ShowLoading();

 private:
  Children<Shop::GenericRewardView> _items{this, "Items"};
  Child<Node> _collected{this, "Collected"};
};

class CardPageView final : public CardCollectionPanel {
 public:
  void SetData(const CardBookModel& book);

  Event<> BackClicked;

 private:
  void OnAwake() override;
  // The cards too: one tapped while the page fades out would open over the next panel.
  void SetButtonsInteractable(bool isInteractable) override;
  void OnCardClicked(CardView& card);

  Child<Text> _title{this, "Title"};
  Child<Button> _back{this, "Back"};
  Children<CardView> _cards{this, "Cards"};
  Child<CardPageRewardView> _reward{this, "Reward"};
  Child<CardFocusAnimation> _focus{this, "Focus"};
  // The main scene's.
  Lazy<Ui::InGameNotificationController> _notifications{this};
};

}  // namespace Kelvo::Lumora::Cards
