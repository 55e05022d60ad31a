/*
 * Declares the profile's analytics as an interface and the class that implements it on top of the
 * common analytics base. Callers can depend on the interface alone.
 */
#pragma once

#include "analytics/analytics_base.h"
#include "analytics/currency_locations.h"

namespace Kelvo::Lumora::Shop {
struct CostBaseModel;
}

namespace Kelvo::Lumora::Analytics {

// A declaration is enough for the injected member below; the source file includes the full class
// before calling it.
class FirebaseRecommendedAnalytics;

// The profile's events: its set-up, the avatar chosen, the profile popup and the bundles bought.
class IPlayerProfileAnalytics {
 public:
  virtual ~IPlayerProfileAnalytics() = default;

  virtual void SetupPopupOpenEvent() = 0;
  virtual void SetupPopupConfirmEvent() = 0;
  virtual void ProfilePopupActionEvent(bool addMoreClicked) = 0;
  // Sends the unlock event only. Coins paid for the bundle are reported by
  // SpendVirtualCurrencyEvent, and neither method calls the other, so a purchase with coins needs
  // both calls.
  virtual void UnlockAvatarEvent(int bundleId, const Shop::CostBaseModel& cost) = 0;
  // The amount is narrowed to an int on its way to the currency report, so it has to fit in one.
  virtual void SpendVirtualCurrencyEvent(SpendLocation location, int64_t coinAmount, int bundleId) = 0;
  virtual void ProfileAvatarChangeEvent(int avatarId, int bundleId) = 0;
};

class PlayerProfileAnalytics final : public AnalyticsBase, public IPlayerProfileAnalytics {
 public:
  void SetupPopupOpenEvent() override;
  void SetupPopupConfirmEvent() override;
  void ProfilePopupActionEvent(bool addMoreClicked) override;
  void UnlockAvatarEvent(int bundleId, const Shop::CostBaseModel& cost) override;
  void SpendVirtualCurrencyEvent(SpendLocation location, int64_t coinAmount, int bundleId) override;
  void ProfileAvatarChangeEvent(int avatarId, int bundleId) override;

 private:
  Inject<FirebaseRecommendedAnalytics> _recommended{this};
};

}  // namespace Kelvo::Lumora::Analytics
