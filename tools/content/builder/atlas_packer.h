#pragma once

#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/assets/catalogue.h"

namespace Kelvo::Tools {

// Premultiplied pixels, and a region that still lacks its position.
struct DrawnSprite {
  Engine::AtlasRegion region;
  Engine::Bitmap pixels;
};

struct Atlas {
  Engine::Bitmap pixels;
  std::vector<Engine::AtlasRegion> regions;
};

// Packs in rows, tallest first. A background gets an atlas to itself, so that it is in memory only while it is shown.
std::vector<Atlas> PackAtlases(std::vector<DrawnSprite> sprites);

}  // namespace Kelvo::Tools
