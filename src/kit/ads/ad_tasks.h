#pragma once

#include <functional>
#include <string>

#include "foundation/tasks/base_task.h"
#include "kit/ads/ad_mon_placement.h"
#include "kit/ads/i_ad_monetization_controller.h"

namespace Kelvo::Lumora::Network {
class AdMonSeenWebCommand;
}  // namespace Kelvo::Lumora::Network

namespace Kelvo::Lumora::Services {

class AdMonModel;

// Shows one ad. Yields false at once when none is ready.
class ShowAdTask : public BaseTask<bool> {
 protected:
  ShowAdTask(std::string name, std::string placement) : _name(std::move(name)), _placement(std::move(placement)) {}

  // The first of the events given here ends the task.
  void EndOn(Event<KelvoAdInfo>& event, std::string handlerName, bool result);

  Inject<IAdMonetizationController> _ads{this};
  std::string _name;
  std::string _placement;
  Completion<bool> _result;
};

// Yields whether the reward was earned.
class ShowRewardedAdTask final : public ShowAdTask {
 public:
  explicit ShowRewardedAdTask(std::string placement) : ShowAdTask("ShowRewardedAdTask", std::move(placement)) {}
  Task<bool> Execute() override;
};

// Yields whether the ad was shown and closed.
class ShowInterstitialTask final : public ShowAdTask {
 public:
  explicit ShowInterstitialTask(std::string placement) : ShowAdTask("ShowInterstitialTask", std::move(placement)) {}
  Task<bool> Execute() override;
};

// Reports a watched ad to the server. One is shared by all: set the placement right before running it.
// A confirmation after the time-out is still counted in the model.
class AdWatchTask final : public BaseTask<bool> {
 public:
  void SetBundleId(int bundleId) { _bundleId = bundleId; }
  Task<bool> Execute() override;

  AdMonPlacement placement = AdMonPlacement::LifeRefill;

 private:
  Task<bool> Report(AdMonPlacement reported);

  Inject<AdMonModel> _model{this};
  Inject<Network::AdMonSeenWebCommand> _command{this};
  int _bundleId = 0;
};

// All are optional, and none is called once the scope that made the task has closed.
struct ShowAndConsumeRewardedAdCallbacks {
  using Callback = std::function<void()>;

  // An earlier reward was still unconfirmed, so no ad is shown.
  Callback grantedRewardConsumeStart = {};
  Callback grantedRewardConsumeSuccess = {};
  Callback grantedRewardConsumeFail = {};
  Callback showRewardedAdNotReady = {};
  Callback showRewardedAdStart = {};
  Callback showRewardedAdSuccess = {};
  Callback showRewardedAdFail = {};
  Callback showedRewardedAdConsumeSuccess = {};
  Callback showedRewardedAdConsumeFail = {};
  // Around the server's confirmation, on both paths.
  Callback consumeRewardStart = {};
  Callback consumeRewardSuccess = {};
  Callback consumeRewardFail = {};
};

// The usual wiring of a watch: `onWatched` once the reward is confirmed and consumed, on either path, and `onFail` with
// the callback's name for every failure.
ShowAndConsumeRewardedAdCallbacks WatchCallbacks(const std::function<void()>& onWatched,
                                                 const std::function<void(const char* reason)>& onFail);

// One press of a "watch an ad" button: shows the ad, has `remoteTask` confirm it with the server, and only then
// consumes the reward. A reward that could not be confirmed is confirmed by the next press, without a new ad.
class ShowAndConsumeRewardedAdTask final : public Object {
 public:
  ShowAndConsumeRewardedAdTask(std::string placement, Ref<BaseTask<bool>> remoteTask,
                               ShowAndConsumeRewardedAdCallbacks callbacks)
      : _placement(std::move(placement)), _remoteTask(std::move(remoteTask)), _callbacks(std::move(callbacks)) {}

  Task<> Execute();

 private:
  Task<bool> ConsumeRewardedAd();

  Inject<IAdMonetizationController> _ads{this};
  std::string _placement;
  Ref<BaseTask<bool>> _remoteTask;
  ShowAndConsumeRewardedAdCallbacks _callbacks;
};

}  // namespace Kelvo::Lumora::Services
