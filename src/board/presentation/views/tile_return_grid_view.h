#pragma once

#include <array>

#include "board/model/level_model.h"
#include "board/presentation/views/cell_view.h"

namespace Kelvo::Lumora::Game {

class GridView;
class LevelViewPool;

// The three sockets in which tiles taken back out of the tray are stacked.
class TileReturnGridView final : public Component {
 public:
  // Flies the tile into socket 0, 1 or 2 and gives it a cell view there, which covers the socket's earlier ones.
  // Does nothing more if the board is rebuilt meanwhile.
  Task<> InsertTile(Ref<BaseCellMemberView> tile, int newCellId, int socketIndex, float duration);
  void PrepareForReuse();

 private:
  // It waits beside the screen for the board's entrance.
  void OnEnable() override;
  void RepositionCells();

  Inject<LevelModel> _level{this};
  Inject<LevelViewPool> _pool{this};
  Inject<GridView> _grid{this};
  Children<Node> _sockets{this};
  // Oldest first.
  std::array<std::vector<Ref<CellView>>, LevelModel::TileReturnSocketCount> _stacks;
};

}  // namespace Kelvo::Lumora::Game
