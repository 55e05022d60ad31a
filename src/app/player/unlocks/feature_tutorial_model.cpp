/*
 * Keeps two lists in step: completing a tutorial moves it from remaining to completed, the
 * server's list replaces remaining, and an acknowledgement shortens completed.
 */
#include "app/player/unlocks/feature_tutorial_model.h"

#include <algorithm>

namespace Kelvo::Lumora::Player {
namespace {

void RemoveFirst(std::vector<FeatureTutorial>& list, FeatureTutorial type) {
  if (const auto found = std::ranges::find(list, type); found != list.end()) list.erase(found);
}

}  // namespace

bool FeatureTutorialModel::IsTutorialCompleted(FeatureTutorial type) const {
  return std::ranges::count(remainingTutorials, type) == 0;
}

void FeatureTutorialModel::CompleteTutorial(FeatureTutorial type) {
  if (type == FeatureTutorial::None) return;
  RemoveFirst(remainingTutorials, type);
  // Added even when the type was not remaining, so completing Ice twice reports it twice.
  completedTutorials.push_back(type);
}

void FeatureTutorialModel::Update(std::span<const FeatureTutorial> unseen) {
  remainingTutorials.clear();
  for (const FeatureTutorial type : unseen) {
    // With Ice completed but unacknowledged, a server list of Ice and Frog leaves only Frog.
    if (std::ranges::count(completedTutorials, type) == 0) remainingTutorials.push_back(type);
  }
}

void FeatureTutorialModel::RemoveSyncedTutorials(std::span<const FeatureTutorial> synced) {
  for (const FeatureTutorial type : synced) RemoveFirst(completedTutorials, type);
}

}  // namespace Kelvo::Lumora::Player
