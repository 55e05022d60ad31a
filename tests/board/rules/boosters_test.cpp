/*
 * Checks what each booster does to the tiles and the tray, when it may be used, and how a recorded
 * game is replayed. Results are read as text: Tiles gives one character per cell, with a dot for
 * an empty one, and Tray lists the kinds from the left. The replay tests feed log lines to
 * ParseActions before they call Replay; some lines are captured from a real game and some are
 * written by hand.
 */
#include "board/core/instant_presentation.h"
#include "board/history/game_replay_controller.h"
#include "tests/board/rules/test_board.h"
#include "tests/support/log_capture.h"

namespace Kelvo::Lumora::Game {
namespace {

using enum BoosterType;

TEST(UndoBooster, LeavesTheOpeningSpawnAlone) {
  const LogCapture log;
  // The maker fills the empty cell 1 during loading. That spawn is recorded, but no move of the
  // player's stands behind it, so there is nothing to undo.
  TestBoard board(TestLevel("#.").Maker(0, 1, "AAA"));
  EXPECT_EQ(board.Tiles(), "#A");
  EXPECT_TRUE(log.Contains("[AddAction][TileSpawnAction] CellId: 1 MemberId: 2 LastUndoableAction: TileMakerModel:0"));
  EXPECT_FALSE(board.Booster(Undo).CanUse());
}

TEST(UndoBooster, EndsOnlyWhenTheSpawnAndItsMoveAreBack) {
  // Makes each wait for animations last a second, so an undo that reported its end too early would
  // be seen half done.
  struct SlowPresentation final : InstantPresentation {
    Task<> AwaitAnims() override { return Delay(1); }
  };
  TestBoard board(TestLevel("#AB").Maker(0, 1, "C").Cover(0, 2), 0, InstallInstantPresentation<SlowPresentation>);
  // Taking A brings in C, the maker's last tile, and so uncovers cell 2. The undo has to reverse
  // all of it: C returns to the queue, A to cell 1, and the maker covers cell 2 again.
  board.Play({1});
  EXPECT_TRUE(board.CanTap(2));

  board.Use(Undo);
  EXPECT_EQ(board.Tiles(), "#AB");
  EXPECT_EQ(board.Tray(), "");
  EXPECT_FALSE(board.CanTap(2));
  EXPECT_EQ(board.Cell(0).TileMaker()->NextTileId(), 'C');
}

TEST(UndoBooster, TakingBackSpawnsDoesNotConjureATriple) {
  TestBoard board(TestLevel("#B").Maker(0, 1, "AAABB"));
  // Every round spawns an A and takes it back. If those tiles stayed registered, three rounds
  // would leave three of them for the wand to find. Only the B is on the board, with five more
  // tiles in the queue.
  for (int round = 0; round < 3; ++round) {
    board.Play({1});
    board.Use(Undo);
  }
  EXPECT_FALSE(board.Booster(MagicWand).CanUse());
  EXPECT_EQ(board.Level().CurrentTileCount(), 1);
  EXPECT_EQ(board.Level().RemainingTileCount(), 6);
}

TEST(MagicWandBooster, PrefersASingleInTheTrayAndReachesUnderCover) {
  TestBoard board(TestLevel("BBACABAC").Cover(3, 4).Cover(4, 7).With(6, BlockerType::IceBlocker));
  // The tray now holds BBA. The wand completes the single A, although B needs just one more tile,
  // and takes cell 4 from under cell 3 and cell 6 from under its ice. Without cell 4, cell 7 is
  // free.
  board.Play({0, 1, 2});
  board.Use(MagicWand);
  EXPECT_EQ(board.Tray(), "BB");
  EXPECT_EQ(board.Tiles(), "...C.B.C");
  EXPECT_TRUE(board.CanTap(7));
  EXPECT_FALSE(board.Booster(Undo).CanUse());
}

TEST(MagicWandBooster, StartsUnderCoverWhenNoFreeTileHasATriple) {
  TestBoard board(TestLevel("BAAA").Cover(0, 1).Cover(0, 2).Cover(0, 3));
  // The only free tile is the B, which has no partners, so the wand takes the three A below it.
  board.Use(MagicWand);
  EXPECT_EQ(board.Tiles(), "B...");
}

TEST(MagicWandBooster, FreesCoveredBlockersThatItWouldStrand) {
  for (const BlockerType blocker : {BlockerType::ChainBlocker, BlockerType::GrassBlocker}) {
    TestBoard board(TestLevel("ABAAC").Row(0, 2).Cover(4, 1).With(1, blocker));
    // The wand takes cells 0, 2 and 3. The first two are the blocker's only neighbours, and it is
    // covered by cell 4, so it could not be freed by later moves.
    board.Use(MagicWand);
    EXPECT_FALSE(board.Core().blockers->IsBlocked(board.Cell(1))) << EnumName(blocker);
  }
}

TEST(ShuffleBooster, BringsUpATripleAndKeepsPinnedTilesAndTheBottomGroupApart) {
  TestLevel level("AABCDEFAGXYZ");
  // Cells 2 to 5 stay free and the rest lie under cell 2. With AA in the tray, the third A has to
  // move up from cell 7 into one of those four.
  for (int covered = 6; covered < 12; ++covered) level.Cover(2, covered);
  level.With(8, BlockerType::GrassBlocker).BottomFrom(9);
  for (uint64_t seed = 0; seed < 20; ++seed) {
    TestBoard board(level, seed);
    board.Play({0, 1});
    board.Use(Shuffle);
    const std::string tiles = board.Tiles();
    EXPECT_LT(tiles.find('A'), 6) << tiles;
    EXPECT_EQ(tiles[8], 'G');
    EXPECT_TRUE(std::ranges::is_permutation(tiles.substr(9), std::string("XYZ"))) << tiles;

    board.Load(TestLevel("BCDEFAAA").Cover(0, 5).Cover(0, 6).Cover(0, 7));
    // The tray is empty this time, so all three A must come up to the free cells 0 to 4.
    board.Use(Shuffle);
    EXPECT_LT(board.Tiles().rfind('A'), 5) << board.Tiles();
  }
}

TEST(TileReturnBooster, TakesSinglesThenPairsAndStacksThem) {
  TestBoard board(TestLevel("BBACC"));
  board.Play({0, 1, 2, 3, 4});
  // Three tiles go back: first the single A, to cell 5, and then the pair of B, to cells 6 and 7.
  board.Use(TileReturn);
  EXPECT_EQ(board.Tiles(), ".....ABB");
  EXPECT_EQ(board.Tray(), "CC");

  // The two B lay leftmost in the tray, so it is they that the two C cover.
  board.Use(TileReturn);
  EXPECT_EQ(board.TappableCells(), (std::vector{5, 8, 9}));
}

TEST(ExtraSlotBooster, MakesRoomForOneMoreTileOnce) {
  TestBoard board(TestLevel("ABCDEFGHI"));
  board.Play({0});
  board.Use(ExtraSlot);
  EXPECT_FALSE(board.Booster(ExtraSlot).CanUse());
  EXPECT_TRUE(board.Booster(Undo).CanUse());
  // Eight tiles of different kinds fill the widened tray; without the extra slot the seventh would
  // have lost.
  board.Play({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(board.FailReason(), LevelFailReason::CollectableArea);
}

TEST(Replay, ReadsWholeSecondsAndUndoesGlueOnABoardWithoutCellZero) {
  const LogCapture log;
  const TestLevel level = TestLevel("ABC", 10).With(10, BlockerType::GlueBlocker);
  TestBoard played(level);
  played.Play({11});
  played.Use(Undo);
  played.Play({12});
  // The cell id and the member id differ here, as cells are numbered from 10, so a replay that
  // confused the two would fail.
  ASSERT_TRUE(log.Contains("CellId: 12 MemberId: 2 Timestamp: 0"));

  TestBoard board(level);
  auto& replay = board.Get<GameReplayController>();
  replay.ParseActions(fmt::to_string(fmt::join(log.Lines(), "\n")));
  board.Await(replay.Replay(1, false));
  // The glued pair is back on cells 10 and 11 after the replayed undo, and only the C is gone.
  EXPECT_EQ(board.Tiles(), "AB.");
}

TEST(Replay, DealsAShuffleAroundAMakerInTheBottomGroup) {
  TestBoard board(TestLevel("AB#CD").Maker(2, 3, "E").Cover(0, 2).Cover(0, 3).Cover(0, 4).BottomFrom(2));
  auto& replay = board.Get<GameReplayController>();
  replay.ParseActions(
      "[GameRecorder][AddAction][ShuffleAction] OldCells:[3,4,2,0,1] NewCells:[4,3,2,1,0] Timestamp:1.5");
  board.Await(replay.Replay(1, true));
  EXPECT_EQ(board.Tiles(), "BA#DC");
}

TEST(Replay, KeepsThePlayersPaceUntilStoppedAndFailsAtAnUnknownCell) {
  TestBoard board(TestLevel("ABC"));
  auto& replay = board.Get<GameReplayController>();
  const auto runFor = [&](int tenths) {
    for (int frame = 0; frame < tenths; ++frame) board.GetRuntime().Step(0.1f);
  };
  replay.ParseActions(
      "[MoveAction] CellId: 2 MemberId: 2 Timestamp: 0.5\n"
      "[GameRecorder][AddAction][MoveAction] CellId: 0 MemberId: 0 Timestamp: 1.5\n"
      "[GameRecorder][AddAction][MoveAction] CellId: 1 MemberId: 1 Timestamp: 4.0\n");
  // At double speed the move stamped 1.5 is due after 0.75 seconds, between the two checks, and
  // the one stamped 4.0 only after the stop. The first line lacks the recorder's prefix and is
  // skipped, or C would be in the tray by 0.7 seconds.
  replay.Replay(2, false).RunSilent();
  runFor(7);
  EXPECT_EQ(board.Tray(), "");
  runFor(2);
  replay.StopReplay();
  runFor(50);
  EXPECT_EQ(board.Tray(), "A");

  replay.ParseActions("[GameRecorder][AddAction][MoveAction] CellId: 9 MemberId: 9 Timestamp: 1");
  EXPECT_THROW(board.Await(replay.Replay(1, true)), std::out_of_range);
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
