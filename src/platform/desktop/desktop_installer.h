#pragma once

#include "engine/runtime/object.h"

namespace Kelvo::Platform {

// Binds a stand-in for every phone service. They keep their files in "platform" below the data folder, and contact
// nobody.
void InstallDesktopPlatform(Scope& process);

}  // namespace Kelvo::Platform
