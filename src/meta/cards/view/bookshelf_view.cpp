#include "meta/cards/view/bookshelf_view.h"

#include "app/shop/model/chest.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "engine/widgets/slider.h"
#include "kit/rewards/generic_reward_view.h"
#include "kit/rewards/rewards_tooltip.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Cards {
namespace {

// Any collected card shows a fifth of the bar at least.
constexpr float StartValue = 0.2f;
constexpr float UnreadScrollOffset = 0.07f;
constexpr int UnreadScrollSkip = 2;
// Half of the twelve books that the shelf shows at once.
constexpr int CellsMadeAhead = 6;
constexpr char LockShakeClip[] = "shake";
// The locked book's own, from its group's animation.
constexpr char BookStrainClip[] = "animation2";
const Color LockedTint(0.55f, 0.55f, 0.6f, 1);
// Where the level text has no term.
constexpr char LockedFallback[] = "Locked {0}";

}  // namespace

const ViewRegistration<BookshelfView, CardBookCell> Registration;

void CardBookCell::OnAwake() {
  _terms->LanguageChanged.Subscribe(this, &CardBookCell::ShowTexts);
  _button->Clicked.Subscribe(this, [this] {
    if (!_book) return;
    if (_book->IsLocked()) {
      PlayLockedFeedback().RunSilent();
      return;
    }
    Clicked.Raise();
  });
  _chest->Clicked.Subscribe(this, [this] { ChestClicked.Raise(_chest->GetNode().WorldPosition()); });
}

void CardBookCell::ShowTexts() {
  if (!_book) return;
  _name->SetText(CardCollectionUtils::BookName(*_terms, _book->id));
  if (_book->IsLocked()) {
    const std::string pattern = _terms->Find(CardCollectionConstants::LockedTextKey).value_or(LockedFallback);
    _levelText->SetText(fmt::format(fmt::runtime(pattern), _book->minTownId));
  }
}

void CardBookCell::SetData(std::shared_ptr<const CardBookModel> book) {
  _book = std::move(book);
  // A recycled cell drops the shake of the book that it showed before.
  _locked->Stop();
  _isShaking = false;
  _badge->KillShakeTween();
  _badgeNode->SetLocalPosition({});
  const CardBookModel& model = *_book;
  ShowCover();
  if (_animation) _animation->GetNode().SetActive(false);
  if (model.IsLocked()) LoadBookAnimation(model.id).RunSilent();
  ShowTexts();
  _locked->SetActive(model.IsLocked());
  _completed->SetActive(!model.IsLocked() && model.IsCompleted());
  _progress->SetActive(!model.IsLocked() && !model.IsCompleted());
  _reward->SetActive(!model.IsLocked() && !model.IsCompleted() && !model.rewards.empty());
  if (model.IsLocked()) {
    _badgeNode->SetActive(false);
    return;
  }
  const float ratio =
      model.totalCardCount > 0 ? static_cast<float>(model.collectedCardCount) / model.totalCardCount : 0;
  _bar->SetValue(model.collectedCardCount == 0 ? 0 : StartValue + (1 - StartValue) * ratio);
  _ratio->SetText(fmt::format("{0}/{1}", model.collectedCardCount, model.totalCardCount));
  SetReward();
  UpdateNotificationCount();
}

void CardBookCell::ShowCover() {
  // The shipped cover stands in while the book's own is downloaded, and after that has failed: it is asked for again
  // whenever the book is shown again.
  const Sprite cover = _cache->FindBookCover(_book->id);
  SetCover(cover);
  if (!cover) LoadCover(_book->id).RunSilent();
}

void CardBookCell::SetCover(const Sprite& cover) {
  _cover->SetActive(static_cast<bool>(cover));
  _offlineCover->SetActive(!cover);
  if (cover) _cover->SetSprite(cover);
  const Color tint = _book->IsLocked() ? LockedTint : Color(1, 1, 1, 1);
  _cover->SetColor(tint);
  _offlineCover->SetColor(tint);
}

Task<> CardBookCell::LoadCover(int bookId) {
  const Sprite cover = co_await _cache->LoadBookCover(bookId);
  // The cell may show another book by now.
  if (!cover || !_book || _book->id != bookId) co_return;
  // The shipped cover stays until the book's own, on a page of its group's, can be drawn without holding a frame up.
  if (const Task<> ready = _pictures->Ready({cover.texture}); !ready.IsDone()) {
    co_await ready;
    if (!_book || _book->id != bookId) co_return;
  }
  SetCover(cover);
}

Task<> CardBookCell::LoadBookAnimation(int bookId) {
  if (!co_await _cache->LoadBookTemplate(CardCollectionConstants::BookAnimKey, bookId)) co_return;
  if (!_book || _book->id != bookId) co_return;
  const std::string key = CardCollectionUtils::GetBookGroupKey(CardCollectionConstants::BookAnimKey, bookId);
  if (!_animation || _animationKey != key) {
    if (_animation) _animation->GetNode().Destroy();
    _animation = Instantiate<Animator>(*this, key, *_animationParent);
    _animationKey = key;
  }
  _animation->GetNode().SetActive(false);
  _animation->SetSkin(std::to_string(CardCollectionUtils::BookIndexInGroup(bookId)));
  _animation->SetColor(LockedTint);
  _animatedBook = bookId;
}

