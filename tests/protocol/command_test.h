/*
 * A base fixture for tests that send real commands to a scripted HTTP server. Reply sets the
 * packed answer for a path, a command fetched through Get sends its request, and Sent unpacks what
 * the server received so that a test can check the fields. The scope, the server and the runtime
 * come from HttpTest.
 */
#pragma once

#include "app/player/player_model.h"
#include "protocol/wire/envelope.h"
#include "tests/support/content_folder.h"
#include "tests/support/http_test.h"
#include "tests/support/log_capture.h"

namespace Kelvo::Lumora::Network {

// The transport and the commands as their installers build them, talking to a server that the test scripts.
class CommandTest : public Testing::HttpTest {
 protected:
  CommandTest();

  template <class T>
  T& Get() {
    return scope.Resolve<T>();
  }
  Player::PlayerModel& Me() { return Get<Player::PlayerModel>(); }

  template <class Response>
  static std::string Packed(Response response) {
    return std::string(AsText(Wire::PackResponse(std::move(response))));
  }
  template <class Response>
  void Reply(const std::string& path, Response response, int status = 200) {
    server.Answer(path, {.status = status, .body = Packed(std::move(response))});
  }
  // The latest request for the path, which must be of this kind.
  template <class Request>
  Request Sent(const std::string& path) {
    // With no request for the path, size() - 1 wraps round to a huge index, and at() then throws
    // instead of reading past the end.
    const auto requests = server.Requests(path);
    auto envelope = Wire::UnpackRequest(AsBytes(requests.at(requests.size() - 1).body));
    const Request* request = Wire::BodyOf<Request>(envelope);
    if (!request) throw std::runtime_error(path + " was sent another kind of request");
    // Returned by copy, since the envelope that the pointer leads into ends with this call.
    return *request;
  }

  // The reference stays good while more entries are added, because a growing vector moves only the
  // owning pointers.
  template <class Table>
  static Table& Add(std::vector<std::unique_ptr<Table>>& tables) {
    return *tables.emplace_back(std::make_unique<Table>());
  }
  template <class Table>
  static Table& Add(std::unique_ptr<Table>& table) {
    return *(table = std::make_unique<Table>());
  }
  static void AddCoins(std::vector<std::unique_ptr<Wire::ItemT>>& items, int64_t amount);
  static Wire::ErrorResponseT Error(Wire::ErrorType type);

  LogCapture log;
  TempFolder folder;

 private:
  Testing::ContentFolder _content;
};

}  // namespace Kelvo::Lumora::Network
