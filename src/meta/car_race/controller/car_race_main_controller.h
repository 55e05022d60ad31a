#pragma once

#include "board/session/i_level_lifecycle.h"
#include "engine/core.h"
#include "meta/car_race/i_car_race_main_controller.h"
#include "meta/car_race/network/car_race_network_controller.h"
#include "meta/live_events/i_event_intro.h"

namespace Kelvo::Lumora::CarRace {

class CarRaceClaimAndExitCommand;
class CarRaceEventModel;
class CarRaceIconController;
class CarRacePopupController;
class CarRaceShowSceneController;

// Heard when the race scene has closed.
class ICarRaceSceneDisposeListener {
 public:
  virtual ~ICarRaceSceneDisposeListener() = default;

  virtual void OnCarRaceSceneDispose() = 0;
};

// The four ways into the race: the session's offer, every won level, a tap on the icon and the scene's close.
class CarRaceMainController final : public Object,
                                    public ICarRaceMainController,
                                    public ICarRaceNetworkLister,
                                    public ICarRaceSceneDisposeListener,
                                    public Game::ILevelLifecycle,
                                    public LiveEvents::IEventIntro,
                                    public IInitializable {
 public:
  void Initialize() override;

  Task<> TryShow() override;
  // A point for the own racer while the event runs, kept on the device and synced.
  void OnLevelCompleted() override;
  std::string_view LifecycleName() const override { return "CarRace"; }

  LiveEvents::EventIntroTurn Turn() const override { return LiveEvents::EventIntroTurn::CarRace; }
  Task<> TryShowIntro() override { return TryShow(); }

  void CarRaceNetworkOnEventUpdateResponse() override { ProcessOnEventUpdateResponse().RunSilent(); }
  void OnCarRaceSceneDispose() override;

  void OnCarRaceIconClicked();
  void OnCarRaceIconPreviewClicked();

 private:
  Task<> ProcessOnEventUpdateResponse();
  bool CanShow() const;

  Inject<CarRaceEventModel> _eventModel{this};
  Inject<ICarRaceCacheHelper> _cache{this};
  Inject<CarRaceNetworkController> _network{this};
  Inject<CarRaceIconController> _icon{this};
  Inject<CarRacePopupController> _popup{this};
  Inject<CarRaceShowSceneController> _sceneOpener{this};
  Inject<CarRaceClaimAndExitCommand> _claim{this};
};

}  // namespace Kelvo::Lumora::CarRace
