#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/assets/opaque_blocks.h"

namespace Kelvo::Engine {

// A texture's pixels as a driver takes them: the picture, then its mipmaps down to one pixel. They are made here and
// not by the driver, which in software takes longer for them than for decoding the picture.
struct TextureLevels {
  std::vector<Bitmap> bitmaps;
  // Every texel is, so that what is drawn of it hides what lies below.
  bool isOpaque = false;
  // Where it is, for a picture that is not all opaque.
  OpaqueBlocks opaqueBlocks;
};

// A picture that can be drawn. It holds no decoded pixels, so a run that draws nothing decodes nothing, unless it was
// asked to decode ahead. Each is held by shared pointers.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // `decode` gives premultiplied pixels of this size. It may run on any thread, so it touches only what it holds.
  // A texture that is never drawn smaller than its pixels, such as a background, needs no mipmaps.
  Texture(int width, int height, std::function<Bitmap()> decode, bool hasMipmaps = true)
      : _width(width), _height(height), _hasMipmaps(hasMipmaps), _decode(std::move(decode)) {}
  // Pixels decoded ahead that no Decode took go with it, freed on a decoding thread: some megabytes unmapped on the
  // caller's thread would hold its frame up.
  ~Texture();

  // From pixels that are not premultiplied, such as a decoded photo.
  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap);

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool HasMipmaps() const { return _hasMipmaps; }
  // Premultiplied, and decoded anew by every call but the first after DecodeAhead. Throws AssetError, naming the file,
  // if that is damaged.
  Bitmap Decode() const;
  // The same with its mipmaps, if it has them.
  TextureLevels DecodeLevels() const;
  // Starts decoding, and making the mipmaps, on a thread of its own, for the first Decode or DecodeLevels to take.
  void DecodeAhead();
  // Whether what DecodeAhead started has ended, so that taking it costs nothing; also where no thread could be had
  // for it, as it then waits for its first Decode.
  bool IsReadyAhead() const;
  // Whether what DecodeAhead started is still under way.
  bool IsDecodingAhead() const;
  // Waits for every decoding that DecodeAhead started, those of textures let go since included: a run ends with it,
  // before the libraries that a decoding uses let their state go with the process.
  static void WaitForDecodingAhead();
  // Gives up a picture decoded ahead that no Decode took, and hands its pixels over, to be freed where that holds no
  // frame up; one still being decoded is left for its Decode, and nothing is handed over for it.
  [[nodiscard]] TextureLevels ForgetAhead();

  // The renderer's copy, which is freed with the texture.
  std::shared_ptr<void> uploaded;

 private:
  static TextureLevels LevelsOf(Bitmap picture, bool hasMipmaps);

  int _width;
  int _height;
  bool _hasMipmaps;
  std::function<Bitmap()> _decode;
  mutable std::mutex _aheadMutex;
  mutable std::future<TextureLevels> _ahead;
};

}  // namespace Kelvo::Engine
