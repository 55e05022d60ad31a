/*
 * Prepares the local player at start-up, from a readable save if there is one and as a new player
 * otherwise. Execute sets the device id and the limits and restores the caches before it loads or
 * creates the player; LoadPlayer takes its bounds from those limits. A switch to a new account
 * ignores the save and adds the coins that the switch carries.
 */
#include "app/player/prepare_local_player_task.h"

#include "app/player/device_id_retrieval_task.h"
#include "app/player/i_life_countdown_service.h"
#include "app/player/i_local_player_cache.h"
#include "app/player/limits/limit_model.h"
#include "app/player/out_of_sync_progress_lost_tracker.h"
#include "app/player/player_controller.h"
#include "app/player/player_model.h"
#include "app/player/player_switch_model.h"
#include "app/services/diagnostics/i_network_logger.h"
#include "app/startup/game_config.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/town/model/town_model.h"
#include "protocol/transport/user_credentials_model.h"

namespace Kelvo::Lumora::Player {

void PrepareLocalPlayerTask::Execute() {
  const bool isSwitchToNewPlayer = _switch->IsNewPlayer();
  std::optional<PlayerRecord> saved = isSwitchToNewPlayer ? std::nullopt : ReadSavedPlayer();

  KelvoLogger::Info("*** Retrieve Device Id");
  _credentials->SetDeviceId(_deviceId->Execute());
  _limits->Update(App::GameConfig::MaxLevelId, App::GameConfig::MaxTownId);
  for (const Ref<ILocalPlayerCache>& cache : GetScope().ResolveAll<ILocalPlayerCache>()) cache->RestoreFromCache();

  if (saved) {
    LoadPlayer(std::move(*saved));
  } else {
    KelvoLogger::Info("[PrepareLocalPlayerTask][CreateNewLocalPlayer] there is no local player data.");
    _playerController->CreateNewPlayer();
  }

  _progressLossTracker->Execute(/*shouldIgnoreCheck=*/isSwitchToNewPlayer);
  if (isSwitchToNewPlayer) {
    // The coins must be read before OnNewFbPlayerCreated, which sets the stored amount to 0.
    _player->Update({.coinToAdd = _switch->CoinAmount()});
    _switch->OnNewFbPlayerCreated();
  }
}

// Empty both when there is no save and when it is unreadable, so Execute creates a player either
// way. Other exceptions pass through.
std::optional<PlayerRecord> PrepareLocalPlayerTask::ReadSavedPlayer() {
  try {
    return _playerController->GetLocalPlayerData();
  } catch (const UnreadableSave& error) {
    KelvoLogger::Error("[PrepareLocalPlayerTask] {0}; it is set aside until the server's record arrives", error.what());
    _playerController->SetAsideUnreadableSave();
    return std::nullopt;
  }
}

// A town counts as held only if both of its assets are present. If towns 5 and 4 each lack one and
// town 3 has both, a start from 5 gives 3. Town 1 is the answer of last resort and is not checked.
int PrepareLocalPlayerTask::FurthestHeldTown(int town) const {
  for (int id = town; id > 1; --id) {
    if (_assets->IsPresent(Town::TownKey(id)) && _assets->IsPresent(Town::TownDataKey(id))) return id;
  }
  return 1;
}

void PrepareLocalPlayerTask::LoadPlayer(PlayerRecord record) {
  KelvoLogger::Info("[PrepareLocalPlayerTask][ReadLocalPlayerData] local player save found.");
  const bool needsCoinRepair = record.coin > PlayerModel::MaxPlausibleCoin;
  if (needsCoinRepair) {
    KelvoLogger::Info("***** INT -> LONG bug fix workaround applied, weird coin : {0} ***** ", record.coin);
    _networkLogger->LogIntToLong(record.coin, _player->Id());
  }
  // A save edited by hand would otherwise show negative balances or open a town or level that does not exist.
  const bool isBeyondLastTown = record.townData.id > _limits->Bounds().maxTown;
  // Repair pulls the town back to the last one, so the test above has to come first. With 10
  // towns, a saved 14 becomes 10 here and then 8 if that is the furthest one held.
  std::vector<std::string> repairs = record.Repair(_limits->Bounds());
  // No game has gone beyond the last town, and the last may be one still to download, which an offline start could
  // never open: such a player stands in the furthest town that the device holds.
  if (isBeyondLastTown) {
    const int held = FurthestHeldTown(record.townData.id);
    if (held != record.townData.id) {
      repairs.push_back(fmt::format("town {} became {}, which the device holds", record.townData.id, held));
      // The whole town data is replaced, since the saved levels belong to the town that is being
      // left.
      record.townData = {.id = held};
    }
  }
  for (const std::string& repair : repairs)
    KelvoLogger::Warn("[PrepareLocalPlayerTask] Saved player repaired: {0}", repair);
  _player->InitForLocalSave(std::move(record));
  _lifeCountdown->AdjustMaxLife();
  // A save that needed no change is not written again.
  if (needsCoinRepair || !repairs.empty()) _playerController->SavePlayerModel();
}

}  // namespace Kelvo::Lumora::Player
