/*
 * Carries an ad from the request to its confirmed reward. The two show tasks turn the ad service's
 * events into one awaited result, and AdWatchTask reports a watch to the server before the model
 * counts it. ShowAndConsumeRewardedAdTask joins showing, a remote task and the local consumption,
 * and goes straight to consumption when a reward is already granted.
 */
#include "kit/ads/ad_tasks.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_mon_seen_web_command.h"

namespace Kelvo::Lumora::Services {

namespace {

constexpr float TimeoutSeconds = 10;

void Tell(std::string_view line, const ShowAndConsumeRewardedAdCallbacks::Callback& callback) {
  KelvoLogger::Info("[RetryWithAdTask]{}", line);
  // Callers may leave callbacks unset, and calling an empty std::function throws.
  if (callback) callback();
}

}  // namespace

void ShowAdTask::EndOn(Event<KelvoAdInfo>& event, std::string handlerName, bool result) {
  event.Subscribe(this, [this, handlerName, result] {
    // The first event decides. When a rewarded ad completes and then closes, the completion gives
    // true and the close is dropped here.
    if (_result.IsDone()) return;
    KelvoLogger::Info("[{}] {} placement: {}", _name, handlerName, _placement);
    _result.Resolve(result);
  });
}

Task<bool> ShowRewardedAdTask::Execute() {
  if (!_ads->IsRewardedAdReady()) co_return false;
  // Subscribed before the ad is shown, so that an event raised during that call is not missed and
  // the wait left without an end.
  EndOn(_ads->AdComplete, "OnAdComplete", true);
  EndOn(_ads->AdShowFail, "OnAdShowFail", false);
  EndOn(_ads->AdClose, "OnAdClose", false);
  _ads->ShowRewardedAd(_placement);
  co_return co_await _result;
}

Task<bool> ShowInterstitialTask::Execute() {
  if (!_ads->IsInterstitialReady()) co_return false;
  EndOn(_ads->AdShowFail, "OnAdShowFail", false);
  // Closing is the success of an interstitial, whereas a rewarded ad that closes without
  // completing gives false.
  EndOn(_ads->AdClose, "OnAdClose", true);
  _ads->ShowInterstitial(_placement);
  co_return co_await _result;
}

Task<bool> AdWatchTask::Execute() { return Network::SucceedsWithin(*this, Report(placement), TimeoutSeconds); }

Task<bool> AdWatchTask::Report(AdMonPlacement reported) {
  // A failed report returns before the model is touched, so neither the watch count nor the
  // interstitial delays change.
  if (!co_await _command->Send(reported, _bundleId)) co_return false;
  _model->AdWatched(reported);
  co_return true;
}

Task<> ShowAndConsumeRewardedAdTask::Execute() {
  if (_ads->IsGrantedRewardedAd(_placement)) {
    Tell(" Reward granted, try to consume", _callbacks.grantedRewardConsumeStart);
    if (co_await ConsumeRewardedAd()) {
      Tell(" Reward consumed after granted", _callbacks.grantedRewardConsumeSuccess);
    } else {
      Tell(" Reward failed to consume after granted", _callbacks.grantedRewardConsumeFail);
    }
    // Ends here even after a failed consumption, so this run shows no ad on top of the granted
    // one.
    co_return;
  }
  if (!_ads->IsRewardedAdReady()) {
    Tell(" Rewarded ad not ready to show", _callbacks.showRewardedAdNotReady);
    co_return;
  }

  Tell(" Show rewarded ad", _callbacks.showRewardedAdStart);
  // The temporary reference lasts until the whole condition is evaluated, which keeps the task
  // alive during the wait.
  if (!co_await Make<ShowRewardedAdTask>(_placement)->Execute()) {
    Tell(" Rewarded Ad failed, Dismiss", _callbacks.showRewardedAdFail);
    co_return;
  }
  Tell(" Rewarded ad shown, try to consume", _callbacks.showRewardedAdSuccess);
  if (co_await ConsumeRewardedAd()) {
    Tell(" Rewarded consumed after ad shown", _callbacks.showedRewardedAdConsumeSuccess);
  } else {
    Tell(" Reward failed to consume after ad shown", _callbacks.showedRewardedAdConsumeFail);
  }
}

Task<bool> ShowAndConsumeRewardedAdTask::ConsumeRewardedAd() {
  Tell("[ConsumeRewardedAd] Invoked", _callbacks.consumeRewardStart);
  const bool isConfirmed = co_await _remoteTask->Execute();
  KelvoLogger::Info("[RetryWithAdTask][ConsumeRewardedAd] isRetryConsumeWebSuccess: {0}", BoolText(isConfirmed));
  // The local reward is consumed only after the remote task succeeded; the order of the operands
  // matters.
  if (isConfirmed && _ads->ConsumeRewardedAd(_placement)) {
    Tell("[ConsumeRewardedAd] Consumed Rewarded ad", _callbacks.consumeRewardSuccess);
    co_return true;
  }
  // Reached when either half failed. The log line above tells which, the callback does not.
  Tell("[ConsumeRewardedAd] Failed to consume Rewarded ad", _callbacks.consumeRewardFail);
  co_return false;
}

ShowAndConsumeRewardedAdCallbacks WatchCallbacks(const std::function<void()>& onWatched,
                                                 const std::function<void(const char* reason)>& onFail) {
  // The inner lambda copies onFail, since it runs after this function has returned. It keeps only
  // the pointer to the reason, so that text must outlive the callbacks, as literals do.
  const auto fail = [onFail](const char* reason) { return [onFail, reason] { onFail(reason); }; };
  // A failed consumption reaches onFail twice, first as ConsumeRewardFail and then with the reason
  // of the granted or the shown path.
  return {.grantedRewardConsumeSuccess = onWatched,
          .grantedRewardConsumeFail = fail("GrantedRewardConsumeFail"),
          .showRewardedAdNotReady = fail("ShowRewardedAdNotReady"),
          .showRewardedAdFail = fail("ShowRewardedAdFail"),
          .showedRewardedAdConsumeSuccess = onWatched,
          .showedRewardedAdConsumeFail = fail("ShowedRewardedAdConsumeFail"),
          .consumeRewardFail = fail("ConsumeRewardFail")};
}

}  // namespace Kelvo::Lumora::Services
