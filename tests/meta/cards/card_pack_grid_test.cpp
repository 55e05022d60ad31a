#include "meta/cards/view/card_pack_grid.h"

#include <gtest/gtest.h>

namespace Kelvo::Lumora::Cards {
namespace {

using CardPackAnimationGridManager::GetPosition;

TEST(CardPackGrid, FillsRowsFromTheTopAndCentresAShortLastRow) {
  const CardPackGridInfo four;
  const CardPackGridInfo three{.hPadding = 60, .width = 300, .columnCount = 3};
  const float fourStep = four.width + four.hSpacing;
  const float threeStep = three.width + three.hSpacing;
  struct Case {
    const CardPackGridInfo& grid;
    int index;
    int count;
    Vec2 expected;
  };
  // Left edge 40 px in, rows of 285 + 33 px centred in 1000 px below the first 375 px.
  const float fourTopOfThree = 960 - 200 - (175 + (1000 - 3 * 318.f) / 2 + 142.5f);
  const float threeTopOfTwo = 960 - 200 - (175 + (1000 - 2 * 318.f) / 2 + 142.5f);
  const Case cases[] = {
      {four, 0, 10, {-540 + 40 + 112.5f, fourTopOfThree}},
      {four, 7, 10, {-540 + 40 + 112.5f + 3 * fourStep, fourTopOfThree - 318}},
      // The last two of ten sit a column further in.
      {four, 8, 10, {-540 + 40 + 112.5f + fourStep, fourTopOfThree - 2 * 318}},
      {four, 9, 10, {-540 + 40 + 112.5f + 2 * fourStep, fourTopOfThree - 2 * 318}},
      // The second row of five shifts by half a column.
      {three, 3, 5, {-540 + 60 + 150 + threeStep / 2, threeTopOfTwo - 318}},
      {three, 2, 5, {-540 + 60 + 150 + 2 * threeStep, threeTopOfTwo}},
      // A full last row is not shifted.
      {three, 8, 9, {-540 + 60 + 150 + 2 * threeStep, 960 - 200 - (175 + (1000 - 3 * 318.f) / 2 + 142.5f) - 2 * 318}},
  };
  for (const Case& c : cases) {
    const Vec2 position = GetPosition(c.index, c.count, c.grid);
    EXPECT_NEAR(position.x, c.expected.x, 0.01f) << c.index << " of " << c.count;
    EXPECT_NEAR(position.y, c.expected.y, 0.01f) << c.index << " of " << c.count;
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
