/*
 * Puts a board with its real view into a scene test and drives it without a session. Drawable lays
 * out a level's cells, Load brings that level to the point where it takes input, and Get hands out
 * the services that a test works with. The constructor fills one child scope with the rules,
 * boosters, presentation and animations, adds simple substitutes for the core controller, audio
 * and haptics, and then builds it, so services can be resolved from then on.
 */
#pragma once

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/boosters/booster_rules.h"
#include "board/boosters/extra_slot_booster_controller.h"
#include "board/core/board_core.h"
#include "board/core/core_controller.h"
#include "board/core/i_interaction_controller.h"
#include "board/core/level_generator.h"
#include "board/history/game_recorder.h"
#include "board/model/game_model.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/views/board_view.h"
#include "engine/runtime/scope.h"
#include "platform/i_haptic.h"
#include "tests/meta/main_scene/fake_device.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Game {

// Gives a test level icons for its letters, and a place for each cell.
inline LevelDescription Drawable(LevelDescription level) {
  constexpr int Columns = 6;
  level.tilesets.front().firstTileId = 'A';
  for (LayerGroupDescription* group : {&level.topLayerGroup, &level.bottomLayerGroup}) {
    for (LayerDescription& layer : group->layers) {
      for (CellDescription& cell : layer.cells) {
        // Six cells go in a row, and rows run downwards: id 8 gives row 1 and column 2, so the
        // cell lies at (2.72, -1.27).
        const auto [row, column] = std::div(cell.id, Columns);
        cell.position = {column * 1.36f, row * -1.27f, 0};
      }
    }
  }
  return level;
}

// A board on the screen without a session around it.
class ShownBoard {
 public:
  ShownBoard(Scope& outer, Node& parent) : _scope(outer.CreateChild("Board")) {
    // The view has to exist before the installers run, because InstallBoardPresentation takes a
    // reference to it.
    _view = Instantiate<BoardView>(*_scope->Make<Node>(), "Board", parent);
    InstallBoardRules(*_scope);
    InstallBoosterRules(*_scope);
    InstallBoardPresentation(*_scope, *_view);
    InstallSinglePlayerAnimations(*_scope);
    _scope->Bind<Referee, CoreController>();
    _scope->Bind<MainScene::SilentDevice, Ui::IMainAudioController, Services::IHaptic>();
    _scope->Build();
  }

  template <class Service>
  Service& Get() const {
    return _scope->Resolve<Service>();
  }
  BoardCore& Core() const { return Get<BoardCore>(); }
  BoardView& View() const { return *_view; }
  // For the views that a scene puts over the board.
  Scope& GetScope() const { return *_scope; }

  void Load(const LevelDescription& level) const {
    // Animations and the tray of an earlier level are cleared before new cells are generated, so
    // one board can load several levels in turn.
    Core().animations->StopAnimations();
    Get<ExtraSlotBoosterController>().ResetCollectableArea();
    Core().generator->GenerateLevel(level).Result();
    _view->Grid().GetNode().SetLocalPosition(_view->Grid().GetAdjustedLocalPosition());
    Core().blockers->InitSeeds(0);
    Core().state->Start();
    Core().state->OnStarted();
    Core().recorder->Start(level.levelName);
    Core().interaction->RemoveBlocker(GameInteractionBlocker::Level);
    Core().tileMakers->HandleLevelShow();
  }

 private:
  // Passes the verdict straight to the game model, with no screens or play-on offers in between.
  struct Referee final : CoreController {
    void LevelFail() override { _gameModel->Fail(); }
    void LevelComplete() override { _gameModel->Win(); }
  };

  std::shared_ptr<Scope> _scope;
  Ref<BoardView> _view;
};

}  // namespace Kelvo::Lumora::Game
