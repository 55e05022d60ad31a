#pragma once

#include "board/presentation/scene/i_game_canvas_view.h"
#include "ui/views/view_behaviour.h"

namespace Kelvo::Lumora::Game {

class IGameControllerListener;

// The parent of the game scene's buttons. Its being enabled tells the session that the game has started.
class GameCanvasView final : public Ui::ViewBehaviour, public IGameCanvasView {
 public:
  void OnExit() override;
  void SetSortingOrder(int sortingOrder) override { GetNode().SetSortingOrder(sortingOrder); }
  void ResetSortingOrder() override { SetSortingOrder(_defaultSortingOrder); }

 private:
  void OnEnable() override;
  void OnStart() override;

  Inject<IGameControllerListener> _gameController{this};
  int _defaultSortingOrder = 1010;
};

}  // namespace Kelvo::Lumora::Game
