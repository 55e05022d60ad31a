/*
 * Turns recorder log text back into board actions and applies them in their recorded order.
 * ParseActions fills _actionObjects by regular expression. Replay works on a copy of that list,
 * waits out the time between two stamps and then until the board is ready, and passes the action
 * on to Tap, UseBooster or the tile makers. A replay remembers the _replayNumber it was given, so
 * when StopReplay or a later Replay changes that number, the older loop ends before its next
 * action.
 */
#include "board/history/game_replay_controller.h"

#include <re2/re2.h>

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/boosters/booster_rules.h"
#include "board/boosters/extra_slot_booster_controller.h"
#include "board/boosters/magic_wand_booster_controller.h"
#include "board/boosters/shuffle_booster_controller.h"
#include "board/boosters/tile_return_booster_controller.h"
#include "board/boosters/undo_booster_controller.h"
#include "board/core/board_core.h"
#include "board/core/board_presentation.h"
#include "board/core/core_controller.h"
#include "board/model/collectable_area_model.h"
#include "board/model/level_model.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr float MaxSpeedInterval = 0.15f;

constexpr std::array<std::string_view, 2> TapActions{"MoveAction", "GlueMoveAction"};
constexpr std::array<std::string_view, 5> BoosterActions{"UndoAction", "ExtraSlotAction", "TileReturnAction",
                                                         "MagicWandAction", "ShuffleAction"};

// The comparison is exact, while ParseActions ignores case: a logged "moveaction" is parsed but
// then fails in Replay as unknown.
bool IsAmong(std::span<const std::string_view> types, std::string_view type) {
  return std::ranges::count(types, type) > 0;
}

// The number that `pattern` captures, for each of its matches.
std::vector<int> FindNumbers(re2::StringPiece text, const RE2& pattern) {
  std::vector<int> numbers;
  // Each match moves the local view past itself, so the caller's text is untouched. The loop also
  // ends at a number too large for an int.
  for (int number = 0; RE2::FindAndConsume(&text, pattern, &number);) numbers.push_back(number);
  return numbers;
}

// In order of appearance: "CellId:12 ... CellId: 7" gives 12, 7.
std::vector<int> FindCellIds(const std::string& body) { return FindNumbers(body, "CellId: ?([0-9]+)"); }

}  // namespace

void GameReplayController::ParseActions(std::string_view input) {
  // The body is greedy because it may quote another action with a time stamp of its own.
  const RE2 line(R"((?i)\[GameRecorder\]\[AddAction\]\[([a-z]+)\](.*)Timestamp: ?([0-9]*\.?[0-9]+(?:e-?[0-9]+)?))");
  _actionObjects.clear();
  re2::StringPiece text(input.data(), input.size());
  // A dot does not match a line break in RE2, so a match stays within one log line and ends at the
  // last time stamp there.
  for (ActionParseObject action;
       RE2::FindAndConsume(&text, line, &action.actionType, &action.body, &action.timeStamp);) {
    _actionObjects.push_back(action);
  }
}

