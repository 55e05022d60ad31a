#include "engine/graphics/picture_gate.h"

#include <algorithm>

#include "engine/assets/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/scope.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/node.h"
#include "engine/scene/stage.h"

namespace Kelvo::Engine {
namespace {

// A graphic whose node lies wholly off the screen, such as a list's rows below its window, draws nothing there yet.
// A node without an area yet, as at the start of a growing entrance, counts as shown.
bool IsOffScreen(const Graphic& graphic) {
  const Rect rect = graphic.GetNode().WorldRect();
  return !rect.IsEmpty() && rect.Intersection(Rect::Screen()).IsEmpty();
}

}  // namespace

Task<> PictureGate::Ready(Ref<Node> head) { return ReadyAll({std::move(head)}, nullptr); }

Task<> PictureGate::ReadyBelow(Ref<Node> cover) {
  std::vector<Ref<Node>> roots;
  for (const Ref<Node>& root : GetRuntime().ProcessScope().Resolve<Stage>().Roots()) {
    if (root->IsActive() && root->IsVisible()) roots.push_back(root);
  }
  return ReadyAll(roots, cover.Get());
}

Task<> PictureGate::ReadyToSlideIn(Ref<Node> head) {
  return ReadyAll({std::move(head)}, nullptr, /*isOffScreenDrawn=*/true);
}

Task<> PictureGate::ShowOnceReady(Ref<Node> node) {
  if (!_upload) co_return;
  // A node filled again while it waits keeps the alpha that it had before the first wait, and shows after the last.
  std::erase_if(_hidden, [](const Hidden& hidden) { return !hidden.node; });
  const auto waiting = [this, at = node.Get()] {
    return std::ranges::find_if(_hidden, [at](const Hidden& hidden) { return hidden.node == at; });
  };
  if (const auto hidden = waiting(); hidden != _hidden.end()) {
    ++hidden->waits;
  } else {
    _hidden.push_back({Weak<Node>(node), node->Alpha(), 1});
    node->SetAlpha(0);
  }
  const Weak<Node> watched(node);
  // A node filled while its screen is off, as a scene's list while the scene waits for its own pictures, is laid out
  // only once it is on.
  const bool isOff = !node->IsActive();
  node = nullptr;
  if (isOff) {
    co_await WaitUntil([watched] {
      const Ref<Node> waiting = watched.Lock();
      return !waiting || waiting->IsActive();
    });
  }
  co_await NextFrame();
  if (const Ref<Node> laidOut = watched.Lock()) co_await Ready(laidOut);
  const Ref<Node> shown = watched.Lock();
  const auto hidden = waiting();
  if (!shown || hidden == _hidden.end() || --hidden->waits > 0) co_return;
  shown->SetAlpha(hidden->alpha);
  _hidden.erase(hidden);
}

Task<> PictureGate::ReadyAll(const std::vector<Ref<Node>>& heads, const Node* leftOut, bool isOffScreenDrawn) {
  if (!_upload) return Completed();
  std::vector<std::shared_ptr<Texture>> drawn;
  for (const Ref<Node>& head : heads) {
    DrawOrder::ForEachGraphic(*head, leftOut, [&drawn, isOffScreenDrawn](const Graphic& graphic) {
      if (isOffScreenDrawn || !IsOffScreen(graphic)) graphic.AddTextures(drawn);
    });
  }
  return Ready(std::move(drawn));
}

Task<> PictureGate::Ready(std::vector<std::shared_ptr<Texture>> textures) {
  if (!_upload) return Completed();
  std::ranges::sort(textures);
  const auto [end, last] = std::ranges::unique(textures);
  textures.erase(end, last);

  // Those ready already are asked after too while the others are waited for: one in the driver that no frame draws
  // meanwhile is given back after a while, and one decoded ahead for another screen is let go once that has shown.
  std::vector<std::weak_ptr<Texture>> drawn;
  std::vector<std::weak_ptr<Texture>> decoding;
  for (const std::shared_ptr<Texture>& texture : textures) {
    if (!texture) continue;
    drawn.push_back(texture);
    if (_upload(texture)) continue;
    texture->DecodeAhead();
    decoding.push_back(texture);
  }
  if (decoding.empty()) return Completed();
  if (AreReady(decoding)) {
    ForgetUndrawn(std::move(decoding)).RunSilent();
    return Completed();
  }
  return WaitFor(std::move(drawn), std::move(decoding));
}

Task<> PictureGate::WaitFor(std::vector<std::weak_ptr<Texture>> drawn, std::vector<std::weak_ptr<Texture>> decoding) {
  co_await WaitUntil([this, drawn] { return AreReady(drawn); });
  // The frame that found them ready has mostly uploaded the last of them; what waited shows in the next.
  co_await NextFrame();
  ForgetUndrawn(std::move(decoding)).RunSilent();
}

// What a showing did not draw, as where it was dismissed while it waited, is not held for good.
Task<> PictureGate::ForgetUndrawn(std::vector<std::weak_ptr<Texture>> textures) {
  co_await DelayUnscaled(KeptUndrawnSeconds);
  std::vector<TextureLevels> undrawn;
  for (const std::weak_ptr<Texture>& weak : textures) {
    if (const std::shared_ptr<Texture> texture = weak.lock()) undrawn.push_back(texture->ForgetAhead());
  }
  // Pictures of some megabytes give their pages back to the system as they are freed, which would take a frame
  // milliseconds.
  RunInBackground([undrawn = std::move(undrawn)]() mutable { undrawn.clear(); }).RunSilent();
}

bool PictureGate::AreReady(const std::vector<std::weak_ptr<Texture>>& textures) const {
  if (!_upload) return true;
  bool areReady = true;
  // Each is asked, so that all go on decoding and uploading side by side.
  for (const std::weak_ptr<Texture>& weak : textures) {
    const std::shared_ptr<Texture> texture = weak.lock();
    if (!texture || _upload(texture)) continue;
    // A decoding given up meanwhile, as when the first picture frees what was decoded ahead for it, starts again.
    texture->DecodeAhead();
    areReady = false;
  }
  return areReady;
}

}  // namespace Kelvo::Engine
