#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Kelvo::Engine {

// Pixels in memory: red, green, blue and alpha bytes, top row first.
struct Bitmap {
  static constexpr int BytesPerPixel = 4;

  // Fully transparent.
  static Bitmap Blank(int width, int height);
  // Reads a PNG or a JPEG. Nothing if the bytes are neither, or claim an absurd size.
  static std::optional<Bitmap> Decode(std::span<const uint8_t> bytes);

  std::vector<uint8_t> EncodePng() const;
  // `quality` runs from 0 to 100.
  std::vector<uint8_t> EncodeJpeg(int quality) const;
  // Keeps the aspect ratio, and never enlarges.
  Bitmap WithMaxHeight(int maxHeight) const;
  // Averages the pixels that each new pixel covers.
  Bitmap Resized(int newWidth, int newHeight) const;
  // Half as wide and as high, but at least one pixel: the next mipmap. Each pixel is the mean of the two by two below
  // it; an odd side's last row or column counts only in a side of one. Much faster than Resized.
  Bitmap Halved() const;
  // Multiplies the colours by alpha, which is the form that is drawn.
  void Premultiply();

  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * BytesPerPixel]; }
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * BytesPerPixel]; }

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

}  // namespace Kelvo::Engine
