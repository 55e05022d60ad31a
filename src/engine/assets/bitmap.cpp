#include "engine/assets/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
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

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t index = at; index < at + count; ++index) value = value << CHAR_BIT | bytes[index];
  return value;
}

struct Sides {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The sides that a PNG's header declares: the signature, then the header chunk's length and type, its width and its
// height.
std::optional<Sides> PngSides(std::span<const uint8_t> bytes) {
  constexpr std::array<uint8_t, 16> Start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  constexpr size_t HeaderEnd = 24;
  if (bytes.size() < HeaderEnd || !std::equal(Start.begin(), Start.end(), bytes.begin())) return std::nullopt;
  return Sides{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
}

// The sides of a JPEG's frame, from the first start-of-frame marker among the segments before its image data.
std::optional<Sides> JpegSides(std::span<const uint8_t> bytes) {
  constexpr uint8_t Marker = 0xff;
  constexpr uint8_t StartOfImage = 0xd8;
  constexpr uint8_t StartOfScan = 0xda;
  if (bytes.size() < 2 || bytes[0] != Marker || bytes[1] != StartOfImage) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != Marker) return std::nullopt;
    const uint8_t kind = bytes[at + 1];
    // A marker may be padded with any number of fill bytes.
    if (kind == Marker) {
      ++at;
      continue;
    }
    // Restart markers and the temporary marker stand alone, without a length.
    if ((kind >= 0xd0 && kind <= 0xd7) || kind == 0x01) {
      at += 2;
      continue;
    }
    if (kind == StartOfScan) return std::nullopt;
    const size_t length = BigEndian(bytes, at + 2, 2);
    // 0xc0 to 0xcf start a frame, but for the Huffman table (0xc4), the extension (0xc8) and the arithmetic coding's
    // conditions (0xcc). The frame's length and precision come before its height and width.
    const bool isFrame = kind >= 0xc0 && kind <= 0xcf && kind != 0xc4 && kind != 0xc8 && kind != 0xcc;
    if (isFrame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return Sides{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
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
  // A decoder makes room for the pixels that the header declares before it reads them, so a file of a few bytes could
  // ask for gigabytes: its sides are checked first.
  const auto within = [](std::optional<Sides> sides) {
    return sides && std::max(sides->width, sides->height) <= static_cast<uint32_t>(LargestSide);
  };
  Surface decoded;
  if (IMG_isPNG(stream.get())) {
    if (!within(PngSides(bytes))) return std::nullopt;
    decoded.reset(IMG_LoadPNG_RW(stream.get()));
  } else if (IMG_isJPG(stream.get())) {
    if (!within(JpegSides(bytes))) return std::nullopt;
    decoded.reset(IMG_LoadJPG_RW(stream.get()));
  }
  if (!decoded || std::max(decoded->w, decoded->h) > LargestSide) return std::nullopt;

  // Most files decode to these bytes already, and an atlas is many megabytes to copy, so neither a conversion nor a
  // blank bitmap is made that would only be overwritten.
  Surface converted;
  if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return std::nullopt;
  }
  const SDL_Surface& rgba = converted ? *converted : *decoded;
  Bitmap bitmap{.width = rgba.w, .height = rgba.h};
  const size_t rowBytes = static_cast<size_t>(rgba.w) * BytesPerPixel;
  bitmap.pixels.reserve(rowBytes * rgba.h);
  for (int y = 0; y < rgba.h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba.pixels) + static_cast<ptrdiff_t>(y) * rgba.pitch;
    bitmap.pixels.insert(bitmap.pixels.end(), row, row + rowBytes);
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

Bitmap Bitmap::Halved() const {
  Bitmap half = Blank(std::max(1, width / 2), std::max(1, height / 2));
  for (int y = 0; y < half.height; ++y) {
    const uint8_t* top = At(0, std::min(2 * y, height - 1));
    const uint8_t* bottom = At(0, std::min(2 * y + 1, height - 1));
    uint8_t* to = half.At(0, y);
    for (int x = 0; x < half.width; ++x) {
      const int left = std::min(2 * x, width - 1) * BytesPerPixel;
      const int right = std::min(2 * x + 1, width - 1) * BytesPerPixel;
      for (int channel = 0; channel < BytesPerPixel; ++channel) {
        const int sum = top[left + channel] + top[right + channel] + bottom[left + channel] + bottom[right + channel];
        *to++ = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

void Bitmap::Premultiply() {
  for (size_t pixel = 0; pixel < pixels.size(); pixel += BytesPerPixel) {
    for (int channel = 0; channel < Alpha; ++channel) {
      pixels[pixel + channel] = (pixels[pixel + channel] * pixels[pixel + Alpha] + Opaque / 2) / Opaque;
    }
  }
}

}  // namespace Kelvo::Engine
