// The self-contained steps of the start-up sequence.
#pragma once

#include "app/network/fetch_game_config_request_web_command.h"
#include "app/startup/i_town_data_load_task.h"
#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "protocol/transport/generic_web_request_task.h"

namespace Kelvo::Engine {
class AssetStore;
class Settings;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora {
namespace Analytics {
class AppAnalytics;
}
namespace Network {
class RemoteHost;
}
namespace Player {
class PlayerModel;
}
namespace Town {
class TownModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::App {

class IEngineVersionReader;

// Throws away what was downloaded for another version of the engine.
class CacheCleanService final : public Object {
 public:
  void CleanCache();

 private:
  Inject<Settings> _settings{this};
  Inject<AssetStore> _assets{this};
  Inject<IEngineVersionReader> _engineVersion{this};
};

// Tells the asset store where downloads come from.
class AddressableInitTask final : public Object {
 public:
  void Execute();

 private:
  Inject<AssetStore> _assets{this};
  Inject<Network::RemoteHost> _host{this};
};

// False at once when the device has no network.
class FetchGameConfigTask final : public Network::GenericWebRequestTask<Network::FetchGameConfigRequestWebCommand> {
 public:
  static constexpr float Timeout = 10;

  FetchGameConfigTask() : GenericWebRequestTask(Timeout) {}
  Task<bool> Execute() override;

 private:
  Inject<INetworkChecker> _network{this};
};

class TownDataLoadTask final : public Object, public ITownDataLoadTask {
 public:
  Task<bool> Execute() override;

 private:
  Inject<Town::TownModel> _town{this};
  Inject<Player::PlayerModel> _player{this};
};

// Downloads the levels that are not shipped with the game. True once they are all on the device.
class CacheRemoteLevelsTask final : public Object {
 public:
  Task<bool> Execute();
};

class LogInstalledAppsTask final : public Object {
 public:
  void Execute();

 private:
  Inject<Analytics::AppAnalytics> _analytics{this};
};

}  // namespace Kelvo::Lumora::App
