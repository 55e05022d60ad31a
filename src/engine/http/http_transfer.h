#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/http/http_message.h"

struct curl_slist;

namespace Kelvo::Engine {

struct UrlParts {
  // Nothing when the text is no absolute URL.
  static std::optional<UrlParts> Parse(const std::string& url);

  std::string Origin() const { return scheme + "://" + host + ":" + port; }
  bool IsLoopback() const;

  std::string scheme;
  std::string host;
  std::string port;
  std::string path;
};

// One request on its way, through all its redirects. Private to the HTTP client.
class HttpTransfer {
 public:
  // `multi` is the client's handle; `plainOrigin` is the one origin beside loopback that plain http may reach.
  HttpTransfer(void* multi, HttpRequest request, std::string plainOrigin);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // The client's handle, through which its transfers run; deleted once none is left.
  static void* CreateMulti();
  static void DeleteMulti(void* multi);
  // Ends a WaitOnMulti under way, or the next one, at once.
  static void WakeMulti(void* multi);
  // Sleeps until a transfer can go on, for this long at most, and gives whether the handle is sound; `ready`, if
  // given, takes how many can.
  static bool WaitOnMulti(void* multi, int milliseconds, int* ready = nullptr);
  // Lets every running transfer do what it can without waiting.
  static void AdvanceAll(void* multi);

  // Why the request may not leave at all, found without touching the network; nothing when it may.
  std::optional<std::string> Refusal() const;
  // Does nothing the second time.
  void Start();
  void Fail(std::string message, HttpState state = HttpState::Error);

  bool IsLongPoll() const { return _request.isLongPoll; }
  bool IsDone() const { return _isDone; }
  HttpReply TakeReply() { return std::move(_reply); }

 private:
  static size_t ReadHeaderLine(char* data, size_t size, size_t count, void* self);
  static size_t ReadBody(char* data, size_t size, size_t count, void* self);

  void SendRequest();
  void SetHeaders();
  void Finish(int result);
  void Redirect(std::string url);
  void Release();

  void* _multi;
  void* _easy = nullptr;
  curl_slist* _headerList = nullptr;
  HttpRequest _request;
  std::string _plainOrigin;
  HttpReply _reply;
  int _redirectCount = 0;
  bool _isDone = false;
};

}  // namespace Kelvo::Engine
