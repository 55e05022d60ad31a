/*
 * Decides which level table and booster unlock rules the player gets, and puts the group into the
 * shared model. Online, Init loads the catalogue and the test list, then keeps the stored group if
 * its test still holds or draws a new one. If a step of that route is unavailable, it uses the
 * stored group unchecked, or else the default table. The booster rules come after the group,
 * because their table is found by the group key.
 */
#include "app/player/groups/player_group_controller.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/player/groups/group_draw.h"
#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "foundation/log/kelvo_logger.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Player {

// Fields missing from the JSON keep their defaults, so a group stored without a testName still
// loads, with an empty name.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TestData, isActive, testId, groupCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerGroup, levelGroup, testStatus, groupKey, testId, testName)

namespace {

constexpr std::string_view PlayerGroupKey = "player_group";
constexpr std::string_view BoosterUnlockGroupKey = "boosterUnlockGroupKey";
constexpr const char* DefaultGroupKey = "default";
constexpr const char* LevelTest = "Level";
constexpr const char* DiceTest = "Dice";
// The test of a group that was stored without a test name.
constexpr const char* UnnamedTest = "LevelAB";

const TestData* FindTest(const TestModel& tests, const std::string& name) {
  const auto found = tests.find(name);
  return found == tests.end() ? nullptr : &found->second;
}

// The test must still be listed, active and under the same id. A group stored for test id 3 is
// dropped once the list gives that test id 4.
bool IsStillValid(const PlayerGroup& stored, const TestModel& tests) {
  const TestData* test = FindTest(tests, stored.testName.empty() ? UnnamedTest : stored.testName);
  return test && test->isActive && test->testId == stored.testId;
}

// "6;1" gives level 6 and amount 1, while "6,1" and "6;" give nothing. Text after the second
// number is not looked at.
std::optional<BoosterUnlockData> ParseUnlockRule(const std::string& text) {
  std::istringstream stream(text);
  BoosterUnlockData rule;
  char separator = 0;
  const bool isSound = stream >> rule.unlockLevel >> separator >> rule.unlockAmount && separator == ';';
  return isSound ? std::optional(rule) : std::nullopt;
}

}  // namespace

Task<> PlayerGroupController::Init() {
  // Keeps this value when there is no network or no catalogue, which leads to the offline route
  // below.
  Outcome outcome = Outcome::Unavailable;
  if (!_network->IsNotReachableToNetwork()) {
    _model->isSecondaryCatalogInitialized = co_await _tables->LoadSecondaryCatalog();
    if (_model->isSecondaryCatalogInitialized) outcome = co_await LoadGroups();
  }
  if (outcome == Outcome::Unavailable) co_await LoadLevelGroupAsOffline();
  // Listeners get true only for a newly drawn group. The event is not raised when LoadDefaults
  // throws.
  OnInitComplete.Raise(outcome == Outcome::Drawn);
}

Task<PlayerGroupController::Outcome> PlayerGroupController::LoadGroups() {
  const auto tests = co_await _tables->LoadTestModel();
  if (!tests) co_return Outcome::Unavailable;

  const auto stored = _persistence->GetObject<PlayerGroup>(PlayerGroupKey);
  const bool isKept = stored && IsStillValid(*stored, *tests);
  if (isKept) {
    co_await LoadFromPersistence(*stored);
  } else {
    KelvoLogger::Info("[PlayerGroupController][LoadGroups] no valid local data, load from remote");
    if (!co_await DrawNewGroup(*tests)) co_return Outcome::Unavailable;
    // Has to follow the draw, which sets the groupKey read here. LoadFromPersistence makes the
    // same call itself.
    co_await LoadBoosterUnlockData();
  }
  // Replaces the test list that a kept group brought along from storage, so the saved group
  // carries the list just loaded.
  _model->testStatus = *tests;
  _persistence->SetObject<PlayerGroup>(PlayerGroupKey, *_model, true);
  co_return isKept ? Outcome::Kept : Outcome::Drawn;
}

// The list is taken by value so that the pointers into it stay valid while the level table is
// awaited; testId is read again after that.
Task<bool> PlayerGroupController::DrawNewGroup(TestModel tests) {
  const TestData* dice = FindTest(tests, DiceTest);
  // Dice needs the stored mark to be 1 and an active Dice test. In other cases the Level test is
  // used.
  const bool isDice = _persistence->GetInt(DiceAbMarkKey) == 1 && dice && dice->isActive;
  const std::string testName = isDice ? DiceTest : LevelTest;
  const TestData* test = FindTest(tests, testName);
  if (!test) {
    KelvoLogger::Error("[PlayerGroupController] The test list has no entry {0}", testName);
    co_return false;
  }

  // A draw of 1 gives "dice_1" or "group_1", which names the level table and, behind "booster_",
  // the unlock table.
  const std::string groupKey =
      fmt::format("{0}_{1}", isDice ? "dice" : "group", DrawGroup(test->testId, _player->Id(), test->groupCount));
  KelvoLogger::Info("[PlayerGroupController] Player assigned to {0} {1} for testId: {2} A/B group count:{3}", testName,
                    groupKey, test->testId, test->groupCount);
  auto levels = co_await _tables->LoadLevelGroup(groupKey);
  // The model has not been changed yet, so the offline route can still fill it.
  if (!levels) co_return false;
  _model->Update(
      {.levelGroup = std::move(*levels), .groupKey = groupKey, .testId = test->testId, .testName = testName});
  co_return true;
}

