#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::App {

// The start-up sequence, which begins once all else in the scope is initialised; login, sync and the soft restart.
void InstallStartup(Engine::Scope& root);

}  // namespace Kelvo::Lumora::App
