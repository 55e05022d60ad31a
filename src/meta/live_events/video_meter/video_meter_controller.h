/*
 * Declares the meter's two halves, which share one VideoMeterModel. The icon controller decides
 * whether the icon shows and raises OnClicked; the main controller listens to it, runs the popup
 * and tells the icon when the count has changed. The main controller is also the popup's delegate,
 * so taps and the end of the countdown come back to it. Both keep a cached count beside the
 * model's, because an animation needs the value it starts from.
 */
#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/ads/i_ad_monetization_controller.h"
#include "kit/icons/remote_icon_controller.h"
#include "meta/live_events/i_video_meter_controller.h"
#include "meta/live_events/video_meter/video_meter_views.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}

namespace Kelvo::Lumora {
namespace Analytics {
class IPopupAnalytics;
}
namespace App {
class LanguageModel;
}
namespace Cards {
class ICardCollectionAnalytics;
}
namespace MainScene {
class IRewardClaimController;
}
namespace Player {
class IPlayerRewardApplier;
class IPlayerSyncController;
class PlayerModel;
}  // namespace Player
namespace Popups {
class IBadNetworkPopupController;
}
namespace Services {
class AdMonModel;
}
namespace Network {
class VideoMeterTimeoutWebCommand;
}
namespace Ui {
struct IPopupCanvas;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::LiveEvents {

class VideoMeterInteractor;
class VideoMeterWatchTask;

// The meter's icon in the town's left column: its fill, "watched/needed" and the event's countdown.
class VideoMeterIconController final : public MainScene::RemoteIconController {
 public:
  static constexpr char AssetKey[] = "VideoMeterIcon";
  // The same label as in VideoMeterController: both classes check the same assets, each with its
  // own flag, so the two strings must stay equal.
  static constexpr char VideoMeterAssetLabel[] = "VideoMeterEvent";

  void Initialize() override;
  Task<> OnIconClicked() override;
  void OnIconDidShow() override;
  void OnIconTimerExpired() override;

  // Sets only the starting point; nothing is drawn until Update or an animation runs.
  void UpdateCachedWatchCount(int watchCount) { _cachedProgress = watchCount; }
  void UpdateViewWithAnimIfVisible();
  // Decides whether the icon shows, and draws it.
  Task<> Update();

  // Raised for taps made while online, after the base class has handled them.
  Event<> OnClicked;

 private:
  void OnConnectionStatusChanged(NetworkStatus status) override;
  bool CanShowIcon();
  void UpdateViewWithoutAnim();
  Task<> UpdateViewWithAnim();
  bool IsViewUpdateRequired() const;
  void SendEventFinishRequest();
  // Null while the icon has no view, so callers check it or go through IsViewUpdateRequired.
  IVideoMeterIcon* Icon() const { return View<VideoMeterIconView>(); }

