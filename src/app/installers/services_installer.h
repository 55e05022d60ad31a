#pragma once

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::App {

// The phone's services, and those of the game that start them once in a process.
void InstallPlatformServices(Scope& process);
// Assets, audio, pictures, ads, the store, the social link, analytics and notifications.
void InstallServices(Scope& root);

}  // namespace Kelvo::Lumora::App
