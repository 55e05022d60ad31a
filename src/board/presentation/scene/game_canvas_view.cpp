/*
 * Reports the start of the game whenever the canvas is enabled, and hands the view hierarchy's
 * cursor back to the parent on start and on exit.
 */
#include "board/presentation/scene/game_canvas_view.h"

#include "board/session/i_game_controller_listener.h"
#include "engine/scene/templates.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Game {
namespace {

const ViewRegistration<GameCanvasView> Registration;

}  // namespace

void GameCanvasView::OnEnable() {
  ViewBehaviour::OnEnable();
  _gameController->OnGameStart();
  // A node without its own order keeps the previous default, at first 1010.
  _defaultSortingOrder = GetNode().SortingOrder().value_or(_defaultSortingOrder);
}

void GameCanvasView::OnStart() {
  ViewBehaviour::OnStart();
  _viewHierarchy->SwitchCursorToParent();
}

void GameCanvasView::OnExit() { _viewHierarchy->SwitchCursorToParent(); }

}  // namespace Kelvo::Lumora::Game
