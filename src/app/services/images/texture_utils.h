#pragma once

#include <filesystem>
#include <optional>

#include "engine/assets/bitmap.h"
#include "foundation/library.h"

namespace Kelvo::Lumora::Services::TextureUtils {

// Both give nothing for an empty path or a file that is no picture.
std::optional<Bitmap> LoadImageFromFile(const std::filesystem::path& path);
// Scales a taller picture down, keeping its proportions.
std::optional<Bitmap> LoadImageFromFileWithMaxHeight(const std::filesystem::path& path, int maxHeight);

}  // namespace Kelvo::Lumora::Services::TextureUtils
