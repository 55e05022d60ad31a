/*
 * Binds the services around the game in two layers with different lifetimes. The process layer
 * holds the platform and the wrappers of outside SDKs, which start once. The root layer holds the
 * controllers and tasks that work on top of them, and is built again with each root scope.
 * FirebaseInitController and FirebaseController, or OneSignalService and OneSignalController, are
 * such pairs.
 */
#include "app/installers/services_installer.h"

#include "app/services/ads/ad_mon_available_task.h"
#include "app/services/ads/ad_monetization_analytics.h"
#include "app/services/ads/interstitial_ad_controller.h"
#include "app/services/ads/max_ad_monetization_service.h"
#include "app/services/analytics/apps_flyer_service.h"
#include "app/services/analytics/firebase_controller.h"
#include "app/services/assets/cache_manager.h"
#include "app/services/device/haptic.h"
#include "app/services/device/installed_app_tracker_controller.h"
#include "app/services/diagnostics/network_logger.h"
#include "app/services/images/profile_picture_service.h"
#include "app/services/notifications/local_notification_service.h"
#include "app/services/notifications/one_signal_controller.h"
#include "app/services/notifications/one_signal_service.h"
#include "app/services/service_settings.h"
#include "app/services/social/facebook_controller.h"
#include "app/services/social/facebook_sdk_service.h"
#include "app/services/social/fb_connect_popup_controller.h"
#include "app/services/store/purchase_service.h"
#include "engine/runtime/scope.h"
#include "kit/ads/ad_tasks.h"
#include "platform/desktop/desktop_installer.h"
#include "ui/audio/main_audio_controller.h"

namespace Kelvo::Lumora::App {

using namespace Services;

// A service belongs here if starting it a second time in the same process must not happen. Moving
// one to InstallServices would create it anew with every soft restart.
void InstallPlatformServices(Scope& process) {
  Platform::InstallDesktopPlatform(process);
  process.Bind<ServiceSettings>();
  process.Bind<FirebaseInitController>();
  process.Bind<NetworkLogger, INetworkLogger>().Eager();
  process.Bind<AppsFlyerService, IAppsFlyerService>();
  process.Bind<OneSignalService, IOneSignalService>();
  process.Bind<FacebookSDKService>();
  process.Bind<Haptic, IHaptic>();
  process.Bind<InstalledAppTrackerController>();
}

// Nothing bound here may hold state that has to survive a soft restart, since the objects go with
// the root scope. Such state belongs in the process scope or in persistence.
void InstallServices(Scope& root) {
  root.Bind<CacheManager, ICacheManager>();
  root.Bind<KelvoAudioManager>();
  root.Bind<Ui::MainAudioService, Ui::IMainAudioService>();
  root.Bind<Ui::MainAudioController, Ui::IMainAudioController>();
  root.Bind<ImageRepo>();
  root.Bind<ProfilePictureService, IPictureService>();
  root.Bind<FirebaseController, IFirebaseController>();
  root.Bind<PurchaseService, IPurchaseService>();

  root.Bind<AdMonetizationAnalytics>();
  // One binding under two interfaces: whoever controls the ads and whoever reports the life cycle
  // of a level address the same service. Splitting it into two bindings would part the ad state
  // from the level events.
  root.Bind<MaxAdMonetizationService, IAdMonetizationController, Game::ILevelLifecycle>();
  root.Bind<AdMonAvailableTask>();
  root.Bind<AdWatchTask>();
  root.Bind<InterstitialAdController, IInterstitialAdController>();

  root.Bind<FacebookController, IFacebookController>();
  root.Bind<FbConnectPopupController, IFbConnectPopupController>();
  root.Bind<OneSignalController>();
  root.Bind<LocalNotificationService>();
}

}  // namespace Kelvo::Lumora::App
