#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::App {

// The contexts of the action queue: one for each screen that has popups of its own.
namespace QueueContexts {
inline constexpr char Town[] = "Town";
inline constexpr char TownBuild[] = "TownBuild";
inline constexpr char Game[] = "Game";
inline constexpr char CarRace[] = "CarRace";
inline constexpr char TownComplete[] = "TownComplete";
inline constexpr char Leaderboard[] = "Leaderboard";
inline constexpr char CardCollection[] = "CardCollection";
inline constexpr char Duel[] = "Duel";
inline constexpr char Journey[] = "Journey";
}  // namespace QueueContexts

// Their priorities are the table "QueuePriorities".
enum class PebblemoorQueueItemType {
  Game,
  Popup,
  Tutorial,
  Tooltip,
  Menu,
  Shop,
  CarRace,
  CardCollection,
  KnightChallenge,
  RemoveAdOffer,
  AvatarOffer,
  SceneOpen
};

}  // namespace Kelvo::Lumora::App