  Inject<VideoMeterModel> _model{this};
  Inject<Network::VideoMeterTimeoutWebCommand> _videoMeterEventFinishCommand{this};
  // The count that the icon last caught up with. It can lag behind the model's until the next draw
  // or animation.
  int _cachedProgress = 0;
  // Set when the finish request is sent and not cleared again, so an expired timer sends it once
  // in this object's life.
  bool _eventFinishRequested = false;
  bool _assetsReady = false;
};

// Runs the meter: fetches its state, opens its popup once per event and from the icon, shows a rewarded ad with the
// server's report in between, pays each checkpoint once with its particles, and keeps the icon current.
class VideoMeterController final : public Object,
                                   public IVideoMeterController,
                                   public IVideoMeterPopupDelegate,
                                   public Game::ILevelLifecycle,
                                   public IInitializable,
                                   public IDisposable {
 public:
  static constexpr char VideoMeterAssetLabel[] = "VideoMeterEvent";

  // What Initialize subscribes is keyed by this object, and Dispose must undo it before the object
  // goes away.
  void Initialize() override;
  void Dispose() override;

  std::string_view LifecycleName() const override { return "VideoMeter"; }
  void OnLevelCompleted() override;

  void OnWatchClicked() override;
  void OnDismissClicked() override;
  void OnTimerComplete() override;

 private:
  void OnPlayerSyncSuccess();
  void OnLateReportTaken();
  void OnConnectionStatusChanged(NetworkStatus status);
  void FetchEvent(bool readCache);
  Task<> OnEventResponse(bool fromServer);
  void PayUnansweredWatch();
  void CheckAssets();
  void TryToShow();
  Task<> OnIconClicked();
  bool CanShow() const;
  Task<> ShowInternal();
  VideoMeterPopupData GetWatchData() const;
  Task<> ExecuteAdTask();
  void OnAdWatchFail(std::string_view reason);
  Task<> ProcessAdWatchResponse(int newWatchCount);
  // Pays the claimable rewards, empties the list, and keeps them for their particles. Saved at once, with the mark of
  // the watch that won them dropped.
  void ApplyRewards();
  // Compares the cached count, not the model's, so it turns true only after PlayProgressAnimation
  // has caught up.
  bool DidReachMaxWatch() const { return _cachedWatchCount >= _model->maxWatchCount; }
  Task<> HandleUnclaimedRewardsAndShowParticle(bool applyReward);
  Task<> HideViewContentAndCreateRewardParticles();
  void CreateRewardsParticleIfAvailable();
  Task<> ShowViewContent();
  Task<> PlayProgressAnimation(float delay, bool updateCachedCount);
  Task<> UpdateIcon();
  Task<> DismissPopup();
  void SubscribeAdEvents();
  void UnsubscribeAdEvents();
  void OnAdLoadStart(const Services::KelvoAdInfo& info);
  void OnAdReady(const Services::KelvoAdInfo& info);
  // Null before the first popup and after DismissPopup; ask again after every co_await.
  Ref<IVideoMeterPopup> Popup() const { return _popup.Lock(); }
  static void Log(std::string_view message);

  Inject<Cards::ICardCollectionAnalytics> _cardCollectionAnalytics{this};
  Inject<Player::IPlayerSyncController> _playerSyncController{this};
  Inject<VideoMeterModel> _model{this};
  Inject<Ui::IPopupCanvas> _canvasView{this};
  Inject<VideoMeterWatchTask> _videoMeterWatchTask{this};
  Inject<Services::IAdMonetizationController> _adMonetizationController{this};
  Inject<IQueueController> _queueController{this};
  Inject<VideoMeterInteractor> _interactor{this};
  Inject<INetworkChecker> _networkChecker{this};
  Inject<Popups::IBadNetworkPopupController> _badNetworkPopupController{this};
  Inject<VideoMeterIconController> _iconController{this};
  Inject<Analytics::IPopupAnalytics> _popupAnalytics{this};
  Inject<Player::IPlayerRewardApplier> _playerRewardApplier{this};
  Inject<MainScene::IRewardClaimController> _rewardClaimController{this};
  Inject<Services::AdMonModel> _adMonModel{this};
  Inject<Player::PlayerModel> _playerModel{this};
  Inject<App::LanguageModel> _languageModel{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<GlyphPredrawer> _glyphs{this};

  VideoMeterPopupData _popupData;
  // Weak, so that the controller does not keep a closed popup alive.
  Weak<IVideoMeterPopup> _popup;
  // The count the popup's bar moves to, while _cachedWatchCount is the one it starts from. With 2
  // cached and 3 new, the bar runs from 2 to 3, and then both are 3.
  int _newWatchCount = 0;
  int _cachedWatchCount = 0;
  // False from the start of ShowInternal until a leftover granted ad has been settled.
  bool _canClickWatchButton = true;
  // False while a watch is being handled, so that ad events do not change the loading text under
  // it.
  bool _canUpdateLoadingText = true;
  bool _assetsReady = false;
  // True from the start of an ad until its task ends, which blocks a second one.
  bool _isWatching = false;
  // What the last payout granted, for its particles.
  Shop::RewardList _paidRewards;
  // Flights of the latest payout, refilled by CreateRewardsParticleIfAvailable; empty means that
  // there is nothing to wait for.
  std::vector<Task<>> _rewardParticleTask;
};

}  // namespace Kelvo::Lumora::LiveEvents