// A player id of 0 rules out the stored group. Otherwise it is taken without IsStillValid, as this
// route has no test list to compare with.
Task<> PlayerGroupController::LoadLevelGroupAsOffline() {
  auto stored = _player->Id() == 0 ? std::nullopt : _persistence->GetObject<PlayerGroup>(PlayerGroupKey);
  return stored ? LoadFromPersistence(std::move(*stored)) : LoadDefaults();
}

Task<> PlayerGroupController::LoadFromPersistence(PlayerGroup stored) {
  // This lookup serves the log alone: a group without test data is still applied.
  const TestData* named = FindTest(stored.testStatus, stored.testName);
  const TestData* test = named ? named : FindTest(stored.testStatus, UnnamedTest);
  const std::string_view found = named ? "new" : (test ? "old" : "no");
  KelvoLogger::Info("[PlayerGroupController][LoadFromPersistence] {0} Test data found", found);
  KelvoLogger::Info(
      "[PlayerGroupController][LoadFromPersistence] Player assigned to {0} for testId: {1} level A/B group count:{2}",
      stored.groupKey, stored.testId, test ? test->groupCount : 0);
  // The move must come after the log lines that read from stored, and before the booster data,
  // which needs the model's new groupKey.
  _model->Update(std::move(stored));
  return LoadBoosterUnlockData();
}

Task<> PlayerGroupController::LoadDefaults() {
  KelvoLogger::Info("[PlayerGroupController] LoadDefaultLevelGroup");
  auto levels = co_await _tables->LoadLevelGroup("group_default");
  // Nothing is left to fall back on here, so the exception passes through Init to its caller.
  if (!levels) throw std::runtime_error("The game's own level table cannot be loaded");
  // The default group is not saved, so it does not pass for a stored group at the next start.
  _model->Update({.levelGroup = std::move(*levels), .groupKey = DefaultGroupKey, .testId = -1, .testName = LevelTest});
}

Task<> PlayerGroupController::LoadBoosterUnlockData() {
  static constexpr std::string_view Tag = "[PlayerGroupController][LoadBoosterUnlockData]";
  // A copy, so that the checks after the await use the same key with which the table was
  // requested.
  const std::string groupKey = _model->groupKey;
  const std::string key = "booster_" + groupKey;
  KelvoLogger::Info("{0} key={1}", Tag, key);

  BoosterUnlockTable table;
  if (_network->IsNotReachableToNetwork()) {
    KelvoLogger::Info("{0} offline, load from persistence", Tag);
    table = _persistence->GetObject<BoosterUnlockTable>(BoosterUnlockGroupKey, {});
  } else if (!groupKey.empty()) {
    table = (co_await _tables->LoadBoosterUnlockGroup(key)).value_or(BoosterUnlockTable{});
    KelvoLogger::Info("{0} online, load from server, isDataNullOrEmpty={1}", Tag, BoolText(table.empty()));
  }

  // A drawn group has a table and the default group has none; otherwise the tutorials might come on the wrong levels.
  const bool isDefault = groupKey == DefaultGroupKey;
  // The default group without a table matches none of the branches: the tutorials stay on and the
  // unlock rules are left as they are.
  if (table.empty() && !isDefault) {
    KelvoLogger::Info("{0}  booster tutorial data is null or empty, and groupKey is {1}, skip tutorial", Tag, groupKey);
    _tutorials->skipBoosterUnlockTutorialForThisSession = true;
  } else if (!table.empty() && isDefault) {
    KelvoLogger::Info("{0}  booster tutorial data is valid but GroupKey is {1}, skip tutorial", Tag, groupKey);
    _tutorials->skipBoosterUnlockTutorialForThisSession = true;
  } else if (!table.empty()) {
    ApplyBoosterUnlockTable(table);
    // Saved for the offline branch above, and only when the table was fit to be applied.
    _persistence->SetObject(BoosterUnlockGroupKey, table, true);
  }
}

void PlayerGroupController::ApplyBoosterUnlockTable(const BoosterUnlockTable& table) {
  BoosterUnlockRules rules;
  for (const auto& [index, text] : table) {
    const auto rule = ParseUnlockRule(text);
    // The bounds are checked before the index is used. A bad entry is skipped by itself: with 0 as
    // "6;1" and 1 as "x", the first rule still applies.
    if (rule && index >= 0 && index < std::ssize(AllBoosterTypes)) {
      rules[AllBoosterTypes[index]] = *rule;
    } else {
      KelvoLogger::Error("[PlayerGroupController] Ignored the booster unlock rule {0}: {1}", index, text);
    }
  }
  _config->UpdateBoosterUnlockData(rules);
  // Reads the rules back from the config, so the config has to be updated first.
  _player->PlayerBooster().SetBoosterUnlockGroups(_config->BoosterUnlockData());
}

}  // namespace Kelvo::Lumora::Player
