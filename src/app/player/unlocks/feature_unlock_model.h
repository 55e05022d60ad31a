#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Tutorials {
class TutorialModel;
}

namespace Kelvo::Lumora::Player {

// Numbered unlike the server's.
enum class FeatureUnlockType {
  None,
  Glue,
  TileMaker,
  Ice,
  Chain,
  Grass,
  Bomb,
  Frog,
  CardCollection,
  PuzzleCalendar,
  Journey,
  Timer,
  Coin,
};

enum class FeatureUnlockCategory { None, Blocker, Feature, Reward };

struct FeatureUnlockData {
  bool operator==(const FeatureUnlockData&) const = default;

  FeatureUnlockType type = FeatureUnlockType::None;
  FeatureUnlockCategory category = FeatureUnlockCategory::None;
  int unlockLevel = 0;
  // Where the progress bar towards this unlock starts.
  int prevFeatureUnlockLevel = 0;
};

// A feature's level as the server or the designers give it.
struct FeatureUnlockRule {
  static constexpr int DisableFeatureCode = -1;
  // Wherever the player's level group has the level that the designers named.
  static constexpr int UseAbLevelCode = -2;

  FeatureUnlockType type = FeatureUnlockType::None;
  int64_t level = DisableFeatureCode;
};

// The levels at which blockers and features reach the player.
class FeatureUnlockModel final : public Object {
 public:
  // -1 for a feature that never unlocks.
  int GetUnlockLevelForFeature(FeatureUnlockType type) const;
  // The first unlock at or after `myLevel`. Its type is None when there is none, and during the opening levels.
  FeatureUnlockData GetNextFeatureUnlock(int myLevel) const;

  // Sorted by level.
  const std::vector<FeatureUnlockData>& UnlockData() const { return _unlockData; }
  void SetUnlockData(std::vector<FeatureUnlockData> unlocks) { _unlockData = std::move(unlocks); }

  // Takes the list of the server's game configuration, and raises OnDataFetched.
  void Update(const std::vector<std::unique_ptr<Wire::FeatureUnlockT>>& unlocks);
  // Empty until that has arrived.
  const std::vector<FeatureUnlockRule>& RemoteUnlockData() const { return _remoteUnlockData; }

  Event<> OnDataFetched;

 private:
  Inject<Tutorials::TutorialModel> _tutorials{this};
  std::vector<FeatureUnlockData> _unlockData;
  std::vector<FeatureUnlockRule> _remoteUnlockData;
};

}  // namespace Kelvo::Lumora::Player
