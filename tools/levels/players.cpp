/*
 * Chooses taps for simulated players and plays whole games with them on a board that is already
 * loaded. PlayOut asks a choosing function for one tap at a time until the board reports an
 * outcome, and returns the taps of a won game only. MeasureWinRate repeats this with the simple
 * player.
 */
#include "tools/levels/players.h"

#include <algorithm>

#include "board/blockers/core_blockers_controller.h"
#include "board/model/collectable_area_model.h"
#include "board/model/level_model.h"

namespace Kelvo::Tools {
namespace {

using namespace Lumora::Game;

constexpr int MatchSize = 3;
constexpr int UrgentBombCounter = 2;

// What a tap is worth to the simple player; each reason outweighs all below it.
constexpr int DefusesInTime = 10000;
constexpr int LeadsToTriple = 1000;
constexpr int PerAlikeInTray = 100;
constexpr int PerAlikeUncovered = 30;
constexpr int Whim = 30;

}  // namespace

std::optional<int> ChooseSimply(const BoardCore& board, Random& random) {
  const CollectableAreaModel& tray = *board.logicTray;
  const CoreBlockersController& blockers = *board.blockers;
  std::vector<const CellModel*> tappable;
  for (const CellModel* cell : board.level->CellModels()) {
    if (blockers.CanTap(*cell)) tappable.push_back(cell);
  }

  std::optional<int> best;
  // Every candidate is worth at least 30, so the result is empty only when nothing can be tapped.
  int bestWorth = -1;
  for (const CellModel* cell : tappable) {
    const int kind = cell->Tile()->data;
    int inTray = 0;
    int uncovered = 0;
    for (int slot = 0; slot < tray.OccupiedCellCount(); ++slot) inTray += tray.TileAt(slot)->data == kind;
    for (const CellModel* other : tappable) uncovered += other->Tile()->data == kind;

    const int missing = MatchSize - inTray;
    // The tile itself counts as uncovered. With one alike in the tray two are missing, so two must
    // be tappable and the tray must take two more within its limit.
    const bool fits = uncovered >= missing && tray.OccupiedCellCount() + missing <= tray.GameOverLimit();
    const auto* bomb = cell->Blocker<BombBlockerModel>();
    const bool isUrgent = bomb && !bomb->isDefused && bomb->counter <= UrgentBombCounter;
    const int worth = isUrgent * DefusesInTime + fits * LeadsToTriple + inTray * PerAlikeInTray +
                      std::min(uncovered, MatchSize) * PerAlikeUncovered + random.Range(0, Whim);
    if (worth > bestWorth) {
      bestWorth = worth;
      best = cell->id;
    }
  }
  return best;
}

// Takes the kind with the fewest alike in the tray, which puts off triples; on a tie the earliest
// id wins.
std::optional<int> ChooseLosing(const BoardCore& board, const std::vector<int>& tappable) {
  if (tappable.empty()) return std::nullopt;
  const CollectableAreaModel& tray = *board.logicTray;
  return std::ranges::min(tappable, {}, [&](int id) {
    const int kind = board.level->GetCellModel(id).Tile()->data;
    int alike = 0;
    for (int slot = 0; slot < tray.OccupiedCellCount(); ++slot) alike += tray.TileAt(slot)->data == kind;
    return alike;
  });
}

// Removes the earliest remaining tap that is possible now; blocked ones before it keep their place
// for a later call. An id listed twice loses one entry per call.
std::optional<int> ChooseFromSolution(const BoardCore& board, Solution& remaining) {
  const auto next =
      std::ranges::find_if(remaining, [&](int id) { return board.blockers->CanTap(board.level->GetCellModel(id)); });
  if (next == remaining.end()) return std::nullopt;
  const int id = *next;
  remaining.erase(next);
  return id;
}

std::optional<Solution> PlayOut(HeadlessBoard& board, const std::function<std::optional<int>()>& choose) {
  Solution taps;
  while (board.Outcome() == BoardOutcome::Playing) {
    const std::optional<int> id = choose();
    if (!id || !board.Tap(*id)) return std::nullopt;
    taps.push_back(*id);
  }
  return board.Outcome() == BoardOutcome::Won ? std::optional(taps) : std::nullopt;
}

// The game's index is the board's seed, so each level meets the same seeds. `games` must be above
// zero, as it divides.
float MeasureWinRate(HeadlessBoard& board, const LevelDescription& level, int games, Random& random) {
  int wins = 0;
  for (int game = 0; game < games; ++game) {
    board.Load(level, game);
    wins += PlayOut(board, [&] { return ChooseSimply(board.Core(), random); }).has_value();
  }
  return static_cast<float>(wins) / games;
}

}  // namespace Kelvo::Tools
