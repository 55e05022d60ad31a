#pragma once

#include <string>

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// A random identifier of 36 characters, lower case, with hyphens. It does not draw from the seeded random source.
std::string NewGuid();

}  // namespace Kelvo::KelvoLib::inline Util
