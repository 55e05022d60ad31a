/*
 * Joins the server's base address with call paths, and permits plain HTTP for that address on
 * Initialize.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/http/http_client.h"

namespace Kelvo::Lumora::Network {

// Where the game server is.
class RemoteHost final : public Object, public IInitializable {
 public:
  // Scheme, host and port.
  explicit RemoteHost(std::string webServer) : _webServer(std::move(webServer)) {
    while (_webServer.ends_with('/')) _webServer.pop_back();
  }

  void Initialize() override { _client->AllowPlainHttp(_webServer); }

  // The path brings its own slash: a base given with two trailing slashes and "/change-name" join
  // with exactly one.
  std::string Url(std::string_view path) const { return _webServer + std::string(path); }

 private:
  Inject<HttpClient> _client{this};
  std::string _webServer;
};

}  // namespace Kelvo::Lumora::Network
