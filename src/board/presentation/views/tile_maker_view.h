#pragma once

#include "board/presentation/views/base_cell_member_view.h"

namespace Kelvo::Lumora::Game {

class GridView;
class LevelModel;

// A box that shows how many tiles it holds and pushes them out onto the cell below it. Its background is the grey
// cover that it wears while its cell is covered. Its flows end early when the board is rebuilt.
class TileMakerView final : public BaseCellMemberView {
 public:
  void SetData(int tileCount, int spawnCellId);
  // Whether it looks free.
  bool Status() const { return _status; }

  void Select();
  // Ends when the tile lies on the spawn cell.
  Task<> SpawnNextTile(int memberId, int data, int remainingTileCount);
  // Pulls the tile on the spawn cell back in. Its view stays out of the pool until the caller despawns it.
  Task<> EatCurrentTile(int memberId, int newTileCount);
  // A used-up maker stays on its cell unseen, so that an undo can bring it back.
  Task<> HideView(int cellId);
  Task<> Respawn();

  void SetInactiveColor(bool animate, float duration) override { SetStatus(false, animate, duration); }
  void SetDefaultColor(bool animate, float duration) override { SetStatus(true, animate, duration); }

 private:
  void PrepareToShow() override;
  void SetStatus(bool isActive, bool animate, float duration);
  void UpdateCountText(int tileCount, float delay);
  // False if the board has been rebuilt meanwhile.
  Task<bool> Wait(float seconds);

  Inject<GridView> _grid{this};
  Inject<LevelModel> _level{this};
  Child<Text> _count{this, "Count"};
  Child<Node> _spawnParent{this, "SpawnParent"};
  Child<Node> _idleFx{this, "IdleFx"};
  Tween _statusTween;
  Tween _countTween;
  int _spawnCellId = 0;
  bool _status = true;
};

}  // namespace Kelvo::Lumora::Game
