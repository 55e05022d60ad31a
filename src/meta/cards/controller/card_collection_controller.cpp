#include "meta/cards/controller/card_collection_controller.h"

#include <algorithm>
#include <iterator>

#include "app/player/player_model.h"
#include "app/shop/i_shop_controller.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "kit/header/game_header_builder.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/cards/i_card_collection_project_controller.h"
#include "meta/cards/i_open_scene_task.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/view/bookshelf_view.h"
#include "meta/cards/view/card_content_provider.h"
#include "meta/cards/view/card_page_view.h"
#include "tutorials/i_tutorial_controller.h"

namespace Kelvo::Lumora::Cards {
namespace {

constexpr float PanelFadeSeconds = 0.15f;
constexpr float WordsAheadDelaySeconds = 0.5f;

}  // namespace

void MarkBookSeenTask::Execute(int bookId) {
  const std::vector<int> seen = _collection->MarkBookSeen(bookId);
  if (seen.empty()) return;
  for (const int cardId : seen) _player->MarkSeenCard(cardId);
  _player->Update();
}

void CardCollectionController::Initialize() {
  // The pictures that its views give back are kept for this visit.
  _cardContentProvider->StartKeeping();
  _view->DismissClicked.Subscribe(this, [this] { Leave().RunSilent(); });
  _bookshelf->BookClicked.Subscribe(this, &CardCollectionController::OnBookClicked);
  _bookshelf->InfoClicked.Subscribe(this, &CardCollectionController::OnInfoClicked);
  _bookshelf->ShopClicked.Subscribe(this, [this] { OnShopClicked().RunSilent(); });
  _bookshelf->ExitClicked.Subscribe(this, [this] { Leave().RunSilent(); });
  _bookshelf->TradeCornerClicked.Subscribe(this, &CardCollectionController::OnTradeCornerClicked);
  _tradeCorner->SetDelegate(Weak<ITradeCornerControllerDelegate>(this));
  _page->BackClicked.Subscribe(this, &CardCollectionController::OnBackFromPage);
  _project->BookNotificationCountUpdated.Subscribe(this, [this](bool) { _bookshelf->UpdateNotificationCount(); });
  // A pack opened over the scene, as one bought from its shop, rebuilds the books: the shelf draws the new ones.
  _collection->BooksChanged.Subscribe(this, [this] {
    _bookshelf->SetData(_collection->BookModels(), /*scrollToUnread=*/false);
    DrawWordsAhead();
  });
  _header->Hide(0, 0).RunSilent();
  FillShelf().RunSilent();
}

Task<> CardCollectionController::FillShelf() {
  // The shelf's list lays itself out in its first frame. Its cells are made over two more, since making and filling
  // them all would double the frame's time.
  co_await DelayFrames(1);
  _bookshelf->MakeCellsAhead();
  co_await DelayFrames(1);
  // A tutorial points at books where they stand, so the shelf keeps its place while one runs.
  _bookshelf->SetData(_collection->BookModels(), /*scrollToUnread=*/!_tutorials->IsTutorialStepsRunning());
  // A book with new cards is the one that the player opens next, and its page names nine cards at once.
  std::vector<std::string> namesOnNewPages;
  for (const auto& book : _collection->BookModels()) {
    if (book->notificationCount > 0)
      std::ranges::move(CardCollectionUtils::NameTerms(book->cards), std::back_inserter(namesOnNewPages));
  }
  _glyphs->DrawAheadTerms(namesOnNewPages);
  // The rest not in the frames in which the shelf draws its own words.
  co_await Delay(WordsAheadDelaySeconds);
  DrawWordsAhead();
}

void CardCollectionController::DrawWordsAhead() {
  // Any other book's page, and a trade's popup that names every duplicate, also show more new glyphs than a first
  // frame could draw in Japanese. They are drawn while the shelf is looked at: the first open book's names first (the
  // tutorial opens it), then the duplicates' that a trade lists, then the other open books' names.
  std::vector<std::shared_ptr<CardBookModel>> openBooks;
  std::ranges::copy_if(_collection->BookModels(), std::back_inserter(openBooks),
                       [](const auto& book) { return !book->IsLocked(); });
  std::vector<std::string> terms;
  const auto append = [&terms](std::vector<std::string> more) { std::ranges::move(more, std::back_inserter(terms)); };
  std::vector<CardModel> duplicates;
  for (const auto& book : openBooks) {
    std::ranges::copy_if(book->cards, std::back_inserter(duplicates), &CardModel::HasExtraStamps);
  }
  if (!openBooks.empty()) append(CardCollectionUtils::NameTerms(openBooks.front()->cards));
  append(CardCollectionUtils::NameTerms(duplicates));
  for (const auto& book : openBooks) append(CardCollectionUtils::NameTerms(book->cards));
  _glyphs->DrawAheadTerms(terms);
}

void CardCollectionController::Dispose() {
  _header->Show(0, 0).RunSilent();
  // The pictures made for this visit.
  _cardContentProvider->ClearCache();
}

void CardCollectionController::OnBookClicked(std::shared_ptr<CardBookModel> book) {
  _currentBook = book;
  // Filled first, so that the page comes in once its cards' pictures are ready too.
  _page->SetData(*book);
  _view->OpenPanel(StampCollectionPanelType::StampPage, PanelFadeSeconds, PanelFadeSeconds);
  // With the count of new cards from before they are seen.
  _analytics->LogEventPageOpen(*book);
  _markBookSeen->Execute(book->id);
  _project->NotifyBookCount();
}

void CardCollectionController::OnBackFromPage() {
  _view->OpenPanel(StampCollectionPanelType::Bookshelf, PanelFadeSeconds, PanelFadeSeconds);
  if (_currentBook) _bookshelf->UpdateBook(_currentBook->id);
}

void CardCollectionController::OnInfoClicked() {
  _view->OpenPanel(StampCollectionPanelType::InfoPanel, PanelFadeSeconds, PanelFadeSeconds);
  _analytics->LogEventInfoOpen();
}

Task<> CardCollectionController::OnShopClicked() {
  _header->SetHeaderSettings(MainScene::GameHeaderBuilder().Coin().Life().Star().Build());
  co_await _shop->TryShowShop({.placement = Shop::ShopPlacement::CardCollection,
                               .earnCurrencyLocation = Analytics::EarnLocation::CardCollection,
                               .postHeaderState = Shop::PostHeaderState::InstantDismiss,
                               .section = Shop::ShopSection::CardPack});
}

// The trade corner lives on the server's answers, so it opens only while connected.
void CardCollectionController::OnTradeCornerClicked() {
  if (!_network->IsConnected()) {
    _badNetwork->ShowNoNetwork(/*isInternal=*/false).RunSilent();
    return;
  }
  _view->OpenPanel(StampCollectionPanelType::TradeCorner, 0, 0);
}

void CardCollectionController::TradeCornerOnBackClicked() {
  _bookshelf->SetData(_collection->BookModels(), /*scrollToUnread=*/false);
  _view->OpenPanel(StampCollectionPanelType::Bookshelf, PanelFadeSeconds, PanelFadeSeconds);
}

Task<> CardCollectionController::Leave() {
  if (std::exchange(_isLeaving, true)) co_return;
  co_await _switchScenes->ExecuteSwitchScenes("CardCollection", "Town");
}

}  // namespace Kelvo::Lumora::Cards
