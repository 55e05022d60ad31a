#pragma once

#include <future>
#include <memory>

#include "engine/assets/texture.h"
#include "engine/graphics/image.h"
#include "engine/runtime/scope.h"
#include "engine/scene/node.h"
#include "tests/support/window_pictures.h"

namespace Kelvo::Testing {

// A picture whose decoding lasts until the test lets it end, with the picture gate installed as a window installs it:
// what waits for the picture stays back until then, the frames going on meanwhile. The decoding ends on its own
// thread, in real time.
class HeldPicture {
 public:
  explicit HeldPicture(Scope& scope) : _window(scope) {}
  HeldPicture(const HeldPicture&) = delete;
  HeldPicture& operator=(const HeldPicture&) = delete;
  // The decoding ends before the gate is taken away, which waits for it, and the picture goes after that.
  ~HeldPicture() { Decoded(); }

  // Draws the picture on a new child of that node.
  void AddTo(Node& node) const {
    node.AddChild("HeldPicture").Add<Image>()->SetSprite(Sprite{.texture = _texture, .size = {200, 200}});
  }
  void Decoded() {
    if (!std::exchange(_isDecoded, true)) _decoding.set_value();
  }
  bool IsDecodedAhead() const { return _texture->IsReadyAhead(); }

 private:
  std::promise<void> _decoding;
  std::shared_future<void> _decoded = _decoding.get_future().share();
  bool _isDecoded = false;
  std::shared_ptr<Texture> _texture = std::make_shared<Texture>(1, 1, [decoded = _decoded] {
    decoded.wait();
    return Bitmap::Blank(1, 1);
  });
  WindowPictures _window;
};

}  // namespace Kelvo::Testing
