#pragma once

#include "board/presentation/views/cell_view.h"

namespace Kelvo::Lumora::Game {

class CollectableAreaLogicModel;

// The tray: a frame, a well for each playable slot, and a cell view for every slot of the model.
class CollectableAreaView final : public Component {
 public:
  // Of the frame around seven slots.
  static constexpr float DefaultWidth = Units(9.95f);

  // Empties the tray and shapes it for the level's number of slots.
  void Init();
  void UpdateView();
  void ShowSprites(bool isOn);

  // Plays the frame's widening to an eighth slot, which takes half a second, and shrinks the tray to `scale`.
  void ShowExtraSlot(float scale);
  // Takes both back. `Init` does so too.
  void HideExtraSlot();

  int CellCount() const { return _cells.Count(); }
  // Throws for a slot that does not exist.
  CellView& GetCell(int slot) const { return _cells[slot]; }
  // The screen's centre for a slot that does not exist.
  Vec2 GetCellViewPosition(int slot) const;
  Node& Frame() const { return *_frame; }

  // The local height at which the tray is just below the screen.
  float OffscreenYPos() const;
  void SetScreenOffPosition();

  // The names of the tiles in slot order, for the log.
  std::string CellsToString() const;

 private:
  Inject<CollectableAreaLogicModel> _logicModel{this};
  Child<Animator> _animator{this};
  Child<Node> _frame{this, "Frame"};
  Child<Node> _slots{this, "Slots"};
  Child<Node> _wellsParent{this, "Wells"};
  Children<Node> _wells{this, "Wells"};
  Children<CellView> _cells{this, "Cells"};
  Tween _shrink;
  bool _hasExtraSlot = false;
};

}  // namespace Kelvo::Lumora::Game
