#include "engine/graphics/scene_renderer.h"

#include "engine/graphics/image.h"
#include "engine/scene/node.h"
#include "engine/scene/stage.h"

namespace Kelvo::Engine {
namespace {

Clipping ClippingOf(const DrawState& state) {
  // Always clipping to the screen drops what lies off it before it is uploaded.
  Clipping clipping{.scissor = state.scissor.value_or(Rect::Screen()).Intersection(Rect::Screen())};
  if (const auto* mask = dynamic_cast<const Image*>(state.mask)) mask->Clip(clipping);
  return clipping;
}

}  // namespace

const DrawList& SceneRenderer::Build(Stage& stage) {
  _list.Clear();
  const DrawState* previous = nullptr;
  const Node* scrolled = nullptr;
  bool isClippedAway = false;
  for (const auto& [graphic, state] : stage.SortGraphics()) {
    if (state.alpha <= 0 || graphic->Alpha() <= 0) continue;
    if (std::exchange(scrolled, state.scrolled) != state.scrolled) {
      std::optional<DrawList::Layer> layer;
      if (scrolled) {
        layer = DrawList::Layer{.owner = scrolled,
                                .offset = scrolled->WorldPosition(),
                                .window = state.scrolledWindow.Intersection(Rect::Screen())};
      }
      _list.SetLayer(layer);
    }
    if (!previous || state.scissor != previous->scissor || state.mask != previous->mask) {
      const Clipping clipping = ClippingOf(state);
      isClippedAway = clipping.scissor->IsEmpty();
      _list.SetClipping(clipping);
      previous = &state;
    }
    if (!isClippedAway) graphic->Draw(_list, state);
  }
  return _list;
}

}  // namespace Kelvo::Engine
