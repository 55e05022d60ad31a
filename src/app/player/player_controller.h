#pragma once

#include <optional>
#include <string>

#include "app/player/i_player_model_saver.h"
#include "app/player/player_record.h"
#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Player {

class PlayerModel;
class TimeModel;

// Writes the player to disk on every change, and reads it back.
class PlayerController final : public Object, public IPlayerModelSaver {
 public:
  static constexpr const char* PlayerModelKey = "PlayerModelKey";
  // Where the text of an unreadable save is kept, for support.
  static constexpr const char* UnreadableSaveKey = "PlayerModelKeyUnreadable";

  PlayerController();

  void SavePlayerModel() override;
  // The player's record in Base64.
  std::string GetPlayerDataAsString() const;
  // Nothing when no player has been saved. Throws UnreadableSave.
  std::optional<PlayerRecord> GetLocalPlayerData() const;
  void CreateNewPlayer();

  // Keeps an unreadable save under UnreadableSaveKey, and marks the player created in its place as a stand-in.
  void SetAsideUnreadableSave();
  // While this holds, across restarts too, the local player must not be synced: the next login takes the server's
  // record. Merging server data into the model ends it.
  bool NeedsServerRecord() const;
  // Marks the saved player as out of date, at once and on disk.
  static void RequireServerRecord(IDataPersistenceWithDeletionList& persistence);

  // After a save that the server should hear of: not after a merge of its own data, nor after an avatar change.
  Event<> OnPlayerDataPersisted;

 private:
  void OnPlayerModelUpdated();
  void OnPlayerModelSynced();

  Inject<PlayerModel> _player{this};
  Inject<TimeModel> _time{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Player
