#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Services {

enum class FacebookLinkLocation { Popup, Menu };
enum class FacebookLinkTaskState { SwitchAccepted, SwitchDeclined, AccountLinked, Fail, NoNetwork, NotAuth };
// Shadow: the server knows a link, but this device has no session.
enum class FacebookConnectionState { None, Authenticated, AuthenticatedWithFriendsPermission, Shadow };

// Links the game account to a social-network account.
class IFacebookController {
 public:
  virtual ~IFacebookController() = default;

  // The whole flow: login, link and, where that account has a game already, the switch to it.
  virtual Task<FacebookLinkTaskState> LinkFb(FacebookLinkLocation location) = 0;
  virtual FacebookConnectionState GetFacebookConnectionState() const = 0;
};

}  // namespace Kelvo::Lumora::Services
