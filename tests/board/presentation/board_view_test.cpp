/*
 * Plays whole boards through the pointer or the core's input and checks that what the scene shows
 * agrees with the models. A test loads a level into the shared board, taps or starts boosters,
 * lets frames run until nothing is busy, and then compares cells, tray, blockers, pools and
 * effects in ExpectViewsEqualModels(). That comparison holds only for a board at rest, so Settle()
 * comes before it wherever something may still move. Other tests replace the level in mid-action,
 * to show that nothing of the old board reaches the new one.
 */
#include "board/core/collectable_area_controller.h"
#include "board/core/game_input.h"
#include "engine/input/input.h"
#include "engine/motion/tweens.h"
#include "tests/board/presentation/shown_board.h"
#include "tests/board/rules/test_levels.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Game {
namespace {

class BoardViewTest : public Testing::SceneTest {
 protected:
  // This is the place of the cell, not of the tile in it, so it stays put while a press lifts the
  // tile.
  Vec2 PlaceOf(int cellId) const { return grid.GetCellView(cellId).GetNode().WorldPosition(); }
  bool IsBusy() const { return core.animations->IsAnyAnimationInProgress() || core.tileMakers->IsBusy(); }

  // The assertion leaves only this helper, so a board that stays busy fails the test but does not
  // stop it. The two seconds afterwards give effects time to end: IsBusy() does not ask about
  // them, but ExpectViewsEqualModels() wants none active.
  void Settle() {
    ASSERT_TRUE(RunUntil([this] { return !IsBusy(); }, 10));
    RunFor(2);
  }

  // Mostly adds to a kind in the tray, so that triples overlap. Only cells that the pointer could hit count.
  void TapSomething(Random& random) {
    std::vector<const CellModel*> cells;
    for (const CellModel* cell : core.level->CellModels()) {
      // A tile that a booster is bringing in has no cell view yet.
      const auto view = grid.cellViews.find(cell->id);
      if (core.blockers->CanTap(*cell) && view != grid.cellViews.end() && view->second->TakesTaps())
        cells.push_back(cell);
    }
    if (cells.empty()) return;
    // Of several equal maxima std::ranges::max returns the first, so the shuffle makes the choice
    // among them random. It also needs a range that is not empty, hence the return above. With A,
    // A, B in the tray, a tappable A scores 2, a B 1 and a C 0, and the A is taken.
    random.Shuffle(cells);
    const CellModel* best = std::ranges::max(cells, {}, [this](const CellModel* cell) {
      return std::ranges::count_if(core.logicTray->cellModels, [cell](const CellModel& slot) {
        return slot.Tile() && slot.Tile()->data == cell->Tile()->data;
      });
    });
    // Goes straight to the core's input without a hit test, which is why the cells were filtered
    // by what their views accept.
    core.input->OnPointerDown(best->id);
    core.input->OnPointerUp(best->id);
  }

  // At the first moment that the booster bar would allow. Nothing if the booster cannot act then.
  std::optional<Task<>> StartBooster(BoosterType type) {
    EXPECT_TRUE(RunUntil([this] { return !IsBusy() && !core.blockers->IsAnyBlockerInProgress(); }, 10));
    IBoosterController& booster = board.Get<BoosterRules>()[type];
    if (!core.state->IsInProgress() || !booster.CanUse()) return std::nullopt;
    // The tray on show may still order its tiles differently from the logic tray, so the two are
    // synced before the booster acts on them.
    core.tray->SyncCollectableAreaModels();
    return booster.Use();
  }

  // The type must match for every blocker. The left cell of a glue and an exploded bomb are exempt
  // from the rest, which asks that a blocker has an image under its cell exactly as long as it is
  // not completed.
  void ExpectBlockerShown(const CellView& view, const CellModel& cell) const {
    ASSERT_NE(view.GetBlocker(), nullptr);
    EXPECT_EQ(view.GetBlocker()->Type(), cell.blockerModel->type);
    const auto* glue = cell.Blocker<GlueBlockerModel>();
    const auto* bomb = cell.Blocker<BombBlockerModel>();
    if ((glue && glue->leftCellId == cell.id) || (bomb && bomb->isExploded)) return;
    const bool isSeen =
        view.GetBlocker()->GetNode().IsUnder(view.GetNode()) && !view.GetBlocker()->GetNode().FindAll<Image>().empty();
    EXPECT_EQ(isSeen, !core.blockers->IsCompleted(*cell.blockerModel));
  }

