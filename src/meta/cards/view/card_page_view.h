#pragma once

#include <memory>

#include "engine/motion/tween.h"
#include "kit/rewards/card_model.h"
#include "kit/rewards/generic_reward_view.h"
#include "meta/cards/view/card_collection_view.h"
#include "meta/cards/view/card_content_provider.h"

namespace Kelvo::Engine {
class Terms;
}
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
  static constexpr float NewRibbonDelay = 0.25f;
  static constexpr float AmountPopDelay = 0.25f;
  static constexpr float AmountPopFromScale = 0.7f;
  static constexpr float AmountPopSeconds = 0.15f;
  static constexpr float AmountFadeSeconds = 0.075f;

  // The ribbon of a new card follows its picture by a moment.
  void SetData(const CardModel& card);
  const CardModel& Card() const { return _card; }
  // A card held whose art this build lacks.
  bool IsOffline() const { return _content.IsOffline(); }
  // The card's place shows empty while the close-up holds it, and the card again after.
  void ShowEmpty();
  // Back from the close-up: the ribbon at once, and the duplicates' count pops in, a moment later on a new card.
  void ShowAfterFocus();
  void SetTappable(bool isTappable) {
    if (_button) _button->SetInteractable(isTappable);
  }
  // The ribbon of a new card, which comes a moment after the page.
  Node& NewRibbon() const { return *_new; }

  Event<> Clicked;

 private:
  void OnAwake() override;
  void Draw(const CardModel& card);
  // Again whenever the language changes.
  void ShowName();
  void ShowNew(bool isNew, float delay);
  void PopAmount(float delay);

  Inject<ICardContentProvider> _contentProvider{this};
  Inject<Terms> _terms{this};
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
  Tween _newDelay;
  Tween _amountScale;
  Tween _amountFade;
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
  // The new cards' ribbons.
  std::vector<Ref<Node>> TurnedOnAsItShows() const override;

  Event<> BackClicked;

 private:
  void OnAwake() override;
  // The cards too: one tapped while the page fades out would open over the next panel.
  void SetButtonsInteractable(bool isInteractable) override;
  void OnCardClicked(CardView& card);
  void ShowTitle();

  Inject<Terms> _terms{this};
  Child<Text> _title{this, "Title"};
  Child<Button> _back{this, "Back"};
  Children<CardView> _cards{this, "Cards"};
  Child<CardPageRewardView> _reward{this, "Reward"};
  Child<CardFocusAnimation> _focus{this, "Focus"};
  // The main scene's.
  Lazy<Ui::InGameNotificationController> _notifications{this};
  int _bookId = 0;
};

}  // namespace Kelvo::Lumora::Cards
