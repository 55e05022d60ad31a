/*
 * Plays small levels on a board without a screen and checks taps, the tray, blockers, tile makers,
 * the clock and the verdict. In a level string each letter is a tile whose index is its cell id,
 * and # is a tile maker; calls such as Cover, Row and With add the relations and blockers. Play
 * takes its taps one after another and lets the board settle, while OnPointerUp on the input
 * leaves work pending, which the tests of overlapping moves depend on.
 */
#include <limits>

#include "board/blockers/tile_maker_controller.h"
#include "board/blockers/timer_blocker_controller.h"
#include "board/core/core_controller.h"
#include "board/core/game_input.h"
#include "board/core/instant_presentation.h"
#include "board/core/level_generator.h"
#include "board/core/view_tray_controller.h"
#include "foundation/util/subtractive_random.h"
#include "tests/board/rules/test_board.h"

namespace Kelvo::Lumora::Game {
namespace {

using enum BlockerType;

TEST(Taps, GatherKindsInTheTrayClearTriplesAndWin) {
  TestBoard board(TestLevel("ABABAB").Cover(0, 5));
  // Cell 5 is still covered by cell 0, and the other two ids do not exist.
  for (const int refused : {5, -1, 99}) EXPECT_FALSE(board.Tap(refused));
  // The third tile is an A and goes in beside the first one, ahead of the B, so the tray reads AAB
  // and not ABA.
  board.Play({0, 1, 2});
  EXPECT_FALSE(board.Tap(0));
  EXPECT_EQ(board.Tray(), "AAB");
  board.Play({4});
  EXPECT_EQ(board.Tray(), "B");
  EXPECT_TRUE(board.Core().recorder->GetGameHistoryLog().starts_with(
      "[BlastAction] Timestamp: 0\n[MoveAction] CellId: 4 MemberId: 4 Timestamp: 0\n"));
  board.Play({3, 5});
  EXPECT_EQ(board.Outcome(), BoardOutcome::Won);
}

TEST(Taps, TheSeventhTileLosesUnlessItClears) {
  TestBoard board(TestLevel("AABCDEAFGHI"));
  // The seventh tile, cell 6, completes AAA and leaves BCDE. F and G then make six, so H on cell 9
  // is a seventh tile that clears nothing.
  board.Play({0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(board.Outcome(), BoardOutcome::Playing);
  board.Play({9});
  EXPECT_EQ(board.FailReason(), LevelFailReason::CollectableArea);
  EXPECT_FALSE(board.Tap(10));
}

TEST(Taps, SiblingBoardsShareNothing) {
  // The game model is bound in the parent that both boards have in common, so a win that leaked
  // out of the first board would show up in its streak.
  TestBoard first(TestLevel("AAA"), 0, [](Scope& scope) { scope.Parent()->Bind<GameModel>(); });
  const std::shared_ptr<Scope> scope = first.GetScope().Parent()->CreateChild("Second");
  InstallBoardRules(*scope);
  InstallInstantPresentation(*scope);
  struct IdleCore final : CoreController {
    void LevelFail() override {}
    void LevelComplete() override {}
  };
  scope->Bind<IdleCore, CoreController>();
  scope->Build();
  const BoardCore& second = scope->Resolve<BoardCore>();
  second.generator->GenerateLevel(TestLevel("BBB")).Result();

  // Both boards have a cell 0. This tap must reach only the second tray, where its tile stays
  // while the first board clears its triple.
  second.input->OnPointerUp(0);
  first.Play({0, 1, 2});
  EXPECT_EQ(first.Outcome(), BoardOutcome::Won);
  EXPECT_EQ(second.logicTray->OccupiedCellCount(), 1);
  EXPECT_FALSE(second.state->IsWin());
  EXPECT_EQ(scope->Parent()->Resolve<GameModel>().winStreak, 0);
}

TEST(ViewTray, BlastsATripleOnlyWhenAllOfItHasLanded) {
  struct NeverLanding final : InstantPresentation {
    void GlueMove(int, TileModel&) override {}
  };
  TestBoard board(TestLevel("AABAAB"), 0, InstallInstantPresentation<NeverLanding>);
  // The logic tray clears its triple at the fourth tap, but nothing lands here, so the view tray
  // still holds tiles 0, 1, 3, 2 and 4 in slots 0 to 4. The last A stands behind the B because the
  // logic tray had no A left to put it next to.
  board.Play({0, 1, 2, 3, 4});
  auto& viewTray = board.Get<ViewTrayController>();
  const CollectableAreaModel& shown = *board.Core().viewTray;
  for (const int slot : {0, 1, 3, 4}) viewTray.Land(*shown.TileAt(slot));
  EXPECT_EQ(viewTray.StartBlast(), std::nullopt);

  viewTray.Land(*shown.TileAt(2));
  EXPECT_EQ(viewTray.StartBlast(), 0);
  const TraySlide slide = viewTray.FinishBlast(0);
  // The tiles behind the blasted slots 0 to 2 move three to the left, so tile 2 goes from slot 3
  // to 0 and tile 4 from slot 4 to 1.
  EXPECT_EQ(std::tuple(slide.firstSlot, slide.lastSlot, slide.shift), std::tuple(3, 20, -3));
  EXPECT_EQ(shown.TileAt(0)->id, 2);
  EXPECT_EQ(shown.TileAt(1)->id, 4);
}

TEST(Blockers, FreeTheirTileAfterTheRightMoves) {
  struct Case {
    BlockerType blocker;
    std::vector<int> taps;
  };
  // The blocker is on cell 1. Only the last tap may free it.
  for (const auto& [blocker, taps] :
       {Case{ChainBlocker, {4, 3, 2}}, {IceBlocker, {4, 5, 0}}, {GrassBlocker, {4, 3, 0}}}) {
    // The chain opens for cell 2 beside it, but not for cell 3 above it. Grass needs both of the
    // neighbours tapped here, 3 and 0. Ice takes three moves; cell 3 stays in place in that case,
    // so Above makes a neighbour and not a cover.
    SCOPED_TRACE(EnumName(blocker));
    TestBoard board(TestLevel("ABCDEF").Row(0, 2).Above(3, 1).With(1, blocker));
    for (const int tap : taps) {
      EXPECT_FALSE(board.Tap(1));
      board.Play({tap});
    }
    EXPECT_TRUE(board.Tap(1));
  }
}

TEST(Blockers, AMoveThatStrandsOneLosesAndClearsNoTriple) {
  for (const auto& [blocker, reason] :
       {std::pair(ChainBlocker, LevelFailReason::ChainFailed), std::pair(GrassBlocker, LevelFailReason::GrassFailed)}) {
    TestBoard board(TestLevel("ABCAA").Row(0, 1).Cover(2, 1).With(1, blocker));
    // Cell 1 is covered by cell 2 and has cell 0 as its only neighbour. Taking cell 0 leaves
    // nothing that could free it, and this loss comes before the triple is cleared, so AAA stays
    // in the tray.
    board.Play({3, 4, 0});
    EXPECT_EQ(board.FailReason(), reason);
    EXPECT_EQ(board.Outcome(), BoardOutcome::Lost);
    EXPECT_EQ(board.Tray(), "AAA");
  }
}

TEST(Blockers, NothingIsStrandedWhileItsRowEndsInATileOrAMakerWillRefill) {
  TestBoard row(TestLevel("ABCDE").Row(0, 3).Cover(4, 1).With(1, ChainBlocker).With(2, ChainBlocker));
  // The plain tile on cell 3 can still open the chain on 2, and taking 2 then opens the one on 1.
  row.Play({0});
  EXPECT_EQ(row.Outcome(), BoardOutcome::Playing);

  TestBoard refilled(TestLevel("ABC#").Row(0, 1).Cover(2, 1).With(1, ChainBlocker).Maker(3, 0, "D"));
  // The maker puts its D into the emptied cell 0, so the chain has a neighbour again.
  refilled.Play({0});
  EXPECT_EQ(refilled.Outcome(), BoardOutcome::Playing);
}

TEST(Blockers, TheLevelIsLostWhenEveryUncoveredTileIsBlocked) {
  TestBoard board(TestLevel("AAA").With(1, IceBlocker).Cover(1, 2));
  // The ice on cell 1 has counted one move at most, and cell 2 lies beneath it, so no move is
  // left.
  board.Play({0});
  EXPECT_EQ(board.FailReason(), LevelFailReason::AllTilesBlocked);
  EXPECT_EQ(board.Core().state->failBlockerType, IceBlocker);
}

TEST(Glue, MovesBothTilesLeftFirstAndCountsTwiceForIceButOnceForBombs) {
  TestBoard board(TestLevel("ABCDE")
                      .With(0, GlueBlocker)
                      .Cover(2, 0)
                      .With(3, IceBlocker)
                      .With(4, BombBlocker)
                      .With({.bombExplodeCount = 9}));
  // A glued pair moves only as a whole: cell 0 is still covered by cell 2, so its partner is
  // refused too.
  EXPECT_FALSE(board.Tap(1));
  // Tapping the right half still sends A before B. Ice counts 1 + 2 = 3 moves and is gone, while
  // the bomb counts the pair as one move: 9 - 1 - 1 = 7.
  board.Play({2, 1});
  EXPECT_EQ(board.Tray(), "CAB");
  EXPECT_TRUE(board.CanTap(3));
  EXPECT_EQ(board.Cell(4).Blocker<BombBlockerModel>()->counter, 7);

  board.Use(BoosterType::Undo);
  EXPECT_EQ(board.Cell(4).Blocker<BombBlockerModel>()->counter, 8);
  board.Play({1});
  EXPECT_EQ(board.Tray(), "CB") << "undo does not glue again";
}

TEST(Bomb, CountsWhileUncoveredAndCanBeTakenBack) {
  const TestLevel level = TestLevel("ABCDE").Cover(0, 1).With(1, BombBlocker).With({.bombExplodeCount = 2});
  TestBoard board(level);
  // The move that uncovers the bomb does not count. Cell 2 brings the counter from 2 to 1, and
  // then the bomb's own tile is taken in time.
  board.Play({0, 2, 1, 3});
  EXPECT_EQ(board.Outcome(), BoardOutcome::Playing);

  board.Load(level);
  // Here the bomb stays on the board: cell 2 brings it to 1 and cell 3 to 0.
  board.Play({0, 2, 3});
  EXPECT_EQ(board.FailReason(), LevelFailReason::BombFailed);
  EXPECT_EQ(board.Outcome(), BoardOutcome::Lost);
  board.Core().blockers->HandleFailUndo(BombBlocker);
  EXPECT_TRUE(board.Core().blockers->IsCompleted(*board.Cell(1).blockerModel));
}

TEST(Frog, JumpsGoesBackOnUndoAndLeavesWithTheLastFreeTile) {
  TestBoard board(TestLevel("ABC").With(0, FrogBlocker));
  // Cell 2 is the only place left for the frog to jump to, which frees cell 0.
  board.Play({1});
  EXPECT_EQ(board.TappableCells(), std::vector{0});
  board.Use(BoosterType::Undo);
  EXPECT_EQ(board.TappableCells(), (std::vector{1, 2}));
  // The frog sits on cell 2 once more. With cell 0 gone it has nowhere to jump, so it leaves and
  // frees its own tile.
  board.Play({1, 0});
  EXPECT_EQ(board.TappableCells(), std::vector{2});
}

TEST(Frog, AMoveMadeWhileItIsInTheAirIsUndoneWithoutAJump) {
  TestBoard board(TestLevel("ABCDE").With(0, FrogBlocker));
  board.Core().input->OnPointerUp(1);
  const auto frogCell = [&] { return board.Level().CellsWithBlocker(FrogBlocker).at(0)->id; };
  const int landing = frogCell();
  // Cell 0 is tapped before the board has settled from the first move. The frog makes no jump for
  // this tap, so the first undo leaves it where it landed and the second takes it back to cell 0.
  board.Play({0});
  board.Use(BoosterType::Undo);
  EXPECT_EQ(frogCell(), landing);
  board.Use(BoosterType::Undo);
  EXPECT_EQ(frogCell(), 0);
}

TEST(Frog, DrawsTheAgreedSequence) {
  SubtractiveRandom random(42);
  for (const int expected : {1434747710, 302596119, 269548474}) EXPECT_EQ(random.Next(), expected);
}

TEST(TileMaker, TheVerdictWaitsForAUsedUpMakerToUncoverItsCells) {
  TestBoard board(TestLevel("#AAA").Maker(0, 1, "A").Cover(0, 2).Cover(2, 3));
  board.Core().input->OnPointerUp(1);
  board.Core().input->OnPointerUp(1);
  // Both tiles of cell 1 are taken and the maker still covers cell 2. With nothing to tap this
  // looks like a lost board, but settling removes the maker and frees cell 2.
  EXPECT_TRUE(board.TappableCells().empty());
  board.Settle();
  EXPECT_EQ(board.Outcome(), BoardOutcome::Playing);
  EXPECT_EQ(board.TappableCells(), std::vector{2});

  // A play-on leaves the reason of the failure that it took back.
  for (const LevelFailReason earlier : {LevelFailReason::None, LevelFailReason::CollectableArea}) {
    board.Load(TestLevel("#AB").Maker(0, 1, "A").Cover(0, 2).With(2, IceBlocker));
    board.Core().state->SetFailReason(earlier);
    // The two taps on cell 1 use up the maker, and what it uncovers is under ice. The new reason
    // has to replace the earlier one.
    board.Core().input->OnPointerUp(1);
    board.Play({1});
    EXPECT_EQ(board.FailReason(), LevelFailReason::AllTilesBlocked);
  }
}

TEST(TileMaker, WorkLeftOverFromTheLastLevelDoesNotTouchTheNext) {
  TestBoard board(TestLevel("#AB").Maker(0, 1, "A").Cover(0, 2));
  board.Core().input->OnPointerUp(1);
  board.GetRuntime().Step(0.1f);
  board.Load(TestLevel("CDE").Cover(0, 2));
  // Two seconds are enough for leftover work to show itself. Had it reached the new level, cell 2
  // would no longer be covered by cell 0.
  for (int frame = 0; frame < 20; ++frame) board.GetRuntime().Step(0.1f);
  EXPECT_EQ(board.TappableCells(), (std::vector{0, 1}));
}

TEST(LevelClock, RunsOnlyOnceStartedAndIsToppedUpByAPlayOn) {
  TestBoard board(TestLevel("AAA"), 0, [](Scope& scope) { scope.Bind<TimerBlockerController>(); });
  auto& clock = board.Get<TimerBlockerController>();
  const auto runFor = [&](int seconds) {
    // Steps of a quarter second add up without rounding error.
    for (int frame = 0; frame < 4 * seconds; ++frame) board.GetRuntime().Step(0.25f);
  };
  // A clock that does not run asks for no frames, so that a still screen can wait.
  constexpr double Never = std::numeric_limits<double>::infinity();
  clock.SetDuration(60);
  // Resume alone does not start a clock that has not been shown.
  clock.Resume();
  runFor(1);
  EXPECT_EQ(board.Outcome(), BoardOutcome::Playing);
  EXPECT_EQ(clock.SecondsUntilTick(), Never);

  clock.TryShow().Result();
  runFor(10);
  EXPECT_EQ(clock.SecondsUntilTick(), 0);
  clock.Pause(true);
  runFor(100);
  EXPECT_EQ(clock.SecondsUntilTick(), Never);
  EXPECT_EQ(clock.GetPlayOnAddDuration(), 10);
  clock.Resume();
  // Ten seconds ran before the pause and the hundred during it do not count, so 51 more pass the
  // 60. The play-on then grants 30 seconds instead of 10.
  runFor(51);
  EXPECT_EQ(board.FailReason(), LevelFailReason::Timer);
  EXPECT_EQ(clock.GetPlayOnAddDuration(), 30);
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