Task<> GameReplayController::Replay(float speed, bool isMaxSpeed) {
  if (!isMaxSpeed && speed <= 0) throw std::invalid_argument("A replay needs a speed above 0");
  const int replayNumber = ++_replayNumber;
  // Copied because ParseActions may replace the list while this coroutine is suspended.
  const std::vector<ActionParseObject> actions = _actionObjects;
  size_t remaining = actions.size();
  float previousTime = 0;
  // Holds the latest booster's task. The next action, even a plain tap, waits until it is done.
  Task<> booster;

  for (const ActionParseObject& action : actions) {
    KelvoLogger::Info("[GameReplayController][{0}]{1}Timestamp: {2}", action.actionType, action.body, action.timeStamp);
    // Stamps 4 and 7 at speed 2 give a wait of 1.5. The first action waits for its whole stamp, as
    // previousTime starts at 0.
    co_await Delay(isMaxSpeed ? MaxSpeedInterval : (action.timeStamp - previousTime) / speed);
    previousTime = action.timeStamp;
    while (replayNumber == _replayNumber && (!booster.IsDone() || IsBoardBusyFor(action))) co_await NextFrame();
    if (replayNumber != _replayNumber) co_return;

    if (IsAmong(TapActions, action.actionType)) {
      Tap(action.body);
    } else if (IsAmong(BoosterActions, action.actionType)) {
      // Not awaited, so that a failure is only logged.
      booster = UseBooster(action);
    } else if (action.actionType == "TileSpawnAction") {
      _board->tileMakers->HandleLevelShow();
    } else if (action.actionType != "BlastAction") {
      // A BlastAction has its wait and its log lines but changes nothing here; any other type that
      // is left ends the replay.
      throw std::invalid_argument(fmt::format("[GameReplayController] Unknown action {0}", action.actionType));
    }
    KelvoLogger::Info("[GameReplayController] RemainingMoveCount: {0}", remaining--);
  }
  KelvoLogger::Info("[GameReplayController] Replay completed");
}

void GameReplayController::StopReplay() {
  KelvoLogger::Info("[GameReplayController] Replay stopped");
  ++_replayNumber;
}

// Busy tile makers hold back every action, but running animations and blockers hold back boosters
// only, so taps may overlap them.
bool GameReplayController::IsBoardBusyFor(const ActionParseObject& action) const {
  if (_board->tileMakers->IsBusy()) return true;
  return IsAmong(BoosterActions, action.actionType) &&
         (_board->animations->IsAnyAnimationInProgress() || _board->blockers->IsAnyBlockerInProgress());
}

// Uses just the first id in the body, or 0 if there is none. An id that the board lacks makes
// GetCellModel throw, which ends the replay.
void GameReplayController::Tap(const std::string& body) {
  const std::vector<int> ids = FindCellIds(body);
  _board->core->OnCellUp(_board->level->GetCellModel(ids.empty() ? 0 : ids.front()).id);
}

// The action is taken by value so that the coroutine keeps its own copy while suspended.
Task<> GameReplayController::UseBooster(ActionParseObject action) {
  auto& trayCells = _board->logicTray->cellModels;
  if (action.actionType == "UndoAction") {
    co_await _boosters->undo->Use();
  } else if (action.actionType == "ExtraSlotAction") {
    co_await _boosters->extraSlot->Use();
  } else if (action.actionType == "TileReturnAction") {
    std::vector<CellModel*> cells;
    // A tray cell's id is its slot, so the logged id is the index; at() throws for a slot outside
    // the array.
    for (const int slot : FindCellIds(action.body)) cells.push_back(&trayCells.at(slot));
    co_await _boosters->tileReturn->Use(cells);
  } else if (action.actionType == "MagicWandAction") {
    // Fits the text of SelectedCell::ToString: "from: Grid Cell:[CellModel] CellId:12" gives the
    // place "Grid" and the id 12. A change to that text must be made here too.
    const RE2 pick(R"(from: (\w+) Cell:\[CellModel\] CellId:([0-9]+))");
    std::vector<SelectedCell> picks;
    re2::StringPiece text(action.body);
    std::string place;
    for (int id = 0; RE2::FindAndConsume(&text, pick, &place, &id);) {
      picks.push_back(place == "CollectableArea"
                          ? SelectedCell{SelectedCell::Location::CollectableArea, &trayCells.at(id)}
                          : SelectedCell{SelectedCell::Location::Grid, &_board->level->GetCellModel(id)});
    }
    co_await _boosters->magicWand->Use(picks);
  } else {
    std::string newCells;
    // Without a match newCells stays empty and the booster gets an empty list. "NewCells:[4, 9,
    // 2]" gives 4, 9, 2.
    RE2::PartialMatch(action.body, R"(NewCells:\[(.*)\])", &newCells);
    co_await _boosters->shuffle->Use(FindNumbers(newCells, "([0-9]+)"));
  }
}

}  // namespace Kelvo::Lumora::Game
