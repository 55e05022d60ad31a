#pragma once

#include <memory>

#include "engine/assets/bitmap.h"

namespace Kelvo::Engine {

class DrawList;

// Draws lists with OpenGL ES 2, into the context that is current for as long as it lives.
class Renderer {
 public:
  // Throws if the context cannot run the game's shader.
  Renderer();
  ~Renderer();

  // Fills a surface of this many pixels: the virtual screen in the middle, bars beside it.
  void Draw(const DrawList& list, int width, int height);
  // Whether drawing the list at this size would show just what the last Draw showed: the same quads of the same
  // textures, all of them uploaded.
  bool WouldRepeat(const DrawList& list, int width, int height) const;
  // The same into memory.
  Bitmap Capture(const DrawList& list, int width, int height);

 private:
  class Device;

  std::unique_ptr<Device> _device;
};

}  // namespace Kelvo::Engine
