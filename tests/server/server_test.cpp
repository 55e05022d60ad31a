/*
 * Implements the tools that the server tests share. RawClient speaks over a bare socket, for tests
 * that need to see bytes and the end of a connection. ServerTest runs a real server on a temporary
 * data folder and a clock of its own, and sends it HTTP requests. LogIn, Sync and PlayerAt build
 * on each other to bring a player to a level.
 */
#include "tests/server/server_test.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/assets/catalogue.h"
#include "protocol/messages.h"
#include "protocol/wire/social_token.h"

namespace Kelvo::Server {

using namespace Wire;

// Binding to a chosen local address before connecting lets one machine appear to the server as
// several clients. The local port stays 0, so the system picks a free one.
RawClient::RawClient(const char* from, int port) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in local{.sin_family = AF_INET};
  inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in server{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = bind(_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                         connect(_socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0;
  if (!connected) throw std::runtime_error(fmt::format("Cannot connect from {}", from));
}

RawClient::~RawClient() {
  if (_socket >= 0) close(_socket);
}

bool RawClient::Send(std::string_view bytes) const {
  // MSG_NOSIGNAL turns a write to a closed connection into a false result, where SIGPIPE would end
  // the whole test program. A partial write counts as a failure too.
  return send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Takes what has already arrived, up to 4096 bytes, without waiting. Silence, an error and a
// closed connection all give an empty string; Ending tells them apart.
std::string RawClient::Received() const {
  std::string answer(4096, '\0');
  const ssize_t received = recv(_socket, answer.data(), answer.size(), MSG_DONTWAIT);
  return answer.substr(0, std::max<ssize_t>(received, 0));
}

std::pair<bool, std::string> RawClient::Ending(std::chrono::milliseconds wait) const {
  std::string said;
  const auto until = std::chrono::steady_clock::now() + wait;
  // Looked at once at least, so that a wait of nothing still sees a connection that has already ended.
  do {
    pollfd readable{.fd = _socket, .events = POLLIN, .revents = 0};
    // In a do-while loop, continue goes to the condition, so the deadline is still checked after a
    // poll that found nothing.
    if (poll(&readable, 1, 10) <= 0) continue;
    char chunk[4096];
    const ssize_t received = recv(_socket, chunk, sizeof chunk, 0);
    // Zero is an orderly close and a negative result an error such as a reset; both count as the
    // end.
    if (received <= 0) return {true, said};
    said.append(chunk, static_cast<std::size_t>(received));
  } while (std::chrono::steady_clock::now() < until);
  return {false, said};
}

// The clock reads _now at each call, so a test moves the server's time without waiting.
ServerOptions ServerTest::Options() {
  return {.dataFolder = _folder.Path() / "data",
          .tablesFolder = Engine::ContentLayout::BesideProgram().ServerFiles(),
          .assetsFolder = _folder.Path() / "remote",
          .developerCalls = _developerCalls,
          .clock = [this] { return std::chrono::milliseconds(_now); }};
}

// The old server is destroyed before the new one is built on the same folder, so what is on disk
// is all that carries over.
void ServerTest::Restart() { _server.emplace(Options()); }

Reply ServerTest::Send(const std::string& method, std::string target, const std::string& body,
                       const std::string& bearer) {
  const std::string base = _server->BaseUrl();
  // Accepts whole URLs as well as paths, so that a link from the server's own reply can be
  // followed as it is.
  if (target.starts_with(base)) target.erase(0, base.size());
  httplib::Request request;
  request.method = method;
  request.path = target;
  request.body = body;
  if (!bearer.empty()) request.set_header("Authorization", "Bearer " + bearer);
  httplib::Client client(base);
  client.set_read_timeout(_readTimeout);
  const httplib::Result result = client.send(request);
  // Status 0 means that no HTTP answer came, for instance after a timeout.
  return result ? Reply{.status = result->status, .body = result->body} : Reply{.status = 0};
}

AuthResponseT ServerTest::LogIn(std::string_view device, const std::string& idToken) {
  // A bearer left from an earlier session is ignored.
  return Ask<AuthResponseT>("/auth", AuthRequestT{.id_token = idToken, .device = {device.begin(), device.end()}},
                            "old");
}

std::string ServerTest::SocialToken(std::string_view userId, std::chrono::seconds age) const {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(_now.load()));
  // Signs with the key from the server's own data folder, and dates the token by the test's clock.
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

// Uses up counter 1 for the snapshot that sets the level, so a test that syncs on counts from 2.
std::string ServerTest::PlayerAt(int level, std::string_view device) {
  const std::string bearer = LogIn(device).token;
  Sync(bearer, 1, level);
  return bearer;
}

}  // namespace Kelvo::Server
