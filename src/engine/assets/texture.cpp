#include "engine/assets/texture.h"

namespace Kelvo::Engine {

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap) {
  bitmap.Premultiply();
  const int width = bitmap.width;
  const int height = bitmap.height;
  return std::make_shared<Texture>(width, height, [bitmap = std::move(bitmap)] { return bitmap; });
}

}  // namespace Kelvo::Engine
