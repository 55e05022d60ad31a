/*
 * Chooses where the player's test groups come from and puts them into the shared ABTestModel.
 * Without a login only the stored groups are tried. A fresh user relies on the server alone, while
 * an existing user gets the stored groups first and then a sync on top. The model is saved only
 * after a successful sync, so a failed one does not overwrite what is stored.
 */
#include "app/player/groups/ab_group_controller.h"

#include <nlohmann/json.hpp>

#include "app/player/auth_model.h"
#include "app/player/groups/ab_test_model.h"
#include "app/player/groups/sync_ab_feature_group_web_command.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr float SyncTimeout = 5;
constexpr std::string_view PersistenceKey = "newAbGroupModel";
constexpr std::string_view LegacyPersistenceKey = "abGroupModel";

// The previous form of the stored assignments.
struct ABGroupModel {
  // -1 stays in place when the stored object lacks the field.
  int tutorialGroup = -1;
  int adMonLevels = -1;
};

// A missing key keeps the default, but a value of the wrong type makes value() throw.
void from_json(const nlohmann::json& stored, ABGroupModel& model) {
  model.tutorialGroup = stored.value("tutorialGroup", model.tutorialGroup);
  model.adMonLevels = stored.value("adMonLevels", model.adMonLevels);
}

}  // namespace

Task<> ABGroupController::Init() {
  // Init is no coroutine: it hands the chosen route's task straight to the caller. IsFreshUser is
  // asked only after a successful login.
  if (_auth->IsAuthenticated()) return _player->IsFreshUser() ? LoadForFreshUser() : LoadForExistingUser();
  // The load itself happens inside this argument, so removing the log line would remove the load
  // as well.
  KelvoLogger::Info(LoadFromPersistence() ? "[ABGroupController][TryToLoadFromPersistence] Loaded from persistence."
                                          : "[ABGroupController][TryToLoadFromPersistence] Fallback to default groups");
  return Completed();
}

// What is stored would belong to another account.
Task<> ABGroupController::LoadForFreshUser() {
  if (_network->IsNotReachableToNetwork()) {
    KelvoLogger::Info("[ABGroupController] Fresh user not reachable to network, load default groups.");
  } else if (co_await Sync()) {
    KelvoLogger::Info("[ABGroupController] Fresh user sync success, saved to persistence.");
    SaveToPersistence();
  } else {
    KelvoLogger::Info("[ABGroupController] Fresh user sync failed, fallback to default groups.");
  }
}

Task<> ABGroupController::LoadForExistingUser() {
  // Loading comes before the sync, so that the stored groups are already in the model if the
  // network is absent or the sync fails.
  const bool isLoaded = LoadFromPersistence();
  if (_network->IsNotReachableToNetwork()) {
    if (isLoaded) {
      KelvoLogger::Info("[ABGroupController] Existing user not reachable to network, loaded from persistence.");
    } else {
      KelvoLogger::Error(
          "[ABGroupController] Existing user not reachable to network and can't load from persistence, fallback to "
          "default groups");
    }
  } else if (co_await Sync()) {
    KelvoLogger::Info("[ABGroupController] Existing user sync success, save to persistence.");
    SaveToPersistence();
  } else if (isLoaded) {
    KelvoLogger::Info("[ABGroupController] Existing user sync failed, fallback to loaded groups");
  } else {
    KelvoLogger::Error("[ABGroupController] Existing user sync and load failed, fallback to default groups");
  }
}

// A sync that does not succeed within SyncTimeout counts as failed, which sends both callers to
// their fallback.
Task<bool> ABGroupController::Sync() { return Network::SucceedsWithin(*this, _syncCommand->Send(), SyncTimeout); }

// The current key wins, and the legacy one is looked at only when the current one gives nothing.
// False means that the model was not touched.
bool ABGroupController::LoadFromPersistence() {
  if (auto stored = _persistence->GetObject<ABTestModel::Tests>(PersistenceKey)) {
    _model->tests = std::move(*stored);
  } else if (const auto legacy = _persistence->GetObject<ABGroupModel>(LegacyPersistenceKey)) {
    // A legacy object with only tutorialGroup 2 becomes AdMonLevels -1 and LevelTutorial 2.
    // GetTest then answers -1 for AdMonLevels, not the 0 of a test without an entry.
    _model->tests = {{AbTest::AdMonLevels, legacy->adMonLevels}, {AbTest::LevelTutorial, legacy->tutorialGroup}};
    _persistence->Delete(LegacyPersistenceKey);
  } else {
    KelvoLogger::Info("[ABGroupController] Can't load ABGroupModel from persistence");
    return false;
  }
  KelvoLogger::Info("[ABGroupController] Loaded from persistence. ABGroupModel {0}", _model->ToString());
  return true;
}

void ABGroupController::SaveToPersistence() {
  _persistence->SetObject(PersistenceKey, _model->tests, true);
  KelvoLogger::Info("[ABGroupController] Saved to persistence. ABGroupModel {0}", _model->ToString());
}

}  // namespace Kelvo::Lumora::Player
