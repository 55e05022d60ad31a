/*
 * Runs a level on a headless board, with the booster rules installed, so that a test can play it
 * and read the outcome as short strings. A level built in code is encoded and decoded again before
 * it is loaded, so the rules see what the file format delivers. Tests act through Play and Use,
 * then compare Tiles and Tray. Asynchronous work such as a booster needs Await, which steps the
 * runtime by hand.
 */
#pragma once

#include <gtest/gtest.h>

#include "board/blockers/core_blockers_controller.h"
#include "board/boosters/booster_rules.h"
#include "board/core/headless_board.h"
#include "board/format/level_file.h"
#include "board/history/game_recorder.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "tests/board/rules/test_levels.h"

namespace Kelvo::Lumora::Game {

// A board with boosters, whose level has been through the file format.
class TestBoard : public HeadlessBoard {
 public:
  explicit TestBoard(const LevelDescription& level, uint64_t seed = 0, const std::function<void(Scope&)>& install = {})
      : HeadlessBoard(seed, [&](Scope& scope) {
          InstallBoosterRules(scope);
          if (install) install(scope);
        }) {
    Load(DecodeLevel(EncodeLevel(level), level.levelName), static_cast<int>(seed));
  }

  template <class Service>
  Service& Get() const {
    return GetScope().Resolve<Service>();
  }
  LevelModel& Level() const { return *Core().level; }
  CellModel& Cell(int id) const { return Level().GetCellModel(id); }
  LevelFailReason FailReason() const { return Core().state->failReason; }
  IBoosterController& Booster(BoosterType type) const { return Get<BoosterRules>()[type]; }
  bool CanTap(int id) const { return Core().blockers->CanTap(Cell(id)); }

  void Play(std::initializer_list<int> cellIds) {
    // A refused tap is reported with its cell, and the remaining taps still run.
    for (const int id : cellIds) EXPECT_TRUE(Tap(id)) << "cell " << id;
  }

  void Await(const Task<>& task) {
    // The cap stops a task that never ends from hanging the test: 10,000 steps of 0.2 s are 2,000
    // s of game time.
    for (int frame = 0; frame < 10'000 && !task.IsDone(); ++frame) GetRuntime().Step(0.2f);
    task.Result();
    Settle();
  }

  void Use(BoosterType type) { Await(Booster(type).Use()); }

  // The kinds in the tray's logic copy.
  std::string Tray() const {
    std::string kinds;
    for (const CellModel& cell : Core().logicTray->cellModels) kinds += KindIn(cell);
    // Only trailing dots go, so "A.B...." becomes "A.B". With no tile at all the search gives
    // npos, and npos + 1 wraps to 0, which leaves an empty string.
    return kinds.substr(0, kinds.find_last_not_of('.') + 1);
  }

  // The kinds on the board, in the order of its cells: '.' for none and '#' for a maker.
  std::string Tiles() const {
    std::string kinds;
    for (const CellModel* cell : Level().CellModels()) kinds += KindIn(*cell);
    return kinds;
  }

 private:
  static char KindIn(const CellModel& cell) {
    if (cell.Tile()) return static_cast<char>(cell.Tile()->data);
    return cell.TileMaker() ? '#' : '.';
  }
};

}  // namespace Kelvo::Lumora::Game
