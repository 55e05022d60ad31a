/*
 * Gives the tutorial framework the steps that take place on the board. A table pairs each tutorial
 * type with the function that makes its steps, and both queries go through FindPart, so they agree
 * on which types belong here. The views are made separately, from one template.
 */
#include "tutorials/game/game_scene_tutorial_helper.h"

#include <algorithm>
#include <utility>

#include "engine/scene/templates.h"
#include "tutorials/game/game_tutorial_step.h"

namespace Kelvo::Lumora::Tutorials {

namespace {

const ViewRegistration<GameSceneTutorialTemplateReferenceHelper> Registration;

using MakeSteps = std::vector<TutorialStepEntry> (*)(const Object&);
// A new board tutorial needs an entry here; the order of entries does not matter.
constexpr std::pair<TutorialType, MakeSteps> Parts[] = {
    {TutorialType::FirstLevel, &MakeFirstLevelSteps}, {TutorialType::LastTutorialLevel, &MakeLastTutorialLevelSteps},
    {TutorialType::Blocker, &MakeBlockerSteps},       {TutorialType::BombTutorial, &MakeBombSteps},
    {TutorialType::Booster, &MakeBoosterSteps},       {TutorialType::LadyBug, &MakeLadyBugSteps},
};

const std::pair<TutorialType, MakeSteps>* FindPart(TutorialType type) {
  const auto* part = std::ranges::find(Parts, type, &std::pair<TutorialType, MakeSteps>::first);
  // The pointer leads into the static table, so it stays valid after the call.
  return part == std::end(Parts) ? nullptr : part;
}

}  // namespace

void GameSceneTutorialHelper::CreateTutorialHelper() {
  // Repeated calls keep the views that were made first.
  if (!_views) _views = Instantiate<GameSceneTutorialTemplateReferenceHelper>(*this, "GameTutorials", *_parent);
}

bool GameSceneTutorialHelper::TakesPartIn(TutorialType type) const { return FindPart(type) != nullptr; }

std::vector<TutorialStepEntry> GameSceneTutorialHelper::GetTutorialSteps(TutorialType type) {
  const auto* part = FindPart(type);
  // The helper passes itself as the scope in which the steps are made. A type without an entry
  // gives an empty list.
  return part ? part->second(*this) : std::vector<TutorialStepEntry>{};
}

}  // namespace Kelvo::Lumora::Tutorials
