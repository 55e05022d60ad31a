#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Tutorials {

void InstallTutorials(Engine::Scope& root);
// The scene's tutorial views are made under `parent` when they are first needed.
void InstallGameTutorials(Engine::Scope& game, Engine::Node& parent);
void InstallTownTutorials(Engine::Scope& town, Engine::Node& parent);

}  // namespace Kelvo::Lumora::Tutorials
