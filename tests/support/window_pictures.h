#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/graphics/picture_gate.h"
#include "engine/runtime/scope.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/graphic.h"
#include "engine/scene/node.h"

namespace Kelvo::Testing {

// The picture gate as a window installs it, where a picture can be drawn once it has been decoded ahead; taken away
// again, once the decoding ahead has ended, when this goes.
class WindowPictures {
 public:
  explicit WindowPictures(Scope& scope) : _gate(scope.Resolve<PictureGate>()) {
    _gate.Install([](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  }
  ~WindowPictures() {
    _gate.Uninstall();
    Texture::WaitForDecodingAhead();
  }
  WindowPictures(const WindowPictures&) = delete;
  WindowPictures& operator=(const WindowPictures&) = delete;

 private:
  PictureGate& _gate;
};

// Steps until `shown` gives a node, for at most ten seconds of real time, as the decoding ends on threads of its own;
// then whether each picture that the node and those below it draw had been decoded ahead by the time it showed.
inline testing::AssertionResult ShowsWithItsPicturesReady(const std::function<void()>& step,
                                                          const std::function<const Node*()>& shown) {
  const Node* node = shown();
  for (const auto start = std::chrono::steady_clock::now();
       !node && std::chrono::steady_clock::now() - start < std::chrono::seconds(10); node = shown()) {
    step();
  }
  if (!node) return testing::AssertionFailure() << "it never showed";
  std::vector<std::shared_ptr<Texture>> drawn;
  DrawOrder::ForEachGraphic(*node, nullptr, [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
  if (drawn.empty()) return testing::AssertionFailure() << "it draws no picture";
  const auto unready = std::ranges::count_if(drawn, [](const auto& texture) { return !texture->IsReadyAhead(); });
  if (unready > 0) {
    return testing::AssertionFailure() << unready << " of the " << drawn.size()
                                       << " pictures that it draws were not ready as it showed";
  }
  return testing::AssertionSuccess();
}

}  // namespace Kelvo::Testing
