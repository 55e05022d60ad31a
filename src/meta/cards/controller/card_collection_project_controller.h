#pragma once

#include "meta/cards/i_card_collection_project_controller.h"

namespace Kelvo::Engine {
class AssetStore;
class GlyphPredrawer;
class SignalBus;
}  // namespace Kelvo::Engine
namespace Kelvo::KelvoLib::inline Net {
class INetworkChecker;
enum class NetworkStatus;
}  // namespace Kelvo::KelvoLib::inline Net
namespace Kelvo::Lumora::Network {
struct CardAssetDownloadRequiredSignal;
}
namespace Kelvo::Lumora::Player {
class IPlayerSyncController;
}
namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}
namespace Kelvo::Lumora::Ui {
class InGameNotificationController;
}

namespace Kelvo::Lumora::Cards {

class CardCache;
class CardCollectionInteractor;
class CardCollectionModel;

// Loads the books: from the device's copy when the game starts without a connection, and from the server after the
// first sync, when the server knows what the player holds. Answers whether the collection can open.
class CardCollectionProjectController final : public Object,
                                              public ICardCollectionProjectController,
                                              public IInitializable {
 public:
  void Initialize() override;

  Task<bool> CardContentAvailable(bool showNetworkPopupInternal,
                                  Weak<MainScene::ILoadingViewController> loadingViewController) override;
  bool NewItemAvailableForStampCollection() const override;
  bool IsCardCollectionReady() const override;
  void InvalidateAndFetchBookshelf() override { FetchBooks(true).RunSilent(); }
  void NotifyBookCount() override { BookNotificationCountUpdated.Raise(NewItemAvailableForStampCollection()); }

  Task<> FetchBooks(bool fromCache) override;

 private:
  bool AreAssetsReady() const;
  void OnFirstConnectionStatus(KelvoLib::NetworkStatus status);
  void OnPlayerSyncSuccess(bool isFirstSync);
  void TryToFetchCards();
  void DrawNewCardsNamesAhead();
  // The won cards' pictures are downloaded before their pack is opened; one that fails is fetched when it is shown.
  void OnCardAssetDownloadRequired(const Network::CardAssetDownloadRequiredSignal& signal);
  Task<> ShowAssetLoadingNotice();
  // Downloads the collection's art unless it is on the device already; one download at a time.
  Task<> CheckAndDownloadAssets();

  Inject<CardCollectionModel> _collection{this};
  Inject<CardCollectionInteractor> _interactor{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<Player::IPlayerSyncController> _sync{this};
  Inject<Engine::AssetStore> _assets{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  Inject<Engine::SignalBus> _signals{this};
  Inject<CardCache> _cards{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  // The main scene's.
  Lazy<Ui::InGameNotificationController> _notifications{this};
  bool _hasFetchedOnFirstSync = false;
  bool _hasHeardFirstStatus = false;
  bool _fetchingCards = false;
  bool _canShowAssetLoadingNotification = true;
  bool _assetsAreDownloading = false;
};

}  // namespace Kelvo::Lumora::Cards
