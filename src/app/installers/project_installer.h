#pragma once

#include <filesystem>
#include <string>

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::App {

// Fills the process scope, after the engine: what lives through a soft restart.
void InstallProject(Engine::Scope& process, const std::filesystem::path& dataFolder, const std::string& serverUrl);

}  // namespace Kelvo::Lumora::App
