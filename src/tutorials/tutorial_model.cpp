/*
 * Answers which tutorials are done from the persistence, and stores a new result when one ends.
 * The single flags are written with SetBool but read through Flag, which takes a number above zero
 * as done, so the two must agree on that. The first-level and town tutorials also count as done by
 * one shared legacy flag. Booster tutorials are kept as a list of types under one key.
 */
#include "tutorials/tutorial_model.h"

#include <nlohmann/json.hpp>

#include "app/player/groups/player_group_model.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

constexpr std::string_view FirstLevelTutorialKey = "FirstLevelTutorialCompleted";
constexpr std::string_view TownTutorialKey = "TownTutorialCompleted";
constexpr std::string_view LeaderboardTutorialKey = "LeaderboardTutorialCompleted";
constexpr std::string_view ProfileAvatarTutorialKey = "ProfileAvatarTutorialCompleted";
constexpr std::string_view CardCollectionTutorialKey = "CardCollectionTutorialCompleted";
constexpr std::string_view LadyBugTutorialKey = "LadyBugTutorialCompleted";
constexpr std::string_view BoosterTutorialKey = "BoosterTutorialCompleted";
// Stands for both opening tutorials; only ever read.
constexpr std::string_view LegacyTutorialKey = "TutorialCompleted";

constexpr std::string_view ShortOpeningFirstLevel = "id_2";
constexpr int ShortOpeningLength = 3;
constexpr int FullOpeningLength = 5;

}  // namespace

bool TutorialModel::IsFirstLevelTutorialCompleted() const {
  return Flag(LegacyTutorialKey) || Flag(FirstLevelTutorialKey);
}
bool TutorialModel::IsTownTutorialCompleted() const { return Flag(LegacyTutorialKey) || Flag(TownTutorialKey); }
bool TutorialModel::IsLadyBugTutorialCompleted() const { return Flag(LadyBugTutorialKey); }
bool TutorialModel::IsLeaderboardTutorialCompleted() const { return Flag(LeaderboardTutorialKey); }
bool TutorialModel::IsCardCollectionTutorialCompleted() const { return Flag(CardCollectionTutorialKey); }
bool TutorialModel::IsProfileAvatarTutorialCompleted() const { return Flag(ProfileAvatarTutorialKey); }

void TutorialModel::OnTutorialCompleted(TutorialType type) {
  // Built once, at the first call. The views stay valid because the keys are constants.
  static const std::map<TutorialType, std::string_view> Keys{{TutorialType::FirstLevel, FirstLevelTutorialKey},
                                                             {TutorialType::TownBuild, TownTutorialKey},
                                                             {TutorialType::Leaderboard, LeaderboardTutorialKey},
                                                             {TutorialType::CardCollection, CardCollectionTutorialKey},
                                                             {TutorialType::ProfileAvatar, ProfileAvatarTutorialKey}};
  const auto key = Keys.find(type);
  // A type without a row, such as Blocker or Booster, stores nothing and does not touch the
  // persistence.
  if (key == Keys.end()) return;
  _persistence->SetBool(key->second, true);
  _persistence->Persist();
}

void TutorialModel::SetTutorialsAsCompleted() { SetOpeningTutorials(true); }

void TutorialModel::ResetTutorial() { SetOpeningTutorials(false); }

// Both flags change before the one Persist, so they are saved together.
void TutorialModel::SetOpeningTutorials(bool isCompleted) {
  _persistence->SetBool(TownTutorialKey, isCompleted);
  _persistence->SetBool(FirstLevelTutorialKey, isCompleted);
  _persistence->Persist();
}

// Level 1 of the player's group decides: if its asset is named id_2 the last opening level is 3,
// otherwise it is 5.
int TutorialModel::AlternativeTutorialMaxLevel() const {
  return _group->LevelAssetName(1) == ShortOpeningFirstLevel ? ShortOpeningLength : FullOpeningLength;
}

std::vector<BoosterType> TutorialModel::GetBoosterTutorialList() const {
  // The empty list is the fallback for a player with no entry yet, so callers need no special
  // case.
  return _persistence->GetObject<std::vector<BoosterType>>(BoosterTutorialKey, {});
}

bool TutorialModel::IsBoosterTutorialCompleted(BoosterType type) const {
  return std::ranges::count(GetBoosterTutorialList(), type) > 0;
}

// Reads the whole list, extends it and writes it back. A type that is already listed is not added
// again, so a repeat leaves one entry, though the list is still saved.
void TutorialModel::OnBoosterTutorialCompleted(BoosterType type) {
  std::vector<BoosterType> completed = GetBoosterTutorialList();
  if (std::ranges::count(completed, type) == 0) completed.push_back(type);
  _persistence->SetObject(BoosterTutorialKey, completed);
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Tutorials
