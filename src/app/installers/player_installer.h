#pragma once

#include <filesystem>

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::App {

// What outlives a soft restart: credentials, which are kept in the data folder, the state of an account switch, the
// clock and the configuration. Needs the asset store and both faces of the persistence.
void InstallPlayerCredentials(Engine::Scope& process, const std::filesystem::path& dataFolder);

// The player with its save, lives, groups, limits and unlocks, and the models that these read. Needs the web transport,
// SignalBus, INetworkChecker, INetworkLogger, ICacheManager, IBadNetworkPopupController and
// ProgressLossFeedbackWebCommand.
void InstallPlayer(Engine::Scope& root);

}  // namespace Kelvo::Lumora::App
