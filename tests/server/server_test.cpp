#include "tests/server/server_test.h"

#include <httplib.h>

#include "engine/assets/catalogue.h"
#include "protocol/messages.h"
#include "protocol/wire/social_token.h"

namespace Kelvo::Server {

using namespace Wire;

ServerOptions ServerTest::Options() {
  return {.dataFolder = _folder.Path() / "data",
          .tablesFolder = Engine::ContentLayout::BesideProgram().ServerFiles(),
          .assetsFolder = _folder.Path() / "remote",
          .developerCalls = _developerCalls,
          .clock = [this] { return std::chrono::milliseconds(_now); }};
}

void ServerTest::Restart() { _server.emplace(Options()); }

Reply ServerTest::Send(const std::string& method, std::string target, const std::string& body,
                       const std::string& bearer) {
  const std::string base = _server->BaseUrl();
  if (target.starts_with(base)) target.erase(0, base.size());
  httplib::Request request;
  request.method = method;
  request.path = target;
  request.body = body;
  if (!bearer.empty()) request.set_header("Authorization", "Bearer " + bearer);
  httplib::Client client(base);
  client.set_read_timeout(std::chrono::seconds(30));
  const httplib::Result result = client.send(request);
  return result ? Reply{.status = result->status, .body = result->body} : Reply{.status = 0};
}

AuthResponseT ServerTest::LogIn(std::string_view device, const std::string& idToken) {
  // A bearer left from an earlier session is ignored.
  return Ask<AuthResponseT>("/auth", AuthRequestT{.id_token = idToken, .device = {device.begin(), device.end()}},
                            "old");
}

std::string ServerTest::SocialToken(std::string_view userId, std::chrono::seconds age) const {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(_now.load()));
  return SignSocialToken(LoadOrMakeSocialKey(_folder.Path() / "data"), userId, now - age);
}

SyncRequestT ServerTest::Snapshot(int counter, int level) {
  SyncRequestT snapshot;
  snapshot.counter = counter;
  snapshot.level = level;
  snapshot.coin = level * 10;
  snapshot.town = std::make_unique<TownT>(TownT{.town_id = 1, .items = {1, 0, 0, 0, 0}});
  return snapshot;
}

SyncResponseT ServerTest::Sync(const std::string& bearer, int counter, int level) {
  return Ask<SyncResponseT>("/sync", Snapshot(counter, level), bearer);
}

std::string ServerTest::PlayerAt(int level, std::string_view device) {
  const std::string bearer = LogIn(device).token;
  Sync(bearer, 1, level);
  return bearer;
}

}  // namespace Kelvo::Server