  // Returns the number of member views that the cell shows.
  int ExpectShown(const CellView& view, const CellModel& cell) const {
    SCOPED_TRACE(cell.ToString());
    const BaseCellMemberView* member = view.GetMember();
    // Both sides are null for an empty cell. If only the view lacks its member, this check fails
    // and the return below avoids a null dereference.
    EXPECT_EQ(member, cell.memberModel ? grid.GetMemberView(cell.memberModel->id) : nullptr);
    if (!member) return 0;
    if (cell.HasBlocker()) ExpectBlockerShown(view, cell);
    // A tile that has landed hangs on its cell, near the cell's origin and at full scale; one that
    // stopped halfway fails here.
    EXPECT_EQ(member->GetNode().Parent(), &view.GetNode());
    EXPECT_LT(glm::length(member->GetNode().LocalPosition()), 0.1f);
    EXPECT_NEAR(member->GetNode().Scale().x, 1, 0.001f);
    EXPECT_EQ(member->SortingOrder(), 0);
    if (cell.Tile()) {
      // A tile in the tray takes no taps, nor does one with a parent, which is also dimmed to
      // half.
      EXPECT_EQ(view.TakesTaps(), cell.group != CellGroupParent::CollectableArea && !cell.HasParent());
      EXPECT_NEAR(member->Background().GetColor().r, cell.HasParent() ? 0.5f : 1, 0.001f);
    }
    return 1;
  }

  void ExpectViewsEqualModels() const {
    // Counts the members found cell by cell. Comparing the sum with the pool's own count below
    // exposes a view that is out but belongs to no cell.
    int memberCount = 0;
    for (const CellModel* cell : core.level->CellModels())
      memberCount += ExpectShown(grid.GetCellView(cell->id), *cell);
    // Empty slots go in as null pointers, so the sets also compare how many slots are free. Being
    // multisets, they ignore the order.
    std::multiset<const TileModel*> seen;
    std::multiset<const TileModel*> decided;
    for (const CellModel& slot : core.viewTray->cellModels) {
      memberCount += ExpectShown(board.View().Tray().GetCell(slot.id), slot);
      // Tiles fill the tray from slot 0 without gaps: with three occupied, slots 0 to 2 hold a
      // tile and the others none.
      EXPECT_EQ(slot.Tile() != nullptr, slot.id < core.logicTray->OccupiedCellCount()) << "slot " << slot.id;
      seen.insert(slot.Tile());
      decided.insert(core.logicTray->TileAt(slot.id));
    }
    // A tile may take the gap of a blast, so the order can differ until a booster needs it.
    EXPECT_EQ(seen, decided);
    EXPECT_EQ(board.View().Views().MemberCount(), memberCount);
    EXPECT_EQ(board.View().Views().CellCount(), std::ssize(core.level->CellModels()));
    // A view has onDespawn set while it is out of its pool. The map can also hold entries without
    // it, so its size would not do as the expected count.
    const auto isOut = [](const auto& entry) { return bool(entry.second->onDespawn); };
    EXPECT_EQ(board.View().Views().BlockerCount(), std::ranges::count_if(grid.blockerViews, isOut));
    EXPECT_EQ(grid.LevelParent().FindAll<Image>().size(), 0u) << "something is still in the air";
    EXPECT_EQ(board.View().Effects().ActiveCount(), 0);
  }