Task<> CardBookCell::PlayLockedFeedback() {
  if (std::exchange(_isShaking, true)) co_return;
  _locked->Play(LockShakeClip, false);
  if (_animation && _animatedBook == _book->id) {
    // The book strains against its chains in place of its still cover.
    _cover->SetActive(false);
    _offlineCover->SetActive(false);
    _animation->GetNode().SetActive(true);
    _animation->Play(BookStrainClip, false);
    co_await WhenAll(_locked->Finished(), _animation->Finished());
    _animation->GetNode().SetActive(false);
    SetCover(_cache->FindBookCover(_book->id));
  } else {
    co_await _locked->Finished();
  }
  _isShaking = false;
}

void CardBookCell::SetReward() {
  if (_book->rewards.empty()) return;
  const bool isChest = _book->rewards.size() > 1;
  _oneReward->SetActive(!isChest);
  _chest->SetActive(isChest);
  if (isChest) {
    _chestFigure->SetSkin(Shop::ChestSkinType::OrFallback(_book->chestSkin));
  } else {
    _oneReward->Configure(_book->rewards.front(), /*showText=*/true, /*showFormat=*/true);
  }
}

void CardBookCell::UpdateNotificationCount() {
  _badge->AutoSetVisibility(_book && !_book->IsLocked() ? _book->notificationCount : 0, _isInSight);
  // The shelf keeps cells a little beyond its window, where a shake would step every frame with nothing to show it.
  if (!_isInSight) _badge->KillShakeTween();
}

void CardBookCell::SetInSight(bool isInSight) {
  if (std::exchange(_isInSight, isInSight) != isInSight) UpdateNotificationCount();
}

void BookshelfView::Configure(const Attributes&) {
  // Before the panel is first shown, since the books may come first.
  _list->SetTemplates({"CardBookCell"});
  _list->SetAdapter(this);
}

void BookshelfView::OnAwake() {
  _info->Clicked.Subscribe(this, [this] { InfoClicked.Raise(); });
  _exit->Clicked.Subscribe(this, [this] { ExitClicked.Raise(); });
  _shop->Clicked.Subscribe(this, [this] { ShopClicked.Raise(); });
  _tradeCorner->Clicked.Subscribe(this, [this] { TradeCornerClicked.Raise(); });
  _list->Scrolled.Subscribe(this, [this] {
    if (_rewardsTooltip->IsVisible()) _rewardsTooltip->Dismiss(0, /*playSound=*/true).RunSilent();
    // A cell that leaves the window is not bound again.
    _list->ForEachPlaced([](ListHolder& holder) { holder.Get<CardBookCell>().SetInSight(holder.IsInSight()); });
  });
}

void BookshelfView::SetButtonsInteractable(bool isInteractable) {
  _info->SetInteractable(isInteractable);
  _exit->SetInteractable(isInteractable);
  _tradeCorner->SetInteractable(isInteractable);
}

void BookshelfView::MakeCellsAhead() { _list->MakeAhead(0, CellsMadeAhead); }

void BookshelfView::SetData(Books books, bool scrollToUnread) {
  if (books.empty()) return;
  _books = std::move(books);
  _list->Reset(static_cast<int>(_books.size()));
  // The covers, chains and rewards lie on pages that the town does not draw: decoded and uploaded in the frame that
  // first showed them, they took it about 100 ms.
  _pictures->ShowOnceReady(Ref(&_list->GetNode())).RunSilent();
  const auto completed = std::ranges::count_if(_books, [](const auto& book) { return book->IsCompleted(); });
  _progress->SetTerm(CardCollectionConstants::CompletedBooksTextKey, fmt::format("{0}/{1}", completed, _books.size()));
  if (!scrollToUnread) return;
  for (int index = UnreadScrollSkip; index < static_cast<int>(_books.size()); ++index) {
    if (_books[index]->notificationCount > 0 && !_books[index]->IsLocked()) {
      _list->ScrollTo(index, UnreadScrollOffset, 0);
      return;
    }
  }
}

void BookshelfView::OnHolderCreated(ListHolder& holder) {
  CardBookCell& cell = holder.Get<CardBookCell>();
  cell.Clicked.Subscribe(this, [this, cell = Weak(&cell)] {
    if (!cell || !cell->Book()) return;
    const auto found = std::ranges::find(_books, cell->Book()->id, &CardBookModel::id);
    if (found != _books.end() && !(*found)->IsLocked()) BookClicked.Raise(*found);
  });
  cell.ChestClicked.Subscribe(this, [this, cell = Weak(&cell)](Vec2 position) {
    if (cell && cell->Book()) ShowRewards(*cell->Book(), position);
  });
}

void BookshelfView::ShowRewards(const CardBookModel& book, Vec2 position) {
  if (_rewardsTooltip->IsVisible()) return;
  _rewardsTooltip->SetRewards(book.rewards);
  _rewardsTooltip->GetNode().SetWorldPosition(position);
  _rewardsTooltip->SetTouchDownDismiss(true);
  _rewardsTooltip->ToggleTooltip(/*autoDismiss=*/true);
}

void BookshelfView::BindHolder(ListHolder& holder) {
  CardBookCell& cell = holder.Get<CardBookCell>();
  cell.SetInSight(holder.IsInSight());
  cell.SetData(_books.at(holder.Index()));
}

void BookshelfView::UpdateNotificationCount() {
  _list->ForEachVisible([](ListHolder& holder) { holder.Get<CardBookCell>().UpdateNotificationCount(); });
}

void BookshelfView::UpdateBook(int bookId) {
  if (CardBookCell* cell = GetCellAtIndex(bookId - 1)) cell->UpdateNotificationCount();
}

CardBookCell* BookshelfView::GetCellAtIndex(int index) const {
  ListHolder* holder = _list->VisibleHolder(index);
  return holder ? &holder->Get<CardBookCell>() : nullptr;
}

}  // namespace Kelvo::Lumora::Cards
