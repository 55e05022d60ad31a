#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/ads/i_ad_monetization_controller.h"
#include "meta/live_events/lucky_spin/lucky_spin_popup_view.h"

namespace Kelvo::Lumora {
namespace Analytics {
class ILuckySpinAnalytics;
class MonetizationAnalytics;
}  // namespace Analytics
namespace App {
class LanguageModel;
}
namespace MainScene {
class IGameHeaderController;
class IRewardClaimController;
}  // namespace MainScene
namespace Player {
class IPlayerRewardApplier;
class PlayerModel;
}  // namespace Player
namespace Popups {
class IBadNetworkPopupController;
}
namespace Services {
class AdWatchTask;
struct PurchaseResult;
}  // namespace Services
namespace Shop {
class IShopController;
}
namespace Ui {
struct IPopupCanvas;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::LiveEvents {

class LuckySpinInteractor;
class LuckySpinModel;

// Runs the wheel's popup from its queueing to its close: takes the payment of one spin in coins, a store purchase or
// a rewarded ad, lets the wheel land on the piece drawn in advance, grants the prize and counts the spin, then
// prepares the next spin in the same popup or closes it. A paid spin is granted exactly once, also across a kill.
class LuckySpinPopupController final : public Object, public ILuckySpinPopupDelegate, public IDisposable {
 public:
  // The words of the wheel's first frame.
  static const std::vector<std::string> FirstFrameTerms;

  // Queues the popup in the town.
  Task<> TryToShow();
  // Pays out a spin that was paid for when the game stopped before its prize. One of the loaded round is counted in
  // it, and the result is true; one of a round that has ended since pays the prize that the server had drawn for it.
  // Nothing is paid before the event's state has come.
  Task<bool> ClaimUnfinishedSpin();
  // Marks the spin that a purchase was started for as paid once its sale succeeds, also when the store delivers it
  // again after a kill; true if the result was such a sale.
  bool TakeBoughtSpin(const Services::PurchaseResult& result);
  void Dispose() override { UnsubscribeAdEvents(); }

  void OnSpinClicked(Shop::CostBaseModel cost) override;
  void OnSpinStarted() override;
  void OnDismissClicked() override { DismissPopup().RunSilent(); }

  // After each spin whose prize was granted.
  Event<> SpinCompleted;

 private:
  static constexpr char PaidEventIdKey[] = "LuckySpinPaidEventId";
  static constexpr char PaidSpinKey[] = "LuckySpinPaidSpin";
  static constexpr char PaidPrizeKey[] = "LuckySpinPaidPrize";
  // The spin that a store purchase was started for, until its sale is verified.
  static constexpr char BoughtEventIdKey[] = "LuckySpinBoughtEventId";
  static constexpr char BoughtSpinKey[] = "LuckySpinBoughtSpin";
  static constexpr char BoughtProductKey[] = "LuckySpinBoughtProduct";
  static constexpr char BoughtPrizeKey[] = "LuckySpinBoughtPrize";

  void FillPopupData();
  bool CanExecutePopup() const;
  Task<> Spin(Shop::CostBaseModel cost);
  Task<bool> SpinWithCoin(Shop::CostBaseModel cost);
  Task<bool> SpinWithPurchase(Shop::CostBaseModel cost);
  Task<bool> SpinWithAd();
  Task<bool> ExecuteAdTask();
  Task<> ProcessAdWatchResponse();
  void OnAdWatchFail(std::string_view reason);
  Task<> OnSpinCompleted();
  // The prize and the spin's count, committed together.
  Shop::RewardBaseModel Claim();
  // The prize of a paid spin whose round is no longer the loaded one; empty if there is none.
  Shop::RewardBaseModel ClaimEndedRound();
  void MarkPaid();
  Task<> ShowContent();
  Task<> HideContent();
  Task<> ShowNoConnectionPopup();
  Task<> OnError(std::string message);
  Task<> DismissPopup();
  void TryToSubscribeAdEvents();
  void SubscribeAdEvents();
  void UnsubscribeAdEvents();
  void OnAdLoadStart(const Services::KelvoAdInfo& info);
  void OnAdReady(const Services::KelvoAdInfo& info);
  void OnAdFailed();
  // Null once the popup has gone.
  Ref<ILuckySpinPopupView> View() const;

  Inject<IQueueController> _queueController{this};
  Inject<Shop::IShopController> _shopController{this};
  Inject<Services::IAdMonetizationController> _adMonetizationController{this};
  Inject<Popups::IBadNetworkPopupController> _badNetworkPopupController{this};
  Inject<MainScene::IRewardClaimController> _rewardClaimController{this};
  Inject<Ui::IPopupCanvas> _popupCanvas{this};
  Inject<MainScene::IGameHeaderController> _gameHeaderController{this};
  Inject<INetworkChecker> _networkChecker{this};
  Inject<LuckySpinModel> _luckySpinModel{this};
  Inject<LuckySpinInteractor> _interactor{this};
  Inject<Player::PlayerModel> _playerModel{this};
  Inject<Player::IPlayerRewardApplier> _playerRewardApplier{this};
  Inject<Services::AdWatchTask> _adWatchTask{this};
  Inject<Analytics::ILuckySpinAnalytics> _luckySpinAnalytics{this};
  Inject<Analytics::MonetizationAnalytics> _monetizationAnalytics{this};
  Inject<App::LanguageModel> _languageModel{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};

  std::optional<Completion<bool>> _adWatchTaskCompletionSource;
  LuckySpinPopupData _popupData;
  // Kept after the popup has closed, as a weak handle.
  Weak<ILuckySpinPopupView> _luckySpinPopupViewView;
  bool _canUpdateLoadingText = true;
  bool _tooltipShown = false;
  bool _subscribedAdNetwork = false;
  // From the tap on the price until the prize has been claimed; an ad download failure then closes nothing.
  bool _isSpinning = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
