/*
 * Remembers when each login request was registered and judges staleness by the order of ids, not
 * by time. With 3 and 5 registered, 3 is stale and 5 is still valid.
 */
#include "app/player/auth_model.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Player {

void AuthModel::RegisterAuthRequest(int requestId) { _requests[requestId] = _time->NowUnbiased(); }

bool AuthModel::IsRequestStillValid(int requestId) const {
  const auto newer = _requests.upper_bound(requestId);
  if (newer == _requests.end()) return true;
  KelvoLogger::Error("[AuthWebCommand] RequestId: {0} is older than {1}. Ignoring response.", requestId, newer->first);
  return false;
}

// The id must have been registered, because at() throws std::out_of_range for an unknown one.
bool AuthModel::IsTimeoutPassed(int requestId, float timeoutSeconds) const {
  return _time->NowUnbiased() - _requests.at(requestId) > FromSeconds(timeoutSeconds);
}

}  // namespace Kelvo::Lumora::Player
