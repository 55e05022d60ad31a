#pragma once

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

class IAppStateListener {
 public:
  virtual ~IAppStateListener() = default;

  Event<> OnPause;
  Event<> OnResume;
  Event<> OnQuit;
};

// Tells the game when the app goes to the background, comes back or ends.
class AppStateListener final : public Object, public IAppStateListener, public IInitializable {
 public:
  void Initialize() override;

 private:
  void OnPauseChanged(bool isPaused);
};

}  // namespace Kelvo::KelvoLib::inline Util
