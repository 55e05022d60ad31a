/*
 * Reports a level attempt: its start, its end, the boosters used in it and the milestones that a
 * win brings. LevelStart draws a guid and saves it together with a mark that an attempt is open;
 * BoosterUsed and LevelEnd read the guid back from persistence, so their reports can be joined to
 * that start. LevelEnd clears the mark. CheckForIncompleteLevel finds a mark that is still set and
 * closes the attempt as a failure through LevelEnd, so it has to run before the next LevelStart
 * overwrites both values.
 */
#include "analytics/analytics_base.h"
#include "analytics/analytics_helper.h"
#include "analytics/i_level_analytics.h"
#include "app/player/groups/player_group_model.h"
#include "app/player/player_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/util/guid.h"
#include "tutorials/new_blocker_tutorial_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

using namespace AnalyticsHelper;

// 1 from LevelStart until LevelEnd sets it back to 0. A value above 0 with no level running means
// that the last attempt was never closed.
constexpr const char* StartedKey = "LevelStartedPrefsKey";
// The id of the latest start. LevelEnd leaves it in place, and the next LevelStart replaces it.
constexpr const char* GuidKey = "LevelGuidKey";
constexpr int SpecialLevels[] = {1, 5, 10, 25, 50, 100, 200, 300, 400};
// The milestone's name in SendLevelMilestones spells out the 5, so a new period needs a new name
// there too.
constexpr int RecurringMilestonePeriod = 5;
class LevelAnalytics final : public AnalyticsBase, public ILevelAnalytics, public IInitializable {
 public:
  void Initialize() override;
  void CheckForIncompleteLevel() override;
  void LevelStart(bool isPlayOn) override;
  void LevelEnd(std::string_view result) override;
  void BoosterUsed(BoosterType type, int remainingBoosterCount) override;
  void LogBoosterUnlocked() override;

 private:
  std::string ResolveGameFailReasons() const;
  void SendLevelMilestones(int levelWon);
  Parameter TileAmount() const { return {"tile_amount", _level->TotalTileCount()}; }
  Parameter TileTypeAmount() const { return {"tile_type_amount", _level->UniqueTileCount()}; }

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<Game::GameModel> _game{this};
  Inject<Game::LevelModel> _level{this};
  Inject<Player::PlayerGroupModel> _group{this};
  Inject<Tutorials::NewBlockerTutorialModel> _blockerRun{this};
};

void LevelAnalytics::Initialize() {
  // Goes out each time the player model raises the event; nothing here limits it to the first
  // time.
  _player->OnPlayerOutOfLive.Subscribe(this, [this] { SendMilestone("out_of_lives"); });
}

void LevelAnalytics::CheckForIncompleteLevel() {
  if (_persistence->GetInt(StartedKey) <= 0) return;
  // Has to come before LevelEnd, which reads the fail reason back from the game model: with Exit
  // set, the report says "exit".
  _game->SetFailReason(Game::LevelFailReason::Exit);
  LevelEnd(LevelEndReason::Fail);
}

void LevelAnalytics::LevelStart(bool isPlayOn) {
  const bool isTutorial = _blockerRun->IsTutorialLevel();
  // A play-on start draws a new guid as well, so the reports that follow carry the id of the
  // latest start, not of the first.
  const std::string guid = NewGuid();
  const auto [ids, values] = GetLevelBlockersData(*_level);
  Log(fmt::format(
      "LevelStart isTutorial: {} NextLevel : {} PlayerModel : {} isPlayOn : {} guid : {}, blockerId: {} blockerValue: "
      "{},levelId: {}, Boosters: {}, HammerBalance: {}",
      BoolText(isTutorial), _player->NextLevel(), _player->ToString(), BoolText(isPlayOn), guid, ids, values,
      _level->LevelId(), PrepareBoosterBalanceData(), _player->Hammer()));
  // A tutorial level sends the same parameters under an event name of its own, which keeps it out
  // of the regular level counts. LevelEnd makes the same choice.
  Send(isTutorial ? "level_tutorial_start" : "level_start", {TownParameter(),
                                                             Level(),
                                                             TileAmount(),
                                                             TileTypeAmount(),
                                                             StarBalance(),
                                                             LifeBalance(),
                                                             CoinBalance(),
                                                             Boosters(),
                                                             {"is_playOn", isPlayOn ? 1 : 0},
                                                             {"unique_id", guid},
                                                             {"blocker_id", ids},
                                                             {"blocker_value", values},
                                                             {"level_id", _level->LevelId()},
                                                             HammerBalance()});
  _persistence->SetInt(StartedKey, 1, true);
  _persistence->SetString(GuidKey, guid, true);
}

