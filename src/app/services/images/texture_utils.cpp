/*
 * Reads a picture file into a bitmap, if asked with a limit on its height, and turns a read error
 * into an empty result.
 */
#include "app/services/images/texture_utils.h"

#include "engine/storage/files.h"

namespace Kelvo::Lumora::Services::TextureUtils {

std::optional<Bitmap> LoadImageFromFile(const std::filesystem::path& path) {
  try {
    return Bitmap::Decode(ReadFile(path));
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

std::optional<Bitmap> LoadImageFromFileWithMaxHeight(const std::filesystem::path& path, int maxHeight) {
  // Refuses a negative limit before the file is read; 0 is passed on.
  if (maxHeight < 0) return std::nullopt;
  const std::optional<Bitmap> image = LoadImageFromFile(path);
  if (!image) return std::nullopt;
  return image->WithMaxHeight(maxHeight);
}

}  // namespace Kelvo::Lumora::Services::TextureUtils
