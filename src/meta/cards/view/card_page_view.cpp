/*
 * Draws one page of a card book: the page fills its fixed slots, title and rewards from the book,
 * and each slot shows its card as owned or missing. A tap on a card travels up to the page, which
 * opens the close-up. Each CardView keeps the card it was last given, so it can be redrawn after
 * the close-up or renamed in another language without new data.
 */
#include "meta/cards/view/card_page_view.h"

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/cards/model/card_book_model.h"
#include "meta/cards/view/card_focus_animation.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Cards {
namespace {

const Color OwnedNameColor(0, 0, 0, 1);
const Color MissingColor(0.654902f, 0.43137255f, 0.20784314f, 1);
const Color EmptyStarColor(0.35f, 0.3f, 0.3f, 0.45f);

}  // namespace

const ViewRegistration<CardPageView, CardView, CardPageRewardView> Registration;

void CardView::OnAwake() {
  _terms->LanguageChanged.Subscribe(this, &CardView::ShowName);
  if (_button) _button->Clicked.Subscribe(this, [this] { Clicked.Raise(); });
}

void CardView::SetData(const CardModel& card) {
  _card = card;
  Draw(card);
  ShowNew(!card.IsEmpty() && card.isNew, NewRibbonDelay);
}

void CardView::ShowAfterFocus() {
  Draw(_card);
  ShowNew(!_card.IsEmpty() && _card.isNew, 0);
  // On a new card the amount waits, so that the ribbon, shown at once here, comes first.
  if (_card.Extra() >= 1) PopAmount(_card.isNew ? AmountPopDelay : 0);
}

void CardView::ShowNew(bool isNew, float delay) {
  // Otherwise a ribbon still pending for the previous card could appear on this one.
  _newDelay.Kill();
  _new->SetActive(false);
  if (!isNew) return;
  if (delay <= 0) {
    _new->SetActive(true);
  } else {
    _newDelay = Tweens::DelayedCall(this, delay, [this] { _new->SetActive(true); });
  }
}

void CardView::PopAmount(float delay) {
  _amountScale.Kill();
  _amountFade.Kill();
  // Set at once rather than by the tweens, so the amount stays unseen during the delay.
  _amount->SetScale(AmountPopFromScale);
  _amount->SetAlpha(0);
  _amountScale = Tweens::Scale(_amount, 1, AmountPopSeconds).SetEase(Ease::OutBack).SetDelay(delay);
  _amountFade = Tweens::Fade(_amount, 1, AmountFadeSeconds).SetDelay(delay);
}

void CardView::ShowEmpty() {
  // Only the copy loses its amount. _card keeps the real one, and ShowAfterFocus draws the card as
  // it was.
  CardModel empty = _card;
  empty.amount = 0;
  Draw(empty);
  ShowNew(false, 0);
}

void CardView::ShowName() { _name->SetText(CardCollectionUtils::GetName(*_terms, _card.id)); }

void CardView::Draw(const CardModel& card) {
  const bool isOwned = !card.IsEmpty();
  _frame->SetSprite(isOwned ? "card_frame" : "card_frame_empty");
  _picture->SetActive(isOwned);
  if (isOwned) {
    _content.Show(*_contentProvider, card, CardSizeVariant::Default, *_picture);
  } else {
    _content.Release(*_contentProvider);
  }
  ShowName();
  _name->SetColor(isOwned ? OwnedNameColor : MissingColor);
  for (int star = 0; star < _stars.Count(); ++star) {
    _stars[star].SetActive(star < card.Star());
    _stars[star].SetColor(isOwned ? Color(1, 1, 1, 1) : EmptyStarColor);
  }
  // Completing the tweens, not just stopping them, keeps an interrupted pop from leaving the
  // amount small or half faded.
  _amountScale.Kill(/*complete=*/true);
  _amountFade.Kill(/*complete=*/true);
  _amount->SetActive(card.Extra() >= 1);
  if (card.Extra() >= 1) _amountText->SetText(fmt::format("+{0}", card.Extra()));
}

void CardPageView::OnAwake() {
  _terms->LanguageChanged.Subscribe(this, &CardPageView::ShowTitle);
  _back->Clicked.Subscribe(this, [this] { BackClicked.Raise(); });
  // The capture binds to the view itself, not to the loop variable, which is gone by the time of a
  // click.
  for (const auto& card : _cards) card->Clicked.Subscribe(this, [this, &card = *card] { OnCardClicked(card); });
}

void CardPageView::SetButtonsInteractable(bool isInteractable) {
  _back->SetInteractable(isInteractable);
  for (const auto& card : _cards) card->SetTappable(isInteractable);
}

void CardPageView::OnCardClicked(CardView& card) {
  // A tap while a close-up is open is dropped.
  if (_focus->IsShowing()) return;
  // Its art is not on the device: the close-up opens all the same.
  if (card.IsOffline() && _notifications) _notifications->ShowCardAssetLoading();
  _focus->Show(card.Card(), Ref(&card)).RunSilent();
}

std::vector<Ref<Node>> CardPageView::TurnedOnAsItShows() const {
  std::vector<Ref<Node>> ribbons;
  for (const auto& card : _cards) {
    // Goes by the card's data, because the ribbon itself may still be waiting for its delay.
    // Unused slots keep their old card, so the active check has to rule them out.
    if (card->GetNode().IsActiveSelf() && !card->Card().IsEmpty() && card->Card().isNew) {
      ribbons.emplace_back(&card->NewRibbon());
    }
  }
  return ribbons;
}

void CardPageView::ShowTitle() { _title->SetText(CardCollectionUtils::BookName(*_terms, _bookId)); }

void CardPageView::SetData(const CardBookModel& book) {
  _bookId = book.id;
  ShowTitle();
  _focus->CacheSkeletonAnimation(book.id);
  for (int slot = 0; slot < _cards.Count(); ++slot) {
    // Slots beyond the book's cards are hidden, and cards beyond the slots are not shown.
    const bool hasCard = slot < static_cast<int>(book.cards.size());
    _cards[slot].SetActive(hasCard);
    if (hasCard) _cards[slot].SetData(book.cards[slot]);
  }
  // A book without rewards is shown as still loading them.
  if (book.rewards.empty()) {
    _reward->ShowLoading();
  } else {
    _reward->Init(book);
  }
}

void CardPageRewardView::Init(const CardBookModel& book) {
  const bool isCollected = book.IsCompleted();
  _collected->SetActive(isCollected);
  for (int index = 0; index < _items.Count(); ++index) {
    // A completed book shows the collected mark in place of its rewards.
    const bool isShown = !isCollected && index < static_cast<int>(book.rewards.size());
    _items[index].SetActive(isShown);
    if (isShown) _items[index].Configure(book.rewards[index], /*showText=*/true, /*showFormat=*/true);
  }
}

void CardPageRewardView::ShowLoading() {
  _collected->SetActive(false);
  for (const auto& item : _items) item->SetActive(false);
}

}  // namespace Kelvo::Lumora::Cards
