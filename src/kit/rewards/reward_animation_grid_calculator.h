#pragma once

#include <optional>
#include <vector>

#include "engine/runtime/geometry.h"

namespace Kelvo::Lumora::Shop::RewardAnimationGridCalculator {

// A step that is not given is the grid's width shared among a row's items, or a third of its height.
struct Spacing {
  std::optional<float> rowGap{};
  std::optional<float> columnGap{};
  float totalWidth = 900;
  float totalHeight = 1000;
};

// Rows of at most three from the top down, each centred, around the middle of the screen.
std::vector<Engine::Vec2> GetGridPositions(int count, const Spacing& spacing = {});

}  // namespace Kelvo::Lumora::Shop::RewardAnimationGridCalculator
