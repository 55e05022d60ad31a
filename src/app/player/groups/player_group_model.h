#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Player {

// The asset name of each level, by its number.
using LevelGroup = std::map<int, std::string>;

// An experiment that splits the players into groups with level tables of their own.
struct TestData {
  bool isActive = false;
  // A new id has every player drawn again.
  int testId = 0;
  int groupCount = 0;
};

// By the test's name.
using TestModel = std::map<std::string, TestData>;

// The player's level group; this much is stored.
struct PlayerGroup {
  LevelGroup levelGroup;
  // The tests as they were last downloaded.
  TestModel testStatus;
  // "group_<n>", "dice_<n>" or "default".
  std::string groupKey;
  // Of the test that assigned the group; -1 for the default group.
  int testId = 0;
  std::string testName;
};

// The order in which this player meets the levels. Empty until PlayerGroupController::Init has run.
struct PlayerGroupModel final : Object, PlayerGroup {
  // Nothing beyond the end of the table.
  std::optional<std::string> LevelAssetName(int level) const {
    const auto found = levelGroup.find(level);
    return found == levelGroup.end() ? std::nullopt : std::optional(found->second);
  }
  void Update(PlayerGroup group) { static_cast<PlayerGroup&>(*this) = std::move(group); }

  bool isSecondaryCatalogInitialized = false;
};

}  // namespace Kelvo::Lumora::Player
