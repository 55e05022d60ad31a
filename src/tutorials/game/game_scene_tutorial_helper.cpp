#include "tutorials/game/game_scene_tutorial_helper.h"

#include "engine/scene/templates.h"
#include "tutorials/game/game_tutorial_step.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

const ViewRegistration<GameSceneTutorialTemplateReferenceHelper> Registration;

}  // namespace

void GameSceneTutorialHelper::CreateTutorialHelper() {
  if (!_views) _views = Instantiate<GameSceneTutorialTemplateReferenceHelper>(*this, "GameTutorials", *_parent);
}

std::vector<TutorialStepEntry> GameSceneTutorialHelper::GetTutorialSteps(TutorialType type) {
  switch (type) {
    case TutorialType::FirstLevel:
      return MakeFirstLevelSteps(*this);
    case TutorialType::LastTutorialLevel:
      return MakeLastTutorialLevelSteps(*this);
    case TutorialType::Blocker:
      return MakeBlockerSteps(*this);
    case TutorialType::BombTutorial:
      return MakeBombSteps(*this);
    case TutorialType::Booster:
      return MakeBoosterSteps(*this);
    case TutorialType::LadyBug:
      return MakeLadyBugSteps(*this);
    default:
      return {};
  }
}

}  // namespace Kelvo::Lumora::Tutorials
