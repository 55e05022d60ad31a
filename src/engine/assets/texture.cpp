#include "engine/assets/texture.h"

namespace Kelvo::Engine {

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap) {
  bitmap.Premultiply();
  const int width = bitmap.width;
  const int height = bitmap.height;
  return std::make_shared<Texture>(width, height, [bitmap = std::move(bitmap)] { return bitmap; });
}

Bitmap Texture::Decode() const {
  std::future<Bitmap> ahead;
  {
    const std::scoped_lock lock(_aheadMutex);
    ahead = std::move(_ahead);
  }
  return ahead.valid() ? ahead.get() : _decode();
}

void Texture::ForgetAhead() {
  std::future<Bitmap> ahead;
  const std::scoped_lock lock(_aheadMutex);
  if (_ahead.valid() && _ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    ahead = std::move(_ahead);
}

void Texture::DecodeAhead() {
  const std::scoped_lock lock(_aheadMutex);
  // Where no thread can be had, the decoding waits for the first Decode.
  if (!_ahead.valid()) _ahead = std::async(std::launch::async | std::launch::deferred, _decode);
}

}  // namespace Kelvo::Engine
