#pragma once

#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/tasks/base_task.h"
#include "protocol/transport/abstract_web_command.h"
#include "protocol/transport/generic_web_request_task.h"

namespace Kelvo::Engine {
class SignalBus;
}

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Network {
class IRewardResponseHelper;
}

namespace Kelvo::Lumora::CarRace {

class CarRaceEventModel;
class CarRaceRewardModel;
class ICarRaceCacheHelper;

// Fired after every claim and exit whose reply has been applied, also one that came too late for its task.
struct CarRaceClaimExitSignal {};

// How long the race's calls may take before their tasks give up; a late reply is still applied.
inline constexpr float CarRaceCallTimeout = 10;

// Joins a race. A reply without one is a failure: there would be no race to show.
class CarRaceStartRequestCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<CarRaceEventModel> _eventModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<ICarRaceCacheHelper> _cache{this};
};

// Reports the own score; the server's answer replaces it.
class CarRaceStateSyncCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();

 private:
  Inject<CarRaceEventModel> _eventModel{this};
  Inject<Player::PlayerModel> _player{this};
};

// Leaves a finished race: claims a win's rewards, or pays for the retry that the player chose.
class CarRaceClaimAndExitCommand final : public Network::AbstractWebCommand {
 public:
  Task<Network::WebResult> Send();
  // A claim sent from this device whose answer never came, of a race that the model no longer holds: its round has
  // ended since the answer was lost. The server answers it again as it did the first, and its rewards are paid here.
  bool HasLostClaim() const;
  Task<Network::WebResult> SendLost();

 private:
  Inject<CarRaceEventModel> _eventModel{this};
  Inject<CarRaceRewardModel> _rewardModel{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<ICarRaceCacheHelper> _cache{this};
  Inject<Network::IRewardResponseHelper> _rewards{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<SignalBus> _signals{this};
};

class CarRaceStartMyRaceTask final : public Network::GenericWebRequestTask<CarRaceStartRequestCommand> {
 public:
  CarRaceStartMyRaceTask() : GenericWebRequestTask(CarRaceCallTimeout) {}
};

class CarRaceStateSyncTask final : public Network::GenericWebRequestTask<CarRaceStateSyncCommand> {
 public:
  CarRaceStateSyncTask() : GenericWebRequestTask(CarRaceCallTimeout) {}
};

class CarRaceClaimAndExitTask final : public Network::GenericWebRequestTask<CarRaceClaimAndExitCommand> {
 public:
  CarRaceClaimAndExitTask() : GenericWebRequestTask(CarRaceCallTimeout) {}
};

}  // namespace Kelvo::Lumora::CarRace
