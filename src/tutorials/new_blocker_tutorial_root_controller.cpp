#include "tutorials/new_blocker_tutorial_root_controller.h"

#include <nlohmann/json.hpp>

namespace Kelvo::Lumora::Tutorials {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NewBlockerTutorialRun, currentLevel, totalLevels, rewardCoins,
                                                newBlockerTypes, tutorialLevelIds)

namespace {

constexpr std::string_view PersistenceKey = "NewBlockerTutorial";

}  // namespace

void NewBlockerTutorialRootController::Initialize() {
  auto run = _persistence->GetObject<NewBlockerTutorialRun>(PersistenceKey);
  if (!run) return;
  _model->Set(*std::move(run));
  // An account switch deletes only what this process has written, and the next player must not inherit the run.
  SaveToPersistence();
}

void NewBlockerTutorialRootController::SaveToPersistence() {
  _persistence->SetObject<NewBlockerTutorialRun>(PersistenceKey, *_model, true);
}

void NewBlockerTutorialRootController::CommitToPersistence() {
  SaveToPersistence();
  _persistence->Persist();
}

}  // namespace Kelvo::Lumora::Tutorials
