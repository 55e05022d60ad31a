#pragma once

#include <string>
#include <vector>

#include "tools/content/builder/source_text.h"

namespace Kelvo::Tools {

// Plays a score (see docs/content.md) into the bytes of a 16-bit mono WAV file.
std::string SynthesiseWav(const std::vector<SourceLine>& score);

}  // namespace Kelvo::Tools
