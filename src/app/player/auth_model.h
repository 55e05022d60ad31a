#pragma once

#include <map>

#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora::Player {

class TimeModel;

enum class AuthState { InProgress, Banned, Authenticated, NotAuthenticated };

// Whether the player is logged in, and which login requests have been sent.
class AuthModel final : public Object {
 public:
  // InProgress until the first attempt ends.
  AuthState State() const { return _state; }
  void SetState(AuthState state) { _state = state; }
  // Features call the server only while this holds.
  bool IsAuthenticated() const { return _state == AuthState::Authenticated; }

  void RegisterAuthRequest(int requestId);
  // False once a newer request has been registered.
  bool IsRequestStillValid(int requestId) const;
  // Whether more than `timeoutSeconds` has passed since the request was registered.
  bool IsTimeoutPassed(int requestId, float timeoutSeconds) const;

 private:
  Inject<TimeModel> _time{this};
  AuthState _state = AuthState::InProgress;
  std::map<int, DateTime> _requests;
};

}  // namespace Kelvo::Lumora::Player
