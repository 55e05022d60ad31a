#pragma once

#include <span>
#include <vector>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::Player {

// The tutorials that an account sees once. Numbered unlike the server's.
enum class FeatureTutorial {
  None,
  Glue,
  TileMaker,
  Ice,
  Chain,
  Grass,
  Frog,
  Bomb,
  LadyBug,
  ProfileAvatar,
  StarLeaderboard,
  KnightsChallengeIntro,
};

struct FeatureTutorialModel final : Object {
  // Every tutorial counts as completed until the server has listed it as still to be seen.
  bool IsTutorialCompleted(FeatureTutorial type) const;
  // None is ignored, since the server has no word for it.
  void CompleteTutorial(FeatureTutorial type);
  // Takes the server's list of those still to be seen, less what it has yet to hear of.
  void Update(std::span<const FeatureTutorial> unseen);
  // The server has heard of these; each removes one occurrence.
  void RemoveSyncedTutorials(std::span<const FeatureTutorial> synced);

  std::vector<FeatureTutorial> remainingTutorials;
  // Completed here but not yet acknowledged; may hold repeats.
  std::vector<FeatureTutorial> completedTutorials;
};

}  // namespace Kelvo::Lumora::Player
