/*
 * Makes a sprite that shows the whole of a bitmap.
 */
#include "engine/assets/sprite.h"

namespace Kelvo::Engine {

Sprite Sprite::FromBitmap(Bitmap bitmap) {
  // Taken first, since the bitmap is moved away below.
  const glm::vec2 size(bitmap.width, bitmap.height);
  return {.texture = Texture::FromBitmap(std::move(bitmap)), .size = size};
}

}  // namespace Kelvo::Engine
