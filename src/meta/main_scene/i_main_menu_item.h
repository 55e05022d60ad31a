#pragma once

#include <functional>

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// Each is also the name of its button in the template.
enum class MenuEntry { Profile, Friends, Leaderboard, CardCollection, Shop, Settings, Connect };

// A screen that the side menu opens.
class IMainMenuItem {
 public:
  virtual ~IMainMenuItem() = default;

  // Shows it at once, since the menu holds the queue. Calls `onShown` when it is visible and ends when it has closed.
  virtual Task<> ShowInternalFromMenu(std::function<void()> onShown) = 0;
};

// A row of the side menu that a feature opens: the profile, the leaderboard or the card collection. A feature binds its
// own in the main scene's scope (`scope.Bind<ProfileMenuEntry, IMainMenuEntry>()`). The menu logs the tap, hides, and
// shows the entry within its own turn in the queue, which ends when the entry's task does; a row that no feature has
// taken only closes the menu.
class IMainMenuEntry : public IMainMenuItem {
 public:
  virtual MenuEntry Entry() const = 0;
};

}  // namespace Kelvo::Lumora::MainScene
