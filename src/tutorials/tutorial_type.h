/*
 * Lists the kinds of tutorial; None comes first, so a value-initialised TutorialType is None.
 */
#pragma once

namespace Kelvo::Lumora::Tutorials {

enum class TutorialType {
  None,
  FirstLevel,
  LastTutorialLevel,
  TownBuild,
  Blocker,
  LadyBug,
  BombTutorial,
  Leaderboard,
  CardCollection,
  ProfileAvatar,
  Booster,
};

}  // namespace Kelvo::Lumora::Tutorials
