#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/player/infinite_life_mod.h"
#include "app/player/player_avatar_data.h"
#include "app/player/player_booster_data.h"
#include "app/player/player_card_data.h"
#include "app/player/user_town_data.h"
#include "engine/storage/bytes.h"

namespace Kelvo::Lumora::Player {

// The life timestamp while no refill runs.
inline constexpr int64_t NoLifeCountdown = -1;

struct PlayerCountry {
  std::string countryCode;
  // The code is a stand-in, not the player's own.
  bool isDefault = false;
};

struct UnreadableSave : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The last level and the last town that exist.
struct RecordLimits {
  int maxLevel = 0;
  int maxTown = 0;
};

// The part of the player that survives a restart. Its stored form is schemas/player_data.fbs.
struct PlayerRecord {
  static PlayerRecord NewPlayer();
  // Throws UnreadableSave unless the bytes hold a whole, sound record.
  static PlayerRecord FromBytes(ByteSpan bytes);
  Bytes GetBytes() const;
  // Brings back within bounds what no game writes: a balance below zero becomes zero, and a level or town beyond the
  // last becomes the last (the level after the last is that of a player who has played them all). Returns a line for
  // each repair.
  std::vector<std::string> Repair(const RecordLimits& limits);

  int64_t id = 0;
  std::string name;
  std::string lastName;
  bool isFreshUser = false;
  bool canChangeName = false;
  bool profileIsSetup = false;
  PlayerCountry country;
  PlayerAvatarData avatarData;
  UserTownData townData;

  int64_t coin = 0;
  uint16_t hammer = 0;
  uint16_t star = 0;
  uint8_t life = 0;
  uint16_t nextLevel = 0;
  PlayerBoosterData boosters;
  InfiniteLifeMod infiniteLife;
  PlayerCardData cards;

  // Unix seconds.
  int64_t lifeTimestamp = NoLifeCountdown;
  int64_t lastUpdate = 0;
};

}  // namespace Kelvo::Lumora::Player
