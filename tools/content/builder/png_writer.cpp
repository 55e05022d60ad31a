/*
 * Encodes a bitmap as an RGBA PNG in memory. EncodeUnpredictedPng owns the libpng structs and the
 * byte vector, while WriteRows makes the libpng calls that can jump out on an error and turns that
 * jump into false, which becomes an exception.
 */
#include "tools/content/builder/png_writer.h"

#include <png.h>

#include <csetjmp>

#include "tools/content/builder/source_text.h"

namespace Kelvo::Tools {
namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto& bytes = *static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes.insert(bytes.end(), data, data + size);
}

// libpng would put its own flush, made for a FILE, in place of a null one, so an empty function is
// passed.
void Flush(png_structp) {}

// libpng reports an error by a long jump back here, so nothing in this frame needs destroying.
bool WriteRows(png_structp png, png_infop info, const Engine::Bitmap& bitmap) {
  // Must come before the other libpng calls here, since an error in them returns to this point.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width), static_cast<png_uint_32>(bitmap.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  const size_t rowBytes = static_cast<size_t>(bitmap.width) * Engine::Bitmap::BytesPerPixel;
  for (int row = 0; row < bitmap.height; ++row) {
    png_write_row(png, bitmap.pixels.data() + rowBytes * static_cast<size_t>(row));
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeUnpredictedPng(const Engine::Bitmap& bitmap) {
  struct Encoder {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~Encoder() { png_destroy_write_struct(&png, &info); }
  } encoder;
  // info stays null if either struct could not be made, and the destructor runs on this throw too.
  if (!encoder.info) throw ContentError("The PNG encoder cannot start");
  std::vector<uint8_t> bytes;
  png_set_write_fn(encoder.png, &bytes, Append, Flush);
  if (!WriteRows(encoder.png, encoder.info, bitmap)) throw ContentError("The PNG encoder failed");
  return bytes;
}

}  // namespace Kelvo::Tools
