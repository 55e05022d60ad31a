// Where the tiles of a generated level lie, and what stands in the player's way.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/random.h"
#include "tools/levels/sketch.h"

namespace Kelvo::Tools {

// Rows from the top, with 'o' for a tile.
using Shape = std::vector<std::string>;

// Everything that is introduced to the player one at a time.
enum class Obstacle { Glue, TileMaker, Ice, Chain, Grass, Bomb, Frog, Timer };

// The whole shape with further layers heaped inside its outline, mirrored where the shape is. About `tileCount` tiles,
// and a multiple of three.
Sketch StackShape(const Shape& shape, int tileCount, Random& random);

// Two face-down piles below the shape, if there is room.
void AddDecks(Sketch& sketch, Random& random);

// Keeps the number of tiles a multiple of three. False if the layout has no place for the obstacle.
bool AddObstacle(Sketch& sketch, Obstacle obstacle, Random& random);

}  // namespace Kelvo::Tools
