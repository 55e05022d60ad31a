/*
 * Plays ads as sheets, where the chosen button decides which events are raised. Load has to
 * succeed before each showing, because Play uses up the loaded ad.
 */
#include "platform/desktop/desktop_ads.h"

#include <nlohmann/json.hpp>

#include "platform/desktop/record_file.h"
#include "platform/desktop/sheet.h"

namespace Kelvo::Platform {

namespace {

const Sheet AdSheet{
    "Platform/ad_heading", "Platform/ad_message", {"WatchToEnd", "Skip", "VisitAdvertiser", "FailToPlay"}};

}  // namespace

DesktopAdUnit::DesktopAdUnit(AdFormat format, std::string adUnitId)
    : _format(format), _description{"TestNetwork", 0, std::move(adUnitId), EnumName(format)} {}

void DesktopAdUnit::Load() {
  // The sheet may be asked for just as a screen of new words opens: its own words are drawn from now on, while
  // nothing waits for them.
  DrawAhead(*this, AdSheet);
  const auto answer = [this] {
    // Without a "no_fill" entry the load succeeds.
    _isReady = !LoadState(*this, "ads", Json::object()).value("no_fill", false);
    if (_isReady) {
      Loaded.Raise(_description);
    } else {
      LoadFailed.Raise({"NoFill", "No ad is available"});
    }
  };
  // Answers after Load has returned, so a handler subscribed right after the call is still
  // reached.
  After(0, answer, Clock::Unscaled);
}

Task<> DesktopAdUnit::Play() {
  // Cleared before the sheet opens, so an ad that then fails is used up too.
  _isReady = false;
  const std::string choice = co_await Ask(*this, AdSheet);
  if (choice == "FailToPlay") {
    DisplayFailed.Raise({"DisplayFailed", "The test ad was told to fail"}, _description);
    co_return;
  }
  Displayed.Raise(_description);
  RevenuePaid.Raise(_description);
  if (choice == "VisitAdvertiser") Clicked.Raise(_description);
  // "VisitAdvertiser" earns the reward as well; an interstitial never does.
  if (choice != "Skip" && _format == AdFormat::Rewarded) RewardReceived.Raise(_description);
  Hidden.Raise(_description);
}

Task<> DesktopAds::Initialize(std::string, std::string) {
  co_await NextFrame();
  _isInitialized = true;
}

IAdUnit& DesktopAds::Unit(AdFormat format, const std::string& adUnitId) {
  Ref<DesktopAdUnit>& unit = _units[format];
  // Made at the first request and kept in _units, so the reference holds as long as this object.
  if (!unit) unit = Make<DesktopAdUnit>(format, adUnitId);
  return *unit;
}

}  // namespace Kelvo::Platform
