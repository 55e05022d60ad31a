#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/player/player_record.h"
#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::App {
class GameConfig;
}

namespace Kelvo::Lumora::Player {

class MaxLifeProvider;
class TimeModel;
struct DuplicateSessionData;

// One change of the player: name only what changes, as in `Update({.coinToAdd = 10, .hammerToAdd = 1})`.
struct PlayerUpdate {
  std::optional<int64_t> userId;
  // Moves the player to another town.
  std::optional<UserTownData> userTownData;
  // The built levels of the current town's items.
  std::optional<std::vector<uint8_t>> townItemLevels;
  // Negative to spend. Nothing checks the balance; stars and hammers wrap at 16 bits.
  int64_t coinToAdd = 0;
  int starToAdd = 0;
  int hammerToAdd = 0;
  // Ignored under infinite life; lives stay between 0 and the capacity.
  int lifeToAdd = 0;
  bool updateToNextLevel = false;
  // The infinite-life period may have been changed in place; if it runs, lives are filled.
  bool modsChanged = false;
  std::optional<int64_t> lifeTimestamp;
};

// The single source of truth for the local player. Saving, syncing and the lives countdown all hang off Update, so
// whoever changes boosters, cards or the modifier in place calls Update afterwards. Handlers may call back in.
class PlayerModel final : public Object {
 public:
  // A record with more coins than this is taken to be damaged.
  static constexpr int64_t MaxPlausibleCoin = 1'000'000;

  PlayerModel();

  void Init(PlayerRecord record);
  // As Init, but a saved player is never fresh.
  void InitForLocalSave(PlayerRecord record);
  // Everything that is saved.
  const PlayerRecord& Record() const { return _record; }
  // What a server's record is held to; the limits follow the game's.
  void SetRecordLimits(RecordLimits limits) { _limits = limits; }

  // Without an argument, only gets the player saved and synced.
  void Update(const PlayerUpdate& update = {});

  // 0 until the server has given one.
  int64_t Id() const { return _record.id; }
  const std::string& Name() const { return _record.name; }
  const std::string& LastName() const { return _record.lastName; }
  std::string GetFullName() const;
  bool IsFreshUser() const { return _record.isFreshUser; }
  bool CanChangeName() const { return _record.canChangeName; }
  bool ProfileIsSetup() const { return _record.profileIsSetup; }
  // As the server's record said at the last login of this run; false before one.
  bool ServerProfileIsSetup() const { return _serverProfileIsSetup; }
  const PlayerCountry& Country() const { return _record.country; }
  bool CanCountryTestDiceAb() const;
  const PlayerAvatarData& AvatarData() const { return _record.avatarData; }
  // The social-network picture. Not saved.
  const std::string& PictureUrl() const { return _pictureUrl; }

  int64_t Coin() const { return _record.coin; }
  int Hammer() const { return _record.hammer; }
  int Star() const { return _record.star; }
  int NextLevel() const { return _record.nextLevel; }
  const UserTownData& TownData() const { return _record.townData; }
  PlayerBoosterData& PlayerBooster() { return _record.boosters; }
  const PlayerBoosterData& PlayerBooster() const { return _record.boosters; }
  PlayerCardData& PlayerCard() { return _record.cards; }
  const PlayerCardData& PlayerCard() const { return _record.cards; }

  int Life() const { return _record.life; }
  int GetMaxLife() const;
  // Unix seconds at which the running refill began, or NoLifeCountdown.
  int64_t LifeTimestamp() const { return _record.lifeTimestamp; }
  // A countdown should be running, but none is.
  bool ShouldSyncTimer() const;
  void SetToMaxLife();
  // Fills lives to a capacity that has just grown, even under infinite life.
  void IncreaseMaxLife();
  // Clamps lives to the capacity and stops a needless countdown. Returns whether that had to be saved.
  bool AdjustLife();
  void OnLifeRefill();

  const InfiniteLifeMod& InfiniteLife() const { return _record.infiniteLife; }
  bool IsInfiniteLifeActive() const;
  int64_t InfiniteLifeMillisecondsLeft() const;
  // In place: follow it with `Update({.modsChanged = true})`.
  void ExtendInfiniteLife(std::chrono::milliseconds duration);

  // These save the player.
  void UpdateName(std::string name, std::string lastName);
  void UpdateNameWithServer(std::string name, std::string lastName, bool canChangeName);
  // Does nothing for the current avatar.
  void UpdateAvatar(int avatarId, int bundleId);
  void UpdateBundlesWithNetwork(std::vector<int> bundleIds);

  // These leave the saving to the next Update.
  void SetId(int64_t id) { _record.id = id; }
  void SetIsFreshUser(bool isFreshUser) { _record.isFreshUser = isFreshUser; }
  void SetName(std::string name, std::string lastName);
  void SetAvatar(int avatarId, int bundleId);
  void SetPictureUrl(std::string pictureUrl) { _pictureUrl = std::move(pictureUrl); }
  void ResetAvatarAndSetPictureUrl(std::string pictureUrl);
  void SetupProfile(std::string name, int avatarId, int bundleId);
  // Keeps the name and the avatar that `KeepLocalProfile` names.
  void UpdatePlayerInfoWithServer(const Wire::UserInfoT& user);
  // A name or an avatar changed on this device that has not reached the server yet: a login must not take the server's
  // older one in its place, unless the server's name is locked.
  void KeepLocalProfile(bool name, bool avatar) {
    _keepLocalName = name;
    _keepLocalAvatar = avatar;
  }
  // Null changes nothing.
  void UpdateCountry(const Wire::CountryT* country);
  void UpdateModsWithNetworkPlayer(const std::vector<std::unique_ptr<Wire::ModT>>& mods);
  void ReplaceCards(const std::vector<std::unique_ptr<Wire::CardSlimT>>& cards);
  void MarkSeenCard(int cardId) { _record.cards.MarkSeenCard(cardId); }
  void ReduceCardAmount(int cardId, int amount) { _record.cards.ReduceCardAmount(cardId, amount); }

  // Replaces the local player with the server's. Raises OnPlayerModelSynced in place of OnPlayerModelUpdated.
  void UpdateWithNetworkPlayer(const Wire::PlayerT& player);
  // The same for holdings, level and town alone.
  void UpdateWithNetworkPlayerFromOtherDevice(const DuplicateSessionData& data);

  std::string ToString() const;
  std::string LifeToString() const;

  Event<> OnInit;
  // Last in every Update, when the whole change is in place. The events below it come in the middle of a change.
  Event<> OnPlayerModelUpdated;
  Event<> OnPlayerModelSynced;
  Event<> OnPlayerLevelUpdated;
  // With the number of stars added.
  Event<int64_t> OnPlayerStarUpdated;
  Event<> OnPlayerLifeRefilled;
  Event<> OnLifeRefilledForInfiniteMode;
  Event<> OnPlayerOutOfLive;
  Event<> OnPlayerAvatarUpdated;

 private:
  void SetNextLevel(int64_t level);
  void UpdateLife(int lifeToAdd);
  void UpdateLifeWithInfiniteMod();
  void StampLastUpdate();
  template <class Holdings>
  void MergeServerState(const Holdings& holdings, int64_t level, const Wire::TownT* town);

  Inject<MaxLifeProvider> _maxLife{this};
  Inject<TimeModel> _time{this};
  Inject<App::GameConfig> _config{this};
  PlayerRecord _record;
  RecordLimits _limits;
  std::string _pictureUrl;
  bool _serverProfileIsSetup = false;
  bool _keepLocalName = false;
  bool _keepLocalAvatar = false;
};

}  // namespace Kelvo::Lumora::Player
