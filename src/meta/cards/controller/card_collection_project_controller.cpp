/*
 * Gets the collection's books and art onto the device and tells listeners whether an unlocked book
 * has new cards. The first connection status can load books from the cache, the first successful
 * player sync loads them from the server, and a load that succeeds raises the notification. Art is
 * downloaded separately, at start and again when the collection is asked for without it.
 * CardContentAvailable answers true only when both are there. Much of this work is started without
 * being awaited, so flags hold back repeats.
 */
#include "meta/cards/controller/card_collection_project_controller.h"

#include <iterator>

#include "app/player/i_player_sync_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/signal_bus.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/card_collection_utils.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/network/card_collection_interactor.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Cards {
namespace {

// One notice of the art still loading, however often the player taps meanwhile.
constexpr float AssetLoadingNoticeSeconds = 5;

}  // namespace

void CardCollectionProjectController::Initialize() {
  _network->OnConnectionStatusChanged.Subscribe(this, &CardCollectionProjectController::OnFirstConnectionStatus);
  _sync->OnPlayerSyncSuccess.Subscribe(this, &CardCollectionProjectController::OnPlayerSyncSuccess);
  // The footer's dot follows every pack, trade and book seen.
  _collection->UpdateFinished.Subscribe(this, &CardCollectionProjectController::NotifyBookCount);
  _collection->BooksChanged.Subscribe(this, &CardCollectionProjectController::DrawNewCardsNamesAhead);
  _signals->On<Network::CardAssetDownloadRequiredSignal>().Subscribe(
      this, &CardCollectionProjectController::OnCardAssetDownloadRequired);
  // Not awaited: Initialize can return while the art is still downloading.
  CheckAndDownloadAssets().RunSilent();
}

void CardCollectionProjectController::OnCardAssetDownloadRequired(
    const Network::CardAssetDownloadRequiredSignal& signal) {
  for (const Shop::RewardBaseModel& reward : signal.cardRewardModels) {
    // Rewards without a card pack are skipped. Each pack's download is started on its own, so none
    // waits for another.
    if (reward.cardPack) _cards->DownloadCards(reward.cardPack->cards).RunSilent();
  }
}

void CardCollectionProjectController::DrawNewCardsNamesAhead() {
  // The page of a book with new cards is the next one looked at, and names nine cards at once: their glyphs are drawn
  // while the pack that brought them opens.
  std::vector<std::string> terms;
  for (const auto& book : _collection->BookModels()) {
    // The same test as NewItemAvailableForStampCollection: a locked book's new cards count for
    // neither.
    if (book->notificationCount > 0 && !book->IsLocked())
      std::ranges::move(CardCollectionUtils::NameTerms(book->cards), std::back_inserter(terms));
  }
  _glyphs->DrawAheadTerms(terms);
}

Task<> CardCollectionProjectController::CheckAndDownloadAssets() {
  const bool isReady = AreAssetsReady();
  CardUtil::Log(fmt::format("[Cache] assetReady = {0}", BoolText(isReady)));
  // The order matters. With the art ready, the exchange is not reached, so the flag is never
  // raised without a Finally to lower it. Otherwise the first caller reads false and goes on, and
  // a second one reads true and leaves.
  if (isReady || std::exchange(_assetsAreDownloading, true)) co_return;
  // Stands after the check, so a caller turned away cannot lower the flag of the running download.
  // It also lowers it when an exception leaves the task.
  const Finally done([this] { _assetsAreDownloading = false; });
  bool isDownloaded = false;
  try {
    co_await _assets->Download(CardCollectionConstants::AssetLabel);
    isDownloaded = true;
  } catch (const AssetError& error) {
    // A failed download is only logged. With the flag lowered again, the next call tries anew.
    CardUtil::Log(error.what(), LogLevel::Warn);
  }
  CardUtil::Log(fmt::format("Cache result({0}): {1}", CardCollectionConstants::AssetLabel, BoolText(isDownloaded)));
}

void CardCollectionProjectController::OnFirstConnectionStatus(KelvoLib::NetworkStatus status) {
  // Only the very first status counts: a game that starts connected and drops out later does not
  // load the cache here.
  if (std::exchange(_hasHeardFirstStatus, true)) return;
  // A game that starts without a connection shows the books that the device kept.
  if (status != KelvoLib::NetworkStatus::Connected) FetchBooks(true).RunSilent();
}

void CardCollectionProjectController::OnPlayerSyncSuccess(bool) {
  if (std::exchange(_hasFetchedOnFirstSync, true)) return;
  FetchBooks(false).RunSilent();
}

Task<> CardCollectionProjectController::FetchBooks(bool fromCache) {
  _fetchingCards = true;
  KelvoLogger::Info("Card Collection fetching from cache {0}", BoolText(fromCache));
  // A load that fails raises nothing here, so the footer's dot stays as it was.
  const bool loaded = co_await _interactor->Execute(fromCache);
  _fetchingCards = false;
  if (loaded) NotifyBookCount();
}

void CardCollectionProjectController::TryToFetchCards() {
  // Offline, or with a fetch under way, this does nothing. The check belongs to this path alone:
  // calling FetchBooks directly always fetches.
  if (_network->IsConnected() && !_fetchingCards) FetchBooks(false).RunSilent();
}

bool CardCollectionProjectController::NewItemAvailableForStampCollection() const {
  return std::ranges::any_of(_collection->BookModels(),
                             [](const auto& book) { return book->notificationCount > 0 && !book->IsLocked(); });
}

bool CardCollectionProjectController::AreAssetsReady() const {
  return _assets->IsKnown(CardCollectionConstants::AssetLabel) &&
         _assets->IsPresent(CardCollectionConstants::AssetLabel);
}

bool CardCollectionProjectController::IsCardCollectionReady() const {
  return AreAssetsReady() && !_collection->BookModels().empty();
}

Task<bool> CardCollectionProjectController::CardContentAvailable(
    bool showNetworkPopupInternal, Weak<MainScene::ILoadingViewController> loadingViewController) {
  if (AreAssetsReady() && !_collection->BookModels().empty()) co_return true;
  if (AreAssetsReady()) {
    CardUtil::Log("_collectionModel.Books empty or null");
    // Not awaited, so this call still answers false. A later one can find the books.
    TryToFetchCards();
  } else if (_network->IsConnected()) {
    CardUtil::Log("Assets are loading...");
    ShowAssetLoadingNotice().RunSilent();
    CheckAndDownloadAssets().RunSilent();
    co_return false;
  }
  // May be empty: the footer's icon passes none.
  if (loadingViewController) loadingViewController->Hide();
  co_await _badNetwork->ShowNoNetwork(showNetworkPopupInternal);
  co_return false;
}

Task<> CardCollectionProjectController::ShowAssetLoadingNotice() {
  // With taps at 0, 2 and 4 seconds, only the first shows the notice. A tap at 6 seconds shows it
  // again.
  if (!std::exchange(_canShowAssetLoadingNotification, false)) co_return;
  if (_notifications) _notifications->ShowCardAssetLoading();
  co_await Delay(AssetLoadingNoticeSeconds);
  _canShowAssetLoadingNotification = true;
}

}  // namespace Kelvo::Lumora::Cards
