#pragma once

namespace Kelvo::Lumora::Tutorials {

// The tutorials' ear on the single-player board. Of the scene "Game".
class ICellTapListener {
 public:
  virtual ~ICellTapListener() = default;

  // Every release, also while the board takes no input: for the first-level pointer, then for the tile tutorial.
  virtual void OnCellUp(int cellId) = 0;
};

}  // namespace Kelvo::Lumora::Tutorials
