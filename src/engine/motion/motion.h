#pragma once

namespace Kelvo::Engine {

class Scope;

// Binds the services behind tweens and clips in the process scope, and lets templates name the components.
void InstallMotion(Scope& process);

}  // namespace Kelvo::Engine
