/*
 * Registers the hub, the lucky spin and the video meter in one scope, each group from its data
 * providers up to its controller. The event features are not listed here: they bind their own
 * receivers, intros and network controllers, which the hub collects by interface.
 */
#include "meta/live_events/live_events_installer.h"

#include "analytics/lucky_spin_analytics.h"
#include "engine/runtime/scope.h"
#include "meta/live_events/hub/event_interactors.h"
#include "meta/live_events/hub/event_response_providers.h"
#include "meta/live_events/hub/event_routing.h"
#include "meta/live_events/hub/pm_event_controller.h"
#include "meta/live_events/hub/pm_event_presenter.h"
#include "meta/live_events/lucky_spin/lucky_spin_controller.h"
#include "meta/live_events/lucky_spin/lucky_spin_interactor.h"
#include "meta/live_events/lucky_spin/lucky_spin_model.h"
#include "meta/live_events/lucky_spin/lucky_spin_popup_controller.h"
#include "meta/live_events/video_meter/video_meter_controller.h"
#include "meta/live_events/video_meter/video_meter_interactor.h"

namespace Kelvo::Lumora::LiveEvents {

void InstallLiveEvents(Scope& main) {
  main.Bind<FetchAllResponseDataProvider>();
  main.Bind<UserResponseStateDataProvider>();
  main.Bind<EventRouting>();
  main.Bind<FetchEventInteractor>();
  main.Bind<UserEventStateInteractor>();
  main.Bind<FetchAllEventsTask>();
  main.Bind<FetchUserEventsTask>();
  // Bound under its interface because the controller below injects `IPMEventPresenter`, whereas it
  // asks for the two fetch tasks by their concrete types.
  main.Bind<PMEventPresenter, IPMEventPresenter>();
  main.Bind<PMEventController, IPMEventController>().Export();

  main.Bind<LuckySpinModel>();
  main.Bind<LuckySpinDataProvider>();
  main.Bind<LuckySpinInteractor>();
  main.Bind<Analytics::LuckySpinAnalytics, Analytics::ILuckySpinAnalytics>();
  main.Bind<LuckySpinPopupController>();
  main.Bind<LuckySpinIconController>();
  // Listed as a level lifecycle too, as is the video meter's controller, so whoever resolves that
  // interface reaches both.
  main.Bind<LuckySpinController, Game::ILevelLifecycle>().Export();

  main.Bind<VideoMeterDataProvider>();
  main.Bind<VideoMeterInteractor>();
  main.Bind<VideoMeterWatchTask>();
  main.Bind<VideoMeterIconController>();
  main.Bind<VideoMeterController, IVideoMeterController, Game::ILevelLifecycle>().Export();
}

}  // namespace Kelvo::Lumora::LiveEvents
