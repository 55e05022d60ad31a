/*
 * Matches requests to routes and decodes the bodies of protocol calls.
 */
#include "server/core/router.h"

#include "protocol/messages.h"

namespace Kelvo::Server {

// The first match in the order of adding wins, so "/a/" hides a later "/a/b" of the same method.
const Route* Router::Find(std::string_view method, std::string_view path) const {
  const auto found = std::ranges::find_if(_routes, [&](const Route& route) {
    return route.method == method && (route.path.ends_with('/') ? path.starts_with(route.path) : path == route.path);
  });
  return found == _routes.end() ? nullptr : &*found;
}

Wire::WebRequestDataTypeUnion Router::Decode(std::string_view body) {
  try {
    return Wire::UnpackRequest({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
  } catch (const Wire::WireError& error) {
    // Rethrown as a Refusal, like the other bad requests in On.
    throw Refusal::Invalid(fmt::format("Unreadable request: {}", error.what()));
  }
}

}  // namespace Kelvo::Server
