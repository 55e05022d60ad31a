#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/assets/texture.h"

namespace Kelvo::Engine {

// The edges of a nine-slice that keep their size, in pixels.
struct SpriteBorder {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture. Cheap to copy; the texture is released with its last sprite. By default it is "no sprite".
struct Sprite {
  // The whole of a picture made at run time, from pixels that are not premultiplied.
  static Sprite FromBitmap(Bitmap bitmap);

  explicit operator bool() const { return texture != nullptr; }
  bool operator==(const Sprite&) const = default;
  bool IsSliced() const { return border != SpriteBorder{}; }

  std::shared_ptr<Texture> texture;
  // The top left and the bottom right corner; (0, 0) is the texture's first pixel.
  glm::vec2 uvMin{0, 0};
  glm::vec2 uvMax{1, 1};
  // In pixels of the virtual screen, which need not be those of the texture.
  glm::vec2 size{0, 0};
  SpriteBorder border;
};

}  // namespace Kelvo::Engine
