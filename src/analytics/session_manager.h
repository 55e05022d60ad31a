#pragma once

#include <functional>

#include "app/startup/i_switch_listener.h"
#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "foundation/util/app_state_listener.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Analytics {

// The game's own sessions: a new one begins when the player comes back after five minutes or more.
class SessionManager final : public Object, public IInitializable, public App::ISwitchListener {
 public:
  void Initialize() override;
  void OnSwitched() override { Initialize(); }
  // Counts a start of the app, and follows its pauses until `Dispose`.
  void Init();
  void Dispose();

  // Starts a session if one is due. The first ten are counted, and `onCounterIncrease` gets the session's number.
  void StartSession(bool isTutorialFinished, const std::function<void()>& onSessionStart,
                    const std::function<void(int)>& onCounterIncrease);
  // Gives the session its id, once.
  void SaveCurrentTimestamp();
  // The session's id: its start, in ticks.
  int64_t LastSessionTimestamp() const { return _lastSessionTimestamp; }
  bool IsFirstColdSession() const;

 private:
  void OnResume();
  void OnPauseOrQuit();
  bool ShouldSendSessionEvent(bool isTutorialFinished);
  bool ShouldCount(int counter, bool isTutorialFinished);

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<IAppStateListener> _appState{this};
  Inject<Player::TimeModel> _time{this};
  int64_t _lastSessionTimestamp = 0;
  bool _isNewSessionRequired = false;
  bool _enablePauseOrQuit = false;
  bool _timestampUpdated = false;
};

}  // namespace Kelvo::Lumora::Analytics