  // Members are built in this order and destroyed in reverse, so the log is there before the board
  // and outlasts it. The two references below need the board to exist already.
  LogCapture log;
  ShownBoard board{*game, *screen};
  BoardCore& core = board.Core();
  GridView& grid = board.View().Grid();
};

TEST_F(BoardViewTest, APressShowsInTheNextFrameAndSlidingOffDropsTheTile) {
  board.Load(Drawable(TestLevel("AAA")));
  Input& input = scope.Resolve<Input>();
  input.Enqueue(WindowEvents::PointerDown{PlaceOf(0)});
  Step();
  EXPECT_GT(grid.GetCellView(0).GetMember()->GetNode().WorldPosition().y, PlaceOf(0).y);

  // The release falls on another tile, and neither tile may be collected: the press counts only
  // where it began.
  input.Enqueue(WindowEvents::PointerUp{PlaceOf(2)});
  Settle();
  EXPECT_EQ(core.logicTray->OccupiedCellCount(), 0);
  ExpectViewsEqualModels();
}

// A tile that an insertion pushes aside slides under its member's id with the offset of slides, and that id ends the
// slide, as a later slide of the same tile does.
TEST_F(BoardViewTest, ATraySlideGoesByItsTilesIdWithTheOffsetOfSlides) {
  // Cells 0 and 1 put A, B in the tray. The A of cell 2 then goes in beside the first A, and B is
  // pushed from slot 1 to slot 2, so B is the tile whose slide is followed.
  board.Load(Drawable(TestLevel("ABAB")));
  for (const int id : {0, 1}) host.Tap(PlaceOf(id));
  Settle();
  host.Tap(PlaceOf(2));
  const int slideId = core.viewTray->TileAt(2)->id + 15000;
  ASSERT_TRUE(RunUntil([&] { return log.Contains(fmt::format("[OnShiftStarted] Id: {} Count: 1", slideId)); }, 1));
  EXPECT_FALSE(log.Contains("[OnShiftKill]"));

  BaseCellMemberView& pushed = *board.View().Tray().GetCell(2).GetMember();
  ASSERT_TRUE(Tweens::IsTweening(pushed));
  Tweens::KillById(*probe, int64_t{slideId});
  EXPECT_TRUE(log.Contains(fmt::format("[OnShiftKill] Id: {} Count: 0", slideId)));
  EXPECT_FALSE(Tweens::IsTweening(pushed));
}

TEST_F(BoardViewTest, IsPlayedWithThePointerAtAnyScaleAndWithTheTrayAbove) {
  // The scale and the tray's position are set before the level is loaded. PlaceOf() reads world
  // positions, so the taps follow both.
  board.View().GetNode().SetScale(0.5f);
  board.View().Tray().GetNode().SetLocalPosition(Units(0, 7.43f));
  board.Load(Drawable(TestLevel("ABABAB").Cover(5, 0)));
  host.Tap(PlaceOf(0));
  EXPECT_EQ(core.logicTray->OccupiedCellCount(), 0) << "a covered tile takes no tap";

  // The kinds arrive as B, A, B, A, and each tile joins its own kind: B; B A; B B A; B B A A.
  // Cells 3 and 4 then bring the third B and the third A, which clears the board.
  for (const int id : {5, 0, 1, 2}) host.Tap(PlaceOf(id));
  Settle();
  ExpectViewsEqualModels();
  EXPECT_TRUE(board.View().Tray().CellsToString().starts_with("Tile_2,Tile_2,Tile_1,Tile_1,null"));

  for (const int id : {3, 4}) host.Tap(PlaceOf(id));
  Settle();
  EXPECT_TRUE(core.state->IsWin());
  EXPECT_EQ(board.View().Views().MemberCount(), 0);
}

TEST_F(BoardViewTest, FastTapsBoostersAndRebuildsLeaveTheViewsEqualToTheModels) {
  using enum BoosterType;
  // Undo stands here twice, so it is drawn in a third of the picks.
  const std::vector boosters{Undo, Undo, Shuffle, TileReturn, MagicWand, ExtraSlot};
  std::map<BoosterType, int> useCounts;
  int clearedCount = 0;
  // Each seed fixes the level, the taps and the pauses, so a failure can be repeated from the seed
  // in its trace. The loop ends after the first seed that fails.
  for (uint64_t seed = 0; seed < 80 && !HasFailure(); ++seed) {
    SCOPED_TRACE(fmt::format("seed {0}", seed));
    Random random(seed);
    board.Load(Drawable(RandomLevel(seed, true)));
    // Even seeds tap again after two steps at most, so that moves overlap; odd ones may wait
    // longer.
    const int longestPause = seed % 2 == 0 ? 1 : 12;
    for (int move = random.Range(5, 80); move > 0 && core.state->IsInProgress(); --move) {
      TapSomething(random);
      Step(random.Range(0, longestPause) + 1);
      if (random.Range(0, 6) > 0) continue;
      const BoosterType type = random.Pick(boosters);
      if (const std::optional<Task<>> use = StartBooster(type)) {
        // On odd seeds the player goes on tapping while the booster plays, which the board refuses as in the game.
        core.interaction->AddBlocker(GameInteractionBlocker::Booster);
        // Even seeds skip this loop and just wait for the booster. The blocker must stay until the
        // use is done, or these taps would be real moves.
        while (seed % 2 == 1 && !use->IsDone()) {
          TapSomething(random);
          Step(random.Range(1, 4));
        }
        Await(*use);
        core.interaction->RemoveBlocker(GameInteractionBlocker::Booster);
        ++useCounts[type];
      }
    }
    // Added up before a level is left in mid-flight, so unfinished boards count too.
    clearedCount += core.level->TotalTileCount() - core.level->RemainingTileCount();
    // Every third level is replaced in mid-flight.
    if (seed % 3 == 0) continue;
    Settle();
    ExpectViewsEqualModels();
  }
  // These totals guard the test itself: if taps or boosters stopped having any effect, the views
  // would still equal the models. A booster never used reads as 0 from the map and fails.
  EXPECT_GT(clearedCount, 600);
  for (const BoosterType type : boosters) EXPECT_GT(useCounts[type], 10) << EnumName(type);
  EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

TEST_F(BoardViewTest, ARebuildAtAnyMomentOfABoosterLeavesNothingOfItBehind) {
  using enum BoosterType;
  for (const BoosterType type : {Undo, Shuffle, TileReturn, MagicWand, ExtraSlot}) {
    for (const float seconds : {0.f, 0.05f, 0.12f, 0.22f, 0.7f, 1.2f, 1.9f}) {
      SCOPED_TRACE(fmt::format("{0} cut off after {1} s", EnumName(type), seconds));
      // Level and taps are the same for every pair of booster and moment, so the runs differ only
      // in what is cut off and when. The booster has to be usable after the two taps, which the
      // assertion below demands.
      Random random(1);
      board.Load(Drawable(RandomLevel(1, true)));
      for (int tap = 0; tap < 2; ++tap) TapSomething(random);
      const std::optional<Task<>> use = StartBooster(type);
      ASSERT_TRUE(use);
      RunFor(seconds);

      board.Load(Drawable(RandomLevel(2, true)));
      // The end of the old use must not disturb a new one.
      Await(StartBooster(MagicWand).value());
      Settle();
      // The use that was cut off must still come to an end, or whoever awaits it would hang.
      EXPECT_TRUE(use->IsDone());
      ExpectViewsEqualModels();
      // ExpectViewsEqualModels() looks at what is in the tray, not at the scale of the tray
      // itself, so that is checked here.
      ASSERT_FLOAT_EQ(board.View().Tray().GetNode().Scale().x, 1);
    }
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

TEST_F(BoardViewTest, ARebuildInMidFlightOrMidBlastLeavesNothingToWaitForAndNoLateBlast) {
  const auto inFlight = [this] { return grid.LevelParent().FindAll<TileView>().size() == 3; };
  const auto blasting = [this] { return board.View().Effects().ActiveCount() == 3; };
  // The two lambdas have different types; wrapping both in std::function lets the pairs share one
  // list.
  for (const auto& [moment, isReached] : {std::pair{"in flight", std::function<bool()>(inFlight)},
                                          std::pair{"blasting", std::function<bool()>(blasting)}}) {
    SCOPED_TRACE(moment);
    // The fourth tile, a B, keeps the level from being won when the three As are gone.
    board.Load(Drawable(TestLevel("AAAB")));
    for (const int id : {0, 1, 2}) host.Tap(PlaceOf(id));
    ASSERT_TRUE(RunUntil(isReached, 2));

    board.Load(Drawable(TestLevel("BBB")));
    // Asked for after the rebuild, so it would wait for anything the old board had left
    // registered. One step has to be enough.
    const Task<> settled = core.animations->AwaitAnims();
    Step();
    EXPECT_TRUE(settled.IsDone());
    EXPECT_FALSE(core.animations->IsAnyAnimationInProgress());
    // The new tiles have the ids of the old ones, and are in the tray before the old blast would have reported.
    for (const int id : {0, 1, 2}) host.Tap(PlaceOf(id));
    Settle();
    EXPECT_TRUE(core.state->IsWin());
    ExpectViewsEqualModels();
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

TEST_F(BoardViewTest, ASlideOffAfterAShuffleLeavesEveryTileOnItsNewCell) {
  board.Load(Drawable(TestLevel("AABBCCD").With(6, BlockerType::ChainBlocker)));
  Input& input = scope.Resolve<Input>();
  const auto slideOff = [&](int cellId) {
    input.Enqueue(WindowEvents::PointerDown{PlaceOf(cellId)});
    Step(3);
    // The release comes three steps after the press, so the tile has been lifted by then, and far
    // enough above the cell to count as a slide off.
    input.Enqueue(WindowEvents::PointerUp{PlaceOf(cellId) + Vec2(0, 600)});
    Step();
  };
  slideOff(0);
  Await(StartBooster(BoosterType::Shuffle).value());
  Settle();
  // The chained tile refuses the press, and its release must not drop the tile lifted before the shuffle.
  slideOff(6);
  Settle();
  EXPECT_EQ(core.logicTray->OccupiedCellCount(), 0);
  ExpectViewsEqualModels();
}

TEST_F(BoardViewTest, AShuffleSpreadsTheReturnedTilesAlongTheirRowAndNotDownOverTheTray) {
  board.Load(Drawable(TestLevel("AABBCCD")));
  // An A and a B make no triple, so both stay in the tray for TileReturn to bring back.
  for (const int id : {0, 2}) host.Tap(PlaceOf(id));
  Settle();
  Await(StartBooster(BoosterType::TileReturn).value());
  Settle();
  // Holds the nodes themselves, because the shuffle may give the cells other tiles while these are
  // followed.
  std::vector<Ref<Node>> returned;
  for (const CellModel* cell : core.level->TileReturnCells()) {
    if (cell->memberModel) returned.emplace_back(&grid.GetMemberView(cell->memberModel->id)->GetNode());
  }
  // Must stop the test on failure, since front() needs an element.
  ASSERT_EQ(returned.size(), 2u);
  const float row = returned.front()->WorldPosition().y;

  const Task<> shuffle = StartBooster(BoosterType::Shuffle).value();
  // Starts at the row and only ever falls, so the check below catches a dip under the row and lets
  // a rise pass.
  float lowest = row;
  while (!shuffle.IsDone()) {
    Step();
    for (const Ref<Node>& tile : returned) lowest = std::min(lowest, tile->WorldPosition().y);
  }
  EXPECT_NEAR(lowest, row, 0.001f);
  Settle();
  ExpectViewsEqualModels();
}

TEST_F(BoardViewTest, AnUndoneMakerTileGoesBackIntoItsMakerAndItsViewToThePool) {
  board.Load(Drawable(TestLevel("ABBB").Maker(0, 1, "AA")));
  // Tapping cell 1 sends its B to the tray, and the maker pushes a tile into the free cell. The
  // view is fetched only after that, and the Ref keeps it readable once the undo has sent it back.
  const Ref<TileView> pushedOut = [this] {
    host.Tap(PlaceOf(1));
    Settle();
    return grid.GetTileView(core.level->GetCellModel(1).Tile()->id);
  }();
  ASSERT_NE(pushedOut, nullptr);
  EXPECT_EQ(pushedOut->GetNode().Parent(), &grid.GetCellView(1).GetNode());

  Await(StartBooster(BoosterType::Undo).value());
  Settle();
  EXPECT_FALSE(pushedOut->onDespawn) << "the tile that went back into its maker is still out of the pool";
  EXPECT_EQ(core.level->GetCellModel(1).Tile()->data, 'B');
  EXPECT_EQ(core.logicTray->OccupiedCellCount(), 0);
  ExpectViewsEqualModels();
  EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

// The scene stays loaded all session: what a large board made beyond a usual one's views goes with the next board.
TEST_F(BoardViewTest, TheNextBoardKeepsNoneOfTheViewsThatALargerBoardBeforeItMade) {
  // 240 cells are more than the 100 that a usual board keeps, so the next load has views to give
  // up.
  const LevelDescription large = Drawable(TestLevel(std::string(240, 'A')).With(0, BlockerType::ChainBlocker));
  board.Load(large);
  const int largeIdle = board.View().Views().IdleCount();
  board.Load(Drawable(TestLevel("ABBB")));
  ExpectViewsEqualModels();
  // A usual board's 100 cells, 100 tiles and 10 makers, less the 4 cells and 4 tiles out, and the chain.
  EXPECT_EQ(board.View().Views().IdleCount(), 203) << "the large board left " << largeIdle << " idle";

  // The surplus is gone by now, so the large board has to work again after the trimming.
  board.Load(large);
  ExpectViewsEqualModels();
  EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

TEST_F(BoardViewTest, GlueIsGreyOnlyWhileBothOfItsCellsAreCovered) {
  using enum BlockerType;
  // Cell 4 covers 0 and cell 5 covers 1. Tapping 4 frees only one side of the glue, and that is
  // enough to bring its colour from 0.5 back to 1.
  board.Load(Drawable(TestLevel("ABABAB").Row(0, 1).With(0, GlueBlocker).With(1, GlueBlocker).Cover(4, 0).Cover(5, 1)));
  const Image& glue = *grid.blockerViews.at(1)->GetNode().FindAll<Image>().at(0);
  EXPECT_FLOAT_EQ(glue.GetColor().r, 0.5f);
  host.Tap(PlaceOf(4));
  Settle();
  EXPECT_FLOAT_EQ(glue.GetColor().r, 1);
}

TEST_F(BoardViewTest, ABombTakesItsTileWithItUntilThePlayerPlaysOn) {
  board.Load(Drawable(TestLevel("ABABAB").With(0, BlockerType::BombBlocker).With({.bombExplodeCount = 1})));
  auto& blockers = board.Get<IBlockersAnimationController>();
  const Node& tile = grid.GetTileView(0)->GetNode();
  host.Tap(PlaceOf(1));
  // Taken after the tap, which sets the bomb off, so that there is an explosion to wait for. At
  // 1.2 s the tile is already hidden while the explosion still runs.
  const Task<> explosion = blockers.AwaitAnims();
  RunFor(1.2f);
  EXPECT_FALSE(tile.IsActive());
  EXPECT_FALSE(explosion.IsDone());
  Await(explosion);

  // The node is the one referred to since before the explosion, so the respawn must bring back
  // that same view.
  blockers.RespawnTileForBomb(0);
  Settle();
  EXPECT_TRUE(tile.IsActive());
  ExpectViewsEqualModels();
}

TEST_F(BoardViewTest, EveryEffectPlaysOnATileAndLeavesWithIt) {
  using enum AnimationType;
  board.Load(Drawable(TestLevel("AAA")));
  TileView& tile = *grid.GetTileView(0);
  for (const AnimationType type : {MagicWandTileLeft, MagicWandTileMid, MagicWandTileRight, ShuffleShine,
                                   ShuffleShineFaded, GlueBreak, GlueBreakParticle, MagicDust, BombDefuse}) {
    tile.SetAnimation(*board.View().Effects().SpawnAnimation(type));
    Step();
  }
  // No frame runs between this and the count, so the tile must hand back its effects within the
  // call.
  tile.Despawn();
  EXPECT_EQ(board.View().Effects().ActiveCount(), 0);
  EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
