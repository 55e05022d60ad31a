#pragma once

#include "engine/graphics/draw_list.h"

namespace Kelvo::Engine {

class Stage;

// Turns what is on the stage into a draw list. It allocates only when a frame holds more, or newer text, than before.
class SceneRenderer {
 public:
  // Valid until the next call, or until a graphic changes.
  const DrawList& Build(Stage& stage);

 private:
  DrawList _list;
};

}  // namespace Kelvo::Engine
