#pragma once

#include "board/presentation/i_game_icons_view.h"
#include "board/presentation/views/board_view.h"
#include "tutorials/game/board_pointers.h"
#include "tutorials/game/tile_tutorial_controller.h"
#include "tutorials/views/fading_tutorial_view.h"
#include "tutorials/views/highlight.h"
#include "tutorials/views/tile_tutorial_popup.h"

namespace Kelvo::Lumora::Tutorials {

// Dims the screen around some cells, taps at them, and says why in a popup. Ids that the board lacks are passed over.
class TileTutorialView final : public FadingTutorialView, public ITileTutorialView {
 public:
  Task<> Show(TileTutorialData data) override;
  Task<> Hide(bool animate) override { return FadeOut(animate ? FadeDuration : 0); }
  void TryResetPointer() override { _pointer->ResetTimer(); }

 private:
  void OnAwake() override;
  // The board may still be making its entrance.
  void OnLateUpdate() override { PlacePopup(); }
  void OnHidden() override;
  void PlacePopup();
  Node* FindCell(int id) const;

  Inject<Game::GridView> _grid{this};
  Inject<Game::BoardView> _board{this};
  Inject<Game::IGameIconsView> _icons{this};
  Child<Node> _overlay{this, "Overlay"};
  Child<TileTutorialPopup> _popup{this, "Speech"};
  Child<TilePointer> _pointer{this, "TilePointer"};
  TileTutorialData _data;
  Highlight _highlight;
};

}  // namespace Kelvo::Lumora::Tutorials
