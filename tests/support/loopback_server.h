#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Testing {

// A real HTTP server on a free loopback port, which records what it is asked. Unknown paths are answered 404.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;
    std::string body;

    // Empty when the request has no such header.
    std::string Header(const std::string& name) const;
  };

  struct Reply {
    int status = 200;
    std::string body = {};
    std::multimap<std::string, std::string> headers = {};
  };

  // Runs on one of the server's threads.
  using Handler = std::function<Reply(const Request&)>;

  enum class Security { Plain, SelfSigned };

  explicit LoopbackServer(Security security = Security::Plain);
  ~LoopbackServer();

  std::string Url(const std::string& path = "") const;

  void Answer(const std::string& path, Reply reply);
  void Handle(const std::string& path, Handler handler);
  // Keeps requests for the path waiting, as a long poll does, until Release lets one of them through.
  void Park(const std::string& path);
  void Release(const std::string& path, Reply reply);

  // In order of arrival, parked ones included.
  std::vector<Request> Requests(const std::string& path) const;
  // Drops the record of every request so far, for a run that asks more than it could keep.
  void ForgetRequests();

 private:
  struct State;

  std::unique_ptr<State> _state;
};

}  // namespace Kelvo::Testing
