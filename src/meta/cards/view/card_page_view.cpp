#include "meta/cards/view/card_page_view.h"

#include "engine/scene/templates.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Cards {
namespace {

const Color OwnedNameColor(0, 0, 0, 1);
const Color MissingColor(0.654902f, 0.43137255f, 0.20784314f, 1);
const Color EmptyStarColor(0.35f, 0.3f, 0.3f, 0.45f);

}  // namespace

const ViewRegistration<CardPageView, CardView> Registration;

void CardView::SetData(const CardModel& card) {
  const bool isOwned = !card.IsEmpty();
  _frame->SetSprite(isOwned ? "card_frame" : "card_frame_empty");
  _picture->SetActive(isOwned);
  if (isOwned) _picture->SetSprite(fmt::format("card_{}_{}", card.book, card.number));
  _name->SetTerm(fmt::format("CardNames/{}", card.id));
  _name->SetColor(isOwned ? OwnedNameColor : MissingColor);
  for (int star = 0; star < _stars.Count(); ++star) {
    _stars[star].SetActive(star < card.Star());
    _stars[star].SetColor(isOwned ? Color(1, 1, 1, 1) : EmptyStarColor);
  }
  _amount->SetActive(card.Extra() >= 1);
  if (card.Extra() >= 1) _amountText->SetText(fmt::format("+{0}", card.Extra()));
  _new->SetActive(isOwned && card.isNew);
}

void CardPageView::OnAwake() {
  _back->Clicked.Subscribe(this, [this] { BackClicked.Raise(); });
}

void CardPageView::SetData(const CardBookModel& book) {
  _title->SetTerm(fmt::format("CardBookNames/{}", book.id));
  for (int slot = 0; slot < _cards.Count(); ++slot) {
    const bool hasCard = slot < static_cast<int>(book.cards.size());
    _cards[slot].SetActive(hasCard);
    if (hasCard) _cards[slot].SetData(book.cards[slot]);
  }
  _reward->SetActive(!book.rewards.empty() && !book.IsCompleted());
  if (book.rewards.empty()) return;
  const auto& first = book.rewards.front();
  const bool isChest = book.rewards.size() > 1;
  _rewardIcon->SetSprite(!isChest && first.type == Shop::PMPurchaseItemType::Coin ? "coin" : "gift");
  _rewardText->SetText(isChest ? "" : std::to_string(first.amount));
}

}  // namespace Kelvo::Lumora::Cards
