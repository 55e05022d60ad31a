#pragma once

#include <functional>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "foundation/queue/queue_task.h"
#include "meta/car_race/controller/car_race_main_controller.h"

namespace Kelvo::Lumora::MainScene {
class ILoadingViewController;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceEventModel;
class OpenCarRaceSceneTask;
class CarRacePopupController;
class CarRaceShowPopupTask;
class CarRaceShowSceneController;

// Opens the race scene, holds the queue until it has closed, and then offers the next stage's start popup.
class CarRaceShowSceneTask final : public QueueTask {
 public:
  CarRaceShowSceneTask(Weak<CarRaceShowSceneController> opener, Ref<CarRaceShowPopupTask> nextPopup);
  void OnCancel() override;

 protected:
  Task<> Execute() override;

 private:
  Task<> OnSceneOpened();

  Weak<CarRaceShowSceneController> _opener;
  Ref<CarRaceShowPopupTask> _nextPopup;
};

// Runs a call behind the loading spinner, then one step or the other by its result.
class ExecuteWithLoadingViewTask final : public QueueTask {
 public:
  using Step = std::function<Task<>()>;
  ExecuteWithLoadingViewTask(std::function<Task<bool>()> network, Step onSuccess, Step onFailure)
      : _network(std::move(network)), _onSuccess(std::move(onSuccess)), _onFailure(std::move(onFailure)) {}

 protected:
  Task<> Execute() override;

 private:
  Inject<MainScene::ILoadingViewController> _loading{this};
  std::function<Task<bool>()> _network;
  Step _onSuccess;
  Step _onFailure;
};

// The way into the race scene from the icon and the session's offer; the start popup opens it itself after a join.
class CarRaceShowSceneController final : public Object, public ICarRaceSceneDisposeListener {
 public:
  // Through the queue, or at once inside the caller's own item.
  Task<> Show(bool showInternal);
  // Syncs the race behind the spinner first. A finished race, or one whose event is over, opens as it stands.
  void SyncAndShow();
  void OnCarRaceSceneDispose() override { CompleteSceneAwaiterTask(); }

  // The scene task's side.
  Task<> OpenCarRaceScene();
  Task<> AwaitForSceneDispose();
  bool CanShowPopup(bool checkForSessionLimit) const;
  void UsePopupSessionLimit();
  bool DidWin() const;
  void CompleteSceneAwaiterTask();

 private:
  Task<bool> SyncCarRaceData();
  Task<> OpenCarRaceSceneInternally() { return Show(true); }
  Task<> TimeoutPopup();

  Inject<CarRaceEventModel> _eventModel{this};
  Inject<CarRacePopupController> _popups{this};
  Inject<CarRaceNetworkController> _raceNetwork{this};
  Inject<KelvoLib::INetworkChecker> _network{this};
  Inject<IQueueController> _queue{this};
  Inject<OpenCarRaceSceneTask> _openScene{this};
  Ref<CarRaceShowSceneTask> _lastShowTask;
  Ref<ExecuteWithLoadingViewTask> _lastSyncTask;
  std::optional<Completion<>> _sceneAwaiter;
};

}  // namespace Kelvo::Lumora::CarRace
