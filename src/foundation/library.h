// Lets the library see the engine's names, and the game the library's, without qualification.
#pragma once

namespace Kelvo {
namespace Engine {}
namespace KelvoLib {}
using namespace Engine;
using namespace KelvoLib;
}  // namespace Kelvo
