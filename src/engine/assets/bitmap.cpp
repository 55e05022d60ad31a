#include "engine/assets/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace Kelvo::Engine {
namespace {

constexpr int LargestSide = 8192;
constexpr int Alpha = 3;
constexpr int Opaque = 255;

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

// The source pixels [first, last) under one pixel of a row or column that is resized from `from` to `to`.
std::pair<int, int> Covered(int64_t index, int from, int to) {
  return {index * from / to, ((index + 1) * from + to - 1) / to};
}

size_t AppendToVector(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto& bytes = *static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
  bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size * count);
  return count;
}

template <class Save, class... Options>
std::vector<uint8_t> Encode(const Bitmap& bitmap, Save save, Options... options) {
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, Bitmap::BytesPerPixel * CHAR_BIT,
      bitmap.width * Bitmap::BytesPerPixel, SDL_PIXELFORMAT_RGBA32));
  std::vector<uint8_t> bytes;
  SDL_RWops sink{};
  sink.write = AppendToVector;
  sink.hidden.unknown.data1 = &bytes;
  if (!surface || save(surface.get(), &sink, 0, options...) != 0) throw std::runtime_error(SDL_GetError());
  return bytes;
}

}  // namespace

Bitmap Bitmap::Blank(int width, int height) {
  return {width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * BytesPerPixel)};
}

std::optional<Bitmap> Bitmap::Decode(std::span<const uint8_t> bytes) {
  const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!stream) return std::nullopt;
  Surface decoded;
  if (IMG_isPNG(stream.get())) {
    decoded.reset(IMG_LoadPNG_RW(stream.get()));
  } else if (IMG_isJPG(stream.get())) {
    decoded.reset(IMG_LoadJPG_RW(stream.get()));
  }
  if (!decoded || std::max(decoded->w, decoded->h) > LargestSide) return std::nullopt;

  const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;
  Bitmap bitmap = Blank(rgba->w, rgba->h);
  for (int y = 0; y < bitmap.height; ++y) {
    std::memcpy(bitmap.At(0, y), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, bitmap.width * BytesPerPixel);
  }
  return bitmap;
}

std::vector<uint8_t> Bitmap::EncodePng() const { return Encode(*this, IMG_SavePNG_RW); }

std::vector<uint8_t> Bitmap::EncodeJpeg(int quality) const { return Encode(*this, IMG_SaveJPG_RW, quality); }

Bitmap Bitmap::WithMaxHeight(int maxHeight) const {
  if (height <= maxHeight) return *this;
  const float scale = static_cast<float>(maxHeight) / static_cast<float>(height);
  return Resized(std::max(1, static_cast<int>(scale * static_cast<float>(width))), maxHeight);
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
  Bitmap resized = Blank(newWidth, newHeight);
  if (pixels.empty()) return resized;
  for (int y = 0; y < newHeight; ++y) {
    const auto [top, bottom] = Covered(y, height, newHeight);
    for (int x = 0; x < newWidth; ++x) {
      const auto [left, right] = Covered(x, width, newWidth);
      std::array<int64_t, BytesPerPixel> sums{};
      for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
          for (int channel = 0; channel < BytesPerPixel; ++channel) sums[channel] += At(column, row)[channel];
        }
      }
      const int count = (bottom - top) * (right - left);
      for (int channel = 0; channel < BytesPerPixel; ++channel) resized.At(x, y)[channel] = sums[channel] / count;
    }
  }
  return resized;
}

void Bitmap::Premultiply() {
  for (size_t pixel = 0; pixel < pixels.size(); pixel += BytesPerPixel) {
    for (int channel = 0; channel < Alpha; ++channel) {
      pixels[pixel + channel] = (pixels[pixel + channel] * pixels[pixel + Alpha] + Opaque / 2) / Opaque;
    }
  }
}

}  // namespace Kelvo::Engine
