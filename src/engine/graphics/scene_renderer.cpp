#include "engine/graphics/scene_renderer.h"

#include "engine/graphics/image.h"
#include "engine/scene/node.h"
#include "engine/scene/stage.h"

namespace Kelvo::Engine {
namespace {

Clipping ClippingOf(const DrawState& state) {
  // Always clipping to the screen drops what lies off it before it is uploaded; a scrolled layer's content is listed
  // as far as its reach, which is bounded by its window's height.
  const Rect shown = state.scissor.value_or(Rect::Screen()).Intersection(Rect::Screen());
  Clipping clipping{.scissor = state.reach.value_or(shown)};
  if (const auto* mask = dynamic_cast<const Image*>(state.mask)) mask->Clip(clipping);
  if (state.reach) clipping.shown = shown.Intersection(*clipping.scissor);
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
        const Rect window = state.scrolledWindow.Intersection(Rect::Screen());
        layer = DrawList::Layer{
            .owner = scrolled, .offset = scrolled->WorldPosition(), .window = window, .reach = ReachOf(window)};
      }
      _list.SetLayer(layer);
    }
    if (!previous || state.scissor != previous->scissor || state.reach != previous->reach ||
        state.mask != previous->mask) {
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
