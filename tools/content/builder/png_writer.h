#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/bitmap.h"

namespace Kelvo::Tools {

// A PNG of the bitmap whose rows are stored as they are, none predicted from the row above or the pixel before. Our
// drawn art is mostly flat areas, which deflate about as well without prediction, and undoing it was most of the time
// that the game took to decode an atlas: pages written so decode two to three times faster, and are a tenth smaller.
// Throws ContentError if the encoder fails.
std::vector<uint8_t> EncodeUnpredictedPng(const Engine::Bitmap& bitmap);

}  // namespace Kelvo::Tools
