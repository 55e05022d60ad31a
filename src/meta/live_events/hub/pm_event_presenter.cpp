#include "meta/live_events/hub/pm_event_presenter.h"

#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/live_events/i_event_intro.h"
#include "meta/profile/i_player_setup_profile_controller.h"

namespace Kelvo::Lumora::LiveEvents {

const std::vector<Ref<IEventIntro>>& PMEventPresenter::Intros() {
  if (!_didCollect) {
    _didCollect = true;
    _intros = GetScope().ResolveAll<IEventIntro>();
    std::ranges::stable_sort(_intros, {}, [](const auto& intro) { return intro->Turn(); });
  }
  return _intros;
}

Task<> PMEventPresenter::RegisterEvents(bool isAnyEventActive) {
  KelvoLogger::Info("[PMEventPresenter][TryShowPossibleEventOnSchedule]");
  co_await _playerSetupProfileController->TryShow(false, isAnyEventActive, nullptr);
  // A copy, since a turn may take long and the list is the same for every cycle.
  const std::vector<Ref<IEventIntro>> intros = Intros();
  for (const auto& intro : intros) {
    if (intro->Turn() == EventIntroTurn::CardCollectionTutorial) {
      // The tutorial queues itself and is not waited for.
      intro->TryShowIntro().RunSilent();
    } else {
      co_await intro->TryShowIntro();
    }
  }
}

}  // namespace Kelvo::Lumora::LiveEvents
