/*
 * Plays random games with boosters on random levels and checks the whole board after every step.
 * PlayRandomly picks the moves and compares each undo with the position noted before the tap, and
 * ExpectConsistent checks the invariants. The log of each game is then replayed on a second board,
 * which has to end in the same position with the same outcome. Everything is drawn from the seed,
 * so a failure can be repeated from the seed in its trace.
 */
#include "board/core/game_input.h"
#include "board/history/game_replay_controller.h"
#include "tests/board/rules/test_board.h"
#include "tests/support/log_capture.h"

namespace Kelvo::Lumora::Game {
namespace {

// All that an undo restores.
std::string Position(const TestBoard& board) {
  // The limit of the tray is left out on purpose: an extra slot may be used between a tap and its
  // undo, and the undo does not take it away.
  std::string text = board.Tiles() + " tray " + board.Tray();
  for (const CellModel* cell : board.Level().CellModels()) {
    // The set sorts the parents, so two positions are equal even if the links were restored in
    // another order.
    text += fmt::format(" {0}<{1}", cell->id, fmt::join(std::set(cell->parents.begin(), cell->parents.end()), ","));
    if (const auto* maker = cell->TileMaker())
      text += fmt::format("[{0} {1}]", fmt::join(maker->tilesToSpawn, ","), maker->isHidden);
  }
  return text;
}

// Adds what blockers and the extra slot change, for comparing a replay with its game.
std::string PositionWithBlockers(const TestBoard& board) {
  return fmt::format("{0} free {1} limit {2}", Position(board), fmt::join(board.TappableCells(), ","),
                     board.Core().logicTray->GameOverLimit());
}

// Holds only once the board has settled, since the view tray must match the logic tray and no
// maker may still have a cell to fill.
void ExpectConsistent(const TestBoard& board) {
  const LevelModel& level = board.Level();
  std::map<int, int> tilesOfKind;
  std::set<const TileModel*> present;
  int queuedCount = 0;
  const auto count = [&](const CellModel& cell) {
    if (!cell.Tile()) return;
    ++tilesOfKind[cell.Tile()->data];
    // The set is shared by the board and the tray, so a tile that was left on its cell after
    // moving to the tray is found here.
    EXPECT_TRUE(present.insert(cell.Tile()).second) << "a tile is in two places";
    EXPECT_EQ(level.FindMember(cell.Tile()->id), cell.Tile());
  };

  for (const CellModel* cell : level.CellModels()) {
    count(*cell);
    if (const TileMakerModel* maker = cell->TileMaker()) {
      for (const int kind : maker->tilesToSpawn) ++tilesOfKind[kind];
      queuedCount += static_cast<int>(maker->tilesToSpawn.size());
      // A maker that is uncovered and not hidden must have a tile in the cell it feeds.
      const bool isIdle = !cell->HasParent() && !maker->isHidden && !board.Cell(maker->spawnCellId).Tile();
      EXPECT_FALSE(isIdle) << "maker " << cell->id << " has not filled its cell";
    }
    for (const int parent : cell->parents) EXPECT_EQ(std::ranges::count(board.Cell(parent).children, cell->id), 1);
    // A parent must list its child, whether or not the child holds a tile. The other direction is
    // checked just for cells with a tile, as an emptied cell no longer covers its children.
    if (!cell->Tile()) continue;
    for (const int child : cell->children) EXPECT_EQ(std::ranges::count(board.Cell(child).parents, cell->id), 1);
  }

  const CollectableAreaModel& tray = *board.Core().logicTray;
  for (const CellModel& cell : tray.cellModels) {
    count(cell);
    // The tray has no gaps: with three tiles, cells 0 to 2 are filled and the rest are empty.
    EXPECT_EQ(cell.Tile() != nullptr, cell.id < tray.OccupiedCellCount());
    EXPECT_EQ(cell.Tile(), board.Core().viewTray->TileAt(cell.id));
  }
  EXPECT_EQ(board.Core().viewTray->OccupiedCellCount(), tray.OccupiedCellCount());

  // Board, tray and queues are counted together, and tiles leave only as triples, so every kind
  // stays a multiple of 3 throughout the game.
  for (const auto& [kind, tileCount] : tilesOfKind) EXPECT_EQ(tileCount % 3, 0) << "kind " << kind;
  constexpr int PlaceholderCount = 1;
  // The placeholder is part of the level's current count but is no tile, so it is missing from the
  // set and added here.
  EXPECT_EQ(level.CurrentTileCount(), std::ssize(present) + PlaceholderCount);
  EXPECT_EQ(level.RemainingTileCount(), std::ssize(present) + queuedCount);
  EXPECT_EQ(level.RemainingTileViewCount(), level.RemainingTileCount());
  if (board.Outcome() == BoardOutcome::Playing) {
    EXPECT_FALSE(board.Core().inputListener->IsLayerDeactive());
    EXPECT_FALSE(board.TappableCells().empty());
  }
}

// Mostly adds to a kind in the tray, so that games get somewhere.
int ChooseTap(const TestBoard& board, Random& random) {
  std::vector<int> cells = board.TappableCells();
  // Shuffling first makes ties random, because max returns the first of equal cells. With AAB in
  // the tray an A scores 2, a B 1 and other kinds 0. The list must not be empty, which holds while
  // the game is being played.
  random.Shuffle(cells);
  const std::string tray = board.Tray();
  return std::ranges::max(cells, {}, [&](int id) { return std::ranges::count(tray, board.Cell(id).Tile()->data); });
}

void PlayRandomly(TestBoard& board, Random& random) {
  constexpr std::array Boosters{BoosterType::Undo,      BoosterType::Undo,      BoosterType::Undo,
                                BoosterType::Shuffle,   BoosterType::MagicWand, BoosterType::ExtraSlot,
                                BoosterType::TileReturn};
  std::vector<std::string> beforeTaps;
  // Stops at the first failure too, as a broken board might never reach a verdict.
  while (board.Outcome() == BoardOutcome::Playing && !testing::Test::HasFailure()) {
    const BoosterType booster = random.Pick(Boosters);
    if (random.Range(0, 3) > 0 || !board.Booster(booster).CanUse()) {
      beforeTaps.push_back(Position(board));
      board.Play({ChooseTap(board, random)});
    } else {
      board.Use(booster);
      if (booster == BoosterType::Undo) {
        // Only taps are noted, so the last entry is the position before the move being undone, and
        // removing it lets several undos in a row be checked.
        EXPECT_EQ(Position(board), beforeTaps.back());
        beforeTaps.pop_back();
      }
    }
    ExpectConsistent(board);
  }
}

TEST(RandomPlay, KeepsTheBoardConsistentAndReplaysFromItsLog) {
  int winCount = 0;
  for (uint64_t seed = 0; seed < 150 && !HasFailure(); ++seed) {
    SCOPED_TRACE(fmt::format("seed {0}", seed));
    // Must exist before the board, which already records the opening spawns while it loads.
    const LogCapture log;
    const LevelDescription level = RandomLevel(seed, seed % 3 == 0);
    TestBoard board(level, seed);
    Random random(seed);
    PlayRandomly(board, random);
    winCount += board.Outcome() == BoardOutcome::Won;

    // With the same seed the frogs repeat too. The wand and the shuffle draw other numbers and must not need them.
    TestBoard replayed(level, seed);
    // Shifts the random numbers of the second board, so a replay that drew its own numbers instead
    // of reading the recorded result would end differently.
    replayed.GetRuntime().GetRandom().Next();
    auto& replay = replayed.Get<GameReplayController>();
    replay.ParseActions(fmt::to_string(fmt::join(log.Lines(), "\n")));
    replayed.Await(replay.Replay(1, true));
    EXPECT_EQ(PositionWithBlockers(replayed), PositionWithBlockers(board));
    EXPECT_EQ(replayed.Outcome(), board.Outcome());
    EXPECT_EQ(log.Errors(), std::vector<std::string>());
  }
  // Makes sure that enough of the 150 games run to a win, and that the checks do not just see
  // short, lost ones.
  EXPECT_GT(winCount, 30);
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
