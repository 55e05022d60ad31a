#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/content/builder/atlas_packer.h"
#include "tools/content/builder/content_build.h"

namespace Kelvo::Tools {

// One sprite for each <variant>, with its values put in; the art itself if it has no variants.
std::vector<SpriteArt> ExpandVariants(const SpriteArt& art);
// A sprite that is one named picture, `size` pixels square.
SpriteArt PictureArt(std::string name, std::string_view picture, float size, std::string source);
// Throws if the SVG is bad.
DrawnSprite DrawSprite(std::string name, std::string_view svg, const PictureSet& pictures);
// Throws, giving the line, unless the text is well-formed.
void CheckXml(std::string_view text);

}  // namespace Kelvo::Tools
