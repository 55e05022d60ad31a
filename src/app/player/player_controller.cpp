/*
 * Ties the player model to its saved copy, a Base64 text under one key. The constructor subscribes
 * to the model's events: an update saves and then raises OnPlayerDataPersisted, an avatar change
 * only saves, and a merge of server data saves and lifts the mark that asks for the server's
 * record.
 */
#include "app/player/player_controller.h"

#include "app/player/player_model.h"
#include "engine/storage/crypto.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr const char* NeedsServerRecordKey = "PlayerNeedsServerRecord";

}  // namespace

PlayerController::PlayerController() {
  _player->OnPlayerModelUpdated.Subscribe(this, &PlayerController::OnPlayerModelUpdated);
  _player->OnPlayerAvatarUpdated.Subscribe(this, &PlayerController::SavePlayerModel);
  _player->OnPlayerModelSynced.Subscribe(this, &PlayerController::OnPlayerModelSynced);
}

void PlayerController::SavePlayerModel() {
  _persistence->SetString(PlayerModelKey, GetPlayerDataAsString(), false);
  _persistence->Persist();
}

std::string PlayerController::GetPlayerDataAsString() const { return ToBase64(_player->Record().GetBytes()); }

std::optional<PlayerRecord> PlayerController::GetLocalPlayerData() const {
  const std::string text = _persistence->GetString(PlayerModelKey, "");
  // A missing save and an empty text both count as no player.
  if (text.empty()) return std::nullopt;
  const auto bytes = FromBase64(text);
  if (!bytes) throw UnreadableSave("The saved player is not Base64");
  return PlayerRecord::FromBytes(*bytes);
}

void PlayerController::CreateNewPlayer() {
  PlayerRecord record = PlayerRecord::NewPlayer();
  record.lastUpdate = ToUnixSeconds(_time->NowUnbiased());
  // Init does not raise OnPlayerModelUpdated itself, so the save and the event follow by hand.
  _player->Init(std::move(record));
  SavePlayerModel();
  OnPlayerDataPersisted.Raise();
}

void PlayerController::SetAsideUnreadableSave() {
  // The text is copied before its key is deleted, or it would be lost. RequireServerRecord comes
  // last because it ends in Persist, after all the changes.
  _persistence->SetString(UnreadableSaveKey, _persistence->GetString(PlayerModelKey, ""), false);
  _persistence->Delete(PlayerModelKey);
  RequireServerRecord(*_persistence);
}

void PlayerController::RequireServerRecord(IDataPersistenceWithDeletionList& persistence) {
  persistence.SetBool(NeedsServerRecordKey, true, false);
  persistence.Persist();
}

bool PlayerController::NeedsServerRecord() const { return _persistence->GetBool(NeedsServerRecordKey, false); }

void PlayerController::OnPlayerModelUpdated() {
  KelvoLogger::Info("[PlayerController]-[OnPlayerModelUpdated] newModel: {0}", _player->ToString());
  SavePlayerModel();
  OnPlayerDataPersisted.Raise();
}

void PlayerController::OnPlayerModelSynced() {
  KelvoLogger::Info("[PlayerController]-[OnPlayerModelSynced] newModel: {0}", _player->ToString());
  // Dropped before the save, so that the Persist call in SavePlayerModel comes after both changes.
  _persistence->Delete(NeedsServerRecordKey);
  SavePlayerModel();
}

}  // namespace Kelvo::Lumora::Player
