/*
 * Relays the runtime's pause, resume and quit events to the listener's own events, starting once
 * Initialize has subscribed.
 */
#include "foundation/util/app_state_listener.h"

#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Util {

void AppStateListener::Initialize() {
  Runtime& runtime = GetRuntime();
  runtime.Paused.Subscribe(this, [this] { OnPauseChanged(true); });
  runtime.Resumed.Subscribe(this, [this] { OnPauseChanged(false); });
  runtime.Quitting.Subscribe(this, [this] { OnQuit.Raise(); });
}

// Serves both directions: the flag picks the log text and the event, and the log line precedes the
// subscribers' reactions.
void AppStateListener::OnPauseChanged(bool isPaused) {
  KelvoLogger::Info("[AppStateListener][{}] isPaused: {}", isPaused ? "Paused" : "Resumed", BoolText(isPaused));
  (isPaused ? OnPause : OnResume).Raise();
}

}  // namespace Kelvo::KelvoLib::inline Util
