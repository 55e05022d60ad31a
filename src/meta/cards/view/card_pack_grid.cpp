/*
 * Turns a card's index into a row and column, then into a pixel position on the reference screen,
 * and last shifts the origin to the screen's middle.
 */
#include "meta/cards/view/card_pack_grid.h"

namespace Kelvo::Lumora::Cards::CardPackAnimationGridManager {
namespace {

constexpr Vec2 ReferenceResolution{1080, 1920};
// Room above the grid for the header.
constexpr float InitialVOffset = 200;

}  // namespace

Vec2 GetPosition(int index, int count, const CardPackGridInfo& grid) {
  // Keeps a column count of zero or less from dividing by zero below.
  const int columns = std::max(grid.columnCount, 1);
  const int rows = (count + columns - 1) / columns;
  const int column = index % columns;
  const int row = index / columns;
  const float columnStep = grid.width + grid.hSpacing;
  const float rowStep = grid.height + grid.vSpacing;

  const int lastRowCount = count - columns * (rows - 1);
  const bool isInShortLastRow = count % columns != 0 && index >= columns * (rows - 1);
  // Five cards in three columns of 300 with 30 between leave two in the last row, which moves
  // right by (3 - 2) * 330 / 2 = 165.
  const float lastRowShift = isInShortLastRow ? static_cast<float>(columns - lastRowCount) * columnStep / 2 : 0;

  const float x = grid.hPadding + lastRowShift + grid.width / 2 + static_cast<float>(column) * columnStep;
  const float y = ReferenceResolution.y - InitialVOffset -
                  (grid.vPadding + (grid.vAreaHeight - static_cast<float>(rows) * rowStep) / 2 + grid.height / 2 +
                   static_cast<float>(row) * rowStep);
  return Vec2{x, y} - ReferenceResolution / 2.f;
}

}  // namespace Kelvo::Lumora::Cards::CardPackAnimationGridManager