void LevelAnalytics::LevelEnd(std::string_view result) {
  const bool isTutorial = _blockerRun->IsTutorialLevel();
  const bool isWin = result == LevelEndReason::Win;
  const bool isFail = result == LevelEndReason::Fail;
  const std::string guid = _persistence->GetString(GuidKey);
  // Only a failure has a reason and a count of tiles left. Any other result sends both as empty
  // text, which is why the count travels as a string and not as a number.
  const std::string reason = isFail ? ResolveGameFailReasons() : "";
  const std::string remaining = isFail ? std::to_string(_level->RemainingTileCount()) : "";
  // A regular win has already moved the player on by the time this runs: after winning level 10,
  // NextLevel is 11 and 10 is reported. A failure or a tutorial level is reported under NextLevel
  // as it stands.
  const int level = _player->NextLevel() - (isWin && !isTutorial ? 1 : 0);
  // A tutorial's id comes from the loaded level itself, a regular one from the player group's name
  // for the level number worked out above. The group may have no name for it, hence the optional.
  const std::optional<std::string> levelId = isTutorial ? _level->LevelId() : _group->LevelAssetName(level);
  Log(fmt::format(
      "LevelEnd isTutorial: {} level: {} PlayerModel : {} game result : {} guid : {} reason: {} levelId: {}, "
      "HammerBalance: {} TotalTileAmount: {} RemainingTileAmount: {}",
      BoolText(isTutorial), level, _player->ToString(), result, guid, reason, levelId.value_or(""), _player->Hammer(),
      _level->TotalTileCount(), remaining));
  Send(isTutorial ? "level_tutorial_end" : "level_end", {TownParameter(),
                                                         {"level", level},
                                                         TileAmount(),
                                                         TileTypeAmount(),
                                                         StarBalance(),
                                                         LifeBalance(),
                                                         CoinBalance(),
                                                         {"result", std::string(result)},
                                                         {"unique_id", guid},
                                                         {"reason", reason},
                                                         OptionalText("level_id", levelId),
                                                         HammerBalance(),
                                                         {"remaining_tile_amount", remaining}});
  _persistence->SetInt(StartedKey, 0, true);
  // At once: the player's save that comes with a win is made before this, and an attempt closed in memory alone would
  // be reported again, as left, after a sudden death.
  _persistence->Persist();
  // Comes after the attempt is closed and persisted, so the milestones are not part of what a
  // sudden stop could repeat.
  if (isWin) SendLevelMilestones(_player->NextLevel() - 1);
}

std::string LevelAnalytics::ResolveGameFailReasons() const {
  switch (_game->failReason) {
    case Game::LevelFailReason::Exit:
      return "exit";
    case Game::LevelFailReason::CollectableArea:
      return "rack";
    case Game::LevelFailReason::Timer:
      return "timer";
    case Game::LevelFailReason::BombFailed:
      return "bomb";
    default:
      // A reason without a word of its own above is told by the type of the blocker that caused
      // the failure.
      return ResolveBlocker(_game->failBlockerType);
  }
}

// The checks are independent, so one win can send several milestones. Level 25 sends
// level_complete_25, the recurring one and af_level_achieved; level 1 sends level_complete_1,
// af_tutorial_completion and af_level_achieved; level 7 sends af_level_achieved alone.
void LevelAnalytics::SendLevelMilestones(int levelWon) {
  if (std::ranges::count(SpecialLevels, levelWon) > 0) SendMilestone(fmt::format("level_complete_{}", levelWon));
  if (levelWon % RecurringMilestonePeriod == 0) SendMilestone("recurring_level_complete_5");
  if (levelWon == 1) SendMilestone("af_tutorial_completion");
  SendMilestone("af_level_achieved");
}

void LevelAnalytics::BoosterUsed(BoosterType type, int remainingBoosterCount) {
  const std::string guid = _persistence->GetString(GuidKey);
  Log(fmt::format("BoosterUsed boosterId: {0}, remainingBoosterCount : {1} guid: {2}", BoosterId(type),
                  remainingBoosterCount, guid));
  Send("booster_use",
       {Level(), {"booster_id", BoosterId(type)}, {"booster_count", remainingBoosterCount}, {"unique_id", guid}});
  // The attribution service gets the bare event, without the booster or the guid.
  SendToAttribution("boosters_used");
}

void LevelAnalytics::LogBoosterUnlocked() {
  Send("boosters_unlocked");
  SendToAttribution("boosters_unlocked");
}

}  // namespace

// The class above is local to this source file, so this binding is how the rest of the program
// gets at it, through ILevelAnalytics.
void InstallLevelAnalytics(Scope& scope) { scope.Bind<LevelAnalytics, ILevelAnalytics>(); }

}  // namespace Kelvo::Lumora::Analytics
