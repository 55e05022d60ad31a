#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Cards {

// Where the cards of an opened pack settle, in pixels of the 1080 x 1920 screen.
struct CardPackGridInfo {
  float vPadding = 175;
  float hPadding = 40;
  float hSpacing = 35;
  float vSpacing = 33;
  float height = 285;
  float width = 225;
  // The rows are centred in this much height.
  float vAreaHeight = 1000;
  int columnCount = 4;
};

namespace CardPackAnimationGridManager {

// The centre of cell `index` of `count`, as a world position of the screen, whose origin is its middle. Rows fill
// from the top; a short last row is centred.
Vec2 GetPosition(int index, int count, const CardPackGridInfo& grid);

}  // namespace CardPackAnimationGridManager

}  // namespace Kelvo::Lumora::Cards
