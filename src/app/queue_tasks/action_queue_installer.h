#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::App {

// For the root scope: the queue with its contexts and priorities.
void InstallActionQueue(Engine::Scope& scope);

}  // namespace Kelvo::Lumora::App
