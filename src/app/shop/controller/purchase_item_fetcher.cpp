/*
 * Turns logins and frame ticks into catalogue updates. A login fetches first and starts the
 * countdown only when that fetch has ended; active ticks then count frames until the next one.
 * Both paths end in `Fetch`, which starts the count again.
 */
#include "app/shop/controller/purchase_item_fetcher.h"

#include <cmath>
#include <limits>

#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/commands/auth_command_response_signal.h"

namespace Kelvo::Lumora::Shop {
namespace {

// In frames of a 60th of a second; a longer frame counts as as many as it lasted.
constexpr int PeriodicRequestLimit = 900;
constexpr float FramesPerSecond = 60;

void Log(std::string_view message) { KelvoLogger::Info("[PurchaseItemFetcher] {}", message); }

}  // namespace

void PurchaseItemFetcher::Initialize() {
  _signals->On<Network::AuthCommandResponseSignal>().Subscribe(
      this, [this](const Network::AuthCommandResponseSignal&) { OnAuthCompleted().RunSilent(); });
  // The login may have come before the subscription, and its signal would then be missed.
  if (_auth->IsAuthenticated()) OnAuthCompleted().RunSilent();
}

Task<> PurchaseItemFetcher::OnAuthCompleted() {
  Log("***** OnAuthCompleted *****");
  co_await Fetch();
  _isActive = true;
}

void PurchaseItemFetcher::Tick() {
  if (!_isActive) return;
  _framesSinceFetch +=
      std::max(1, static_cast<int>(std::lround(GetRuntime().DeltaTime(Clock::Unscaled) * FramesPerSecond)));
  if (_framesSinceFetch > PeriodicRequestLimit) FetchShopItemsImmediately();
}

double PurchaseItemFetcher::SecondsUntilTick() const {
  if (!_isActive) return std::numeric_limits<double>::infinity();
  // The 1 matches the strict comparison in `Tick`: at 900 frames one more is due, so this gives
  // 1/60 s, not 0.
  return std::max(0, PeriodicRequestLimit + 1 - _framesSinceFetch) / FramesPerSecond;
}

void PurchaseItemFetcher::Pause() {
  _isActive = false;
  Log("PAUSED");
}

void PurchaseItemFetcher::Resume(bool fetchImmediately) {
  if (_isActive || _project->IsSwitchSceneInProgress()) return;
  // Without the fetch the count goes on from where the pause left it: at 600, 301 frames remain.
  if (fetchImmediately) FetchShopItemsImmediately();
  Log(fmt::format("RESUMED, fetchImmediately: {0}", BoolText(fetchImmediately)));
  _isActive = true;
}

Task<> PurchaseItemFetcher::Fetch() {
  Log("***** Try Fetch Shop Items *****");
  // Reset before the network check, so that an offline try waits a whole period instead of
  // repeating at each tick.
  _framesSinceFetch = 0;
  if (_network->IsNotReachableToNetwork()) co_return Log("***** Not connected yet, postpone purchase item fetch...");
  co_await _purchases->UpdatePurchaseItems();
}

}  // namespace Kelvo::Lumora::Shop
