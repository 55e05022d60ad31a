#pragma once

#include <functional>

#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "foundation/queue/queue_task.h"
#include "meta/car_race/controller/car_race_main_controller.h"

namespace Kelvo::Lumora::Popups {
class IBadNetworkPopupController;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceAnalytics;
class CarRaceEventModel;
class OpenCarRaceSceneTask;
class CarRacePopupController;
class CarRaceStartPopup;

// The queue's item of the start popup: it shows the popup and, after a join, holds the queue until the race scene has
// closed, so that no other popup comes up in between.
class CarRaceShowPopupTask final : public QueueTask {
 public:
  CarRaceShowPopupTask(Weak<CarRacePopupController> controller, std::function<bool()> condition);
  void DismissPopup();
  void OnCancel() override;

 protected:
  Task<> Execute() override;

 private:
  Task<> PopupFlow(Ref<CarRaceStartPopup> popup);
  Task<> OnStartRaceClicked();
  void OnDismissClicked();
  void Hold(bool joined) { _holding.Resolve(joined); }

  Weak<CarRacePopupController> _controller;
  std::function<bool()> _condition;
  Weak<CarRaceStartPopup> _popup;
  Completion<bool> _holding;
};

// Decides when the start popup may be queued, and carries out its buttons: the join and the race scene.
class CarRacePopupController final : public Object, public ICarRaceSceneDisposeListener, public IInitializable {
 public:
  void Initialize() override;

  void Show(bool checkForSessionLimit);
  bool CanEnqueuePopup(bool checkForSessionLimit) const;
  bool CanShowPopup() const { return IsEventActiveAndNotInStage() || IsPreview(); }
  void UsePopupSessionLimit();
  Ref<CarRaceShowPopupTask> GetCarRaceShowPopupTask();

  // The popup's buttons, through its task.
  Task<bool> OnStartRaceClicked();
  // Ends when the race scene has closed.
  Task<> OpenCarRaceScene();
  Task<> TryEnqueueNoConnectionPopup();
  bool HasNoNetwork() const { return !_network->IsConnected(); }
  void OnPopupShown();
  void OnCarRaceSceneDispose() override;

 private:
  bool IsEventActiveAndNotInStage() const;
  bool IsPreview() const;

  Inject<CarRaceEventModel> _eventModel{this};
  Inject<CarRaceAnalytics> _analytics{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<IQueueController> _queue{this};
  Inject<CarRaceNetworkController> _raceNetwork{this};
  Inject<OpenCarRaceSceneTask> _openScene{this};
  Inject<Popups::IBadNetworkPopupController> _badNetwork{this};
  Inject<SignalBus> _signals{this};
  std::optional<Completion<>> _sceneClosed;
  Ref<CarRaceShowPopupTask> _lastTask;
};

}  // namespace Kelvo::Lumora::CarRace
