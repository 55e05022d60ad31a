/*
 * Keeps one interstitial and one rewarded ad loaded, and translates the ad unit's callbacks into
 * the game's ad events. The base class loads an ad on construction, again after a failed display,
 * and after a growing pause when loading fails; the subclasses load the next one when an ad is
 * hidden. Each load gets a new tracking id that its events share. The rewarded controller also
 * stores a grant for the placement, which the game later consumes once.
 */
#include "app/services/ads/max_ad_controllers.h"

#include <algorithm>

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/guid.h"

namespace Kelvo::Lumora::Services {

namespace {

using Platform::AdDescription;
using Platform::AdError;

constexpr int MaxRetryExponent = 6;
// The placement of a rewarded ad watched to its end whose reward the game has not consumed yet. It outlives the run,
// so that a game that dies before the server confirms the watch pays it on the next try instead of showing a new ad.
constexpr char GrantedRewardedAdKey[] = "GrantedRewardedAd";

std::string TextOf(const AdDescription& ad) {
  return fmt::format("adUnit: {}, format: {}, network: {}, revenue: {}", ad.adUnit, ad.format, ad.network, ad.revenue);
}

// Revenue of zero or less is written as 0 in the text, while rawRevenue keeps the number as it
// came: -1 gives "0" and -1.
KelvoAdInfo WithRevenue(KelvoAdInfo info, const AdDescription& ad) {
  info.network = ad.network;
  info.revenue = fmt::format("{}", ad.revenue > 0 ? ad.revenue : 0);
  info.rawRevenue = ad.revenue;
  return info;
}

}  // namespace

// Subscribes before the first Load, so that an answer to it cannot be missed.
MaxAdController::MaxAdController(Platform::IAdUnit& unit, AdEvents& events, const Wording& wording)
    : _unit(unit), _events(events), _wording(wording) {
  unit.Loaded.Subscribe(this, &MaxAdController::OnLoaded);
  unit.LoadFailed.Subscribe(this, &MaxAdController::OnLoadFailed);
  unit.DisplayFailed.Subscribe(this, &MaxAdController::OnDisplayFailed);
  unit.Displayed.Subscribe(this, [this](const AdDescription& ad) {
    KelvoLogger::Info("{} displayed", _wording.ad);
    _events.AdStart.Raise(GetAdInfo(ad, _placement));
  });
  unit.Clicked.Subscribe(this, [this](const AdDescription& ad) {
    KelvoLogger::Info("{} clicked", _wording.ad);
    _events.AdClick.Raise(GetAdInfo(ad, _placement));
  });
  unit.RevenuePaid.Subscribe(this, [this](const AdDescription& ad) {
    // Starts from an empty info, because the revenue event needs the unit and format instead of
    // placement and tracking id.
    KelvoAdInfo info = WithRevenue({}, ad);
    info.adUnit = ad.adUnit;
    info.adFormat = ad.format;
    _events.AdRevenuePaid.Raise(info);
  });
  Load();
}

void MaxAdController::Load() {
  KelvoLogger::Info(_wording.load);
  // Changed before the unit loads, so that the events of this load carry the new id. Retries get a
  // new one as well.
  _trackingId = NewGuid();
  _unit.Load();
  _events.AdDownloadStarted.Raise(GetAdInfo(""));
}

KelvoAdInfo MaxAdController::GetAdInfo(std::string_view placement) const {
  KelvoAdInfo info;
  info.country = _sdk->CountryCode();
  info.adType = _wording.type;
  info.trackingId = _trackingId;
  info.placement = placement;
  return info;
}

KelvoAdInfo MaxAdController::GetAdInfo(const AdDescription& ad, std::string_view placement) const {
  KelvoLogger::Info("AdInfo - success : {0}", TextOf(ad));
  return WithRevenue(GetAdInfo(placement), ad);
}

void MaxAdController::OnLoaded(const AdDescription& ad) {
  KelvoLogger::Info(_wording.loaded);
  _retryAttempt = 0;
  // Kept for the show request, which is reported before the unit has described the ad being
  // displayed.
  _loadedNetwork = ad.network;
  _events.AdDownloadReady.Raise(GetAdInfo(ad, ""));
}

void MaxAdController::OnLoadFailed(const AdError& error) {
  // The attempt is raised before it is used, so the pauses run 2, 4, 8, 16, 32 and 64 seconds and
  // then stay at 64. A successful load sets the count back to 0, and the next failure waits 2
  // seconds again.
  const int seconds = 1 << std::min(MaxRetryExponent, ++_retryAttempt);
  KelvoLogger::Info("{} ErrorInfo: {} \nRetrying in {} s...", _wording.loadFailed, error.message, seconds);
  After(static_cast<float>(seconds), [this] { Load(); });
  KelvoAdInfo info = GetAdInfo("");
  info.failReason = error.message;
  _events.AdDownloadFail.Raise(info);
}

void MaxAdController::OnDisplayFailed(const AdError& error, const AdDescription& ad) {
  KelvoLogger::Info("{} with error code: {}", _wording.displayFailed, error.code);
  KelvoLogger::Info("AdInfo - fail : {0}", TextOf(ad));
  // Built before Load below, which would replace the tracking id of the ad that failed. The
  // network comes from the ad, the reason from the error.
  KelvoAdInfo info = GetAdInfo(_placement);
  info.failReason = error.message;
  info.network = ad.network;
  _events.AdShowFail.Raise(info);
  Load();
}

MaxInterstitialAdController::MaxInterstitialAdController(Platform::IAdUnit& unit, AdEvents& events)
    : MaxAdController(unit, events,
                      {AdMonetizationConstants::Interstitial, "Load Interstitial Ad", "Interstitial loaded",
                       "Interstitial Load Failed.", "Interstitial ad", "Interstitial failed to display"}) {
  unit.Hidden.Subscribe(this, &MaxInterstitialAdController::OnHidden);
}

void MaxInterstitialAdController::ShowInterstitial(std::string_view placement) {
  // Stored before Show, because the callbacks that follow carry no placement and read this one.
  _placement = placement;
  KelvoLogger::Info(IsAdReady() ? "Show Interstitial Ad" : "Interstitial Not Ready to Show");
  if (IsAdReady()) _unit.Show();
}

// An interstitial has no reward to mark its end, so being hidden counts as both complete and
// closed. The info is made before Load, so that both events keep this ad's tracking id.
void MaxInterstitialAdController::OnHidden(const AdDescription& ad) {
  KelvoLogger::Info("Interstitial dismissed");
  const KelvoAdInfo info = GetAdInfo(ad, _placement);
  _events.AdComplete.Raise(info);
  _events.AdClose.Raise(info);
  Load();
}

MaxRewardedAdController::MaxRewardedAdController(Platform::IAdUnit& unit, AdEvents& events)
    : MaxAdController(unit, events,
                      {AdMonetizationConstants::Rewarded, "Load Rewarded Ad", "Rewarded Ad Loaded",
                       "Rewarded Ad Load Failed.", "Rewarded ad", "Rewarded ad failed to display"}) {
  unit.RewardReceived.Subscribe(this, &MaxRewardedAdController::OnRewardReceived);
  unit.Hidden.Subscribe(this, &MaxRewardedAdController::OnHidden);
}

// Asking for a new ad drops a grant that is still unconsumed, so a caller should try
// ConsumeRewardedAd first. AdShow reports the request itself and is raised even when no ad is
// ready.
void MaxRewardedAdController::ShowRewardedAd(std::string_view placement) {
  _placement = placement;
  KelvoLogger::Info(IsAdReady() ? "Show Rewarded Ad" : "Rewarded Ad Not Ready to Show");
  if (IsAdReady()) _unit.Show();
  KelvoLogger::Info("Granted Rewarded Ad set to null");
  SetGrantedRewardedAd("");
  KelvoAdInfo info = GetAdInfo(placement);
  info.network = _loadedNetwork;
  _events.AdShow.Raise(info);
}

bool MaxRewardedAdController::IsGrantedRewardedAd(std::string_view placement) const {
  const std::string granted = _persistence->GetString(GrantedRewardedAdKey);
  // An empty stored value means no grant, even if the placement asked about is empty too.
  const bool isGranted = !granted.empty() && granted == placement;
  KelvoLogger::Info("[MaxRewardedAdController][IsGrantedRewardedAd] isGranted:{0} placement:{1}", BoolText(isGranted),
                    placement);
  return isGranted;
}

// Clears the grant before returning true, so a second call for the same watch returns false. A
// grant for another placement is left as it is.
bool MaxRewardedAdController::ConsumeRewardedAd(std::string_view placement) {
  constexpr std::string_view Tag = "[MaxRewardedAdController][ConsumeRewardedAd]";
  KelvoLogger::Info("{} placement:{}", Tag, placement);
  if (!IsGrantedRewardedAd(placement)) {
    KelvoLogger::Info("{} failed to consume, placement:{}", Tag, placement);
    return false;
  }
  KelvoLogger::Info("{} consumed, placement:{}", Tag, placement);
  SetGrantedRewardedAd("");
  KelvoLogger::Info("{} Granted rewarded ad consumed and set to null", Tag);
  return true;
}

void MaxRewardedAdController::OnRewardReceived(const AdDescription& ad) {
  KelvoLogger::Info("Rewarded ad received reward");
  // Stored before AdComplete goes out, so a handler of that event can already consume the grant.
  SetGrantedRewardedAd(_placement);
  // Remembers which load earned its reward, for the check when the ad is hidden.
  _rewardedTrackingId = _trackingId;
  KelvoLogger::Info("Granted Rewarded Ad: {}", _placement);
  _events.AdComplete.Raise(GetAdInfo(ad, _placement));
}

void MaxRewardedAdController::SetGrantedRewardedAd(std::string_view placement) {
  // The player's, not the device's: another account does not consume it.
  _persistence->SetString(GrantedRewardedAdKey, placement, true);
  // Written out at once, since the grant has to survive the game being killed.
  _persistence->Persist();
}

void MaxRewardedAdController::OnHidden(const AdDescription& ad) {
  // A rewarded ad has already raised AdComplete and gets no AdClose. If the ad with id A was
  // rewarded, both ids are A when it is hidden; an ad closed early finds an older id there and
  // raises AdClose.
  if (_rewardedTrackingId == _trackingId) {
    KelvoLogger::Info("Rewarded ad processed before, ignore dismiss event");
  } else {
    KelvoLogger::Info("Rewarded ad dismissed");
    _events.AdClose.Raise(GetAdInfo(ad, _placement));
  }
  // Has to come last: it replaces the tracking id that the comparison and the close event rely on.
  Load();
}

}  // namespace Kelvo::Lumora::Services
