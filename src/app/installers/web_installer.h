#pragma once

#include <string>

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::App {

// The transport to the server at `serverUrl` (scheme, host and port), the main-thread dispatcher, and the social and
// push models. Needs HttpClient.
void InstallWebServices(Engine::Scope& process, const std::string& serverUrl);

// The connectivity checker, the general commands and long polling, with the models that their replies fill.
// Needs the player and SignalBus.
void InstallWebCommands(Engine::Scope& root);

// Matchmaking and the commands of the video meter and the endless offer, with the models that their replies fill.
void InstallEventWebCommands(Engine::Scope& main);

}  // namespace Kelvo::Lumora::App
