#include "server/gated_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Kelvo::Server {
namespace {

using Clock = std::chrono::steady_clock;

// The library refuses longer headers itself; past this the request goes on to be refused.
constexpr std::size_t MaxHeaderBytes = 64 << 10;
// A large request may take longer to arrive, at no less than this pace.
constexpr std::size_t SlowestBytesPerSecond = 64 << 10;
// How long an answer may wait for the client to take more of it.
constexpr int WriteWaitMilliseconds = 5000;
// The reader looks at the clock at least this often.
constexpr int ReadCheckMilliseconds = 1000;
constexpr std::size_t ReadChunk = 64 << 10;
constexpr std::string_view LateAnswer =
    "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

struct Endpoint {
  std::string address;
  int port = 0;
};

// The far end of the connection, or this end.
Endpoint EndpointOf(int socket, bool far) {
  sockaddr_storage storage{};
  socklen_t size = sizeof storage;
  auto* address = reinterpret_cast<sockaddr*>(&storage);
  if ((far ? getpeername(socket, address, &size) : getsockname(socket, address, &size)) != 0) return {};
  char text[INET6_ADDRSTRLEN] = {};
  if (storage.ss_family == AF_INET6) {
    const auto* six = reinterpret_cast<const sockaddr_in6*>(&storage);
    inet_ntop(AF_INET6, &six->sin6_addr, text, sizeof text);
    return {text, ntohs(six->sin6_port)};
  }
  const auto* four = reinterpret_cast<const sockaddr_in*>(&storage);
  inet_ntop(AF_INET, &four->sin_addr, text, sizeof text);
  return {text, ntohs(four->sin_port)};
}

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a chunked body has reached its last chunk and the end of its trailers. One that breaks the format counts
// as whole, so that the library refuses it.
bool IsWholeChunked(std::string_view body) {
  std::size_t at = 0;
  while (true) {
    const std::size_t lineEnd = body.find("\r\n", at);
    if (lineEnd == std::string_view::npos) return false;
    std::size_t size = 0;
    const std::string_view digits = Trimmed(body.substr(at, std::min(body.find(';', at), lineEnd) - at));
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return true;
    if (size == 0) return body.find("\r\n\r\n", lineEnd) != std::string_view::npos;
    if (body.size() - lineEnd - 2 < size + 2) return false;
    at = lineEnd + 2 + size + 2;
  }
}

// Whether the bytes hold a whole request, or as much of one as will be taken before it is refused.
bool IsWhole(std::string_view bytes, std::size_t maxBody) {
  const std::size_t headersEnd = bytes.find("\r\n\r\n");
  if (headersEnd == std::string_view::npos) return bytes.size() > MaxHeaderBytes;
  const std::string_view body = bytes.substr(headersEnd + 4);
  if (body.size() > maxBody) return true;
  std::string_view length;
  bool chunked = false;
  for (std::size_t at = bytes.find("\r\n") + 2; at < headersEnd;) {
    const std::size_t lineEnd = bytes.find("\r\n", at);
    const std::string_view line = bytes.substr(at, lineEnd - at);
    at = lineEnd + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = Trimmed(line.substr(0, colon));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (SameLetters(name, "Content-Length")) length = value;
    if (SameLetters(name, "Transfer-Encoding")) chunked = value.find("chunked") != std::string_view::npos;
  }
  if (chunked) return IsWholeChunked(body);
  if (length.empty()) return true;
  std::size_t expected = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), expected);
  return error != std::errc() || end != length.data() + length.size() || body.size() >= expected;
}

// One request, read whole, and the socket that its answer goes to.
class BufferedStream final : public httplib::Stream {
 public:
  BufferedStream(int socket, const std::string& request) : _socket(socket), _request(request) {}

  bool is_readable() const override { return _read < _request.size(); }
  bool is_writable() const override {
    pollfd waiting{.fd = _socket, .events = POLLOUT, .revents = 0};
    return poll(&waiting, 1, WriteWaitMilliseconds) > 0 && (waiting.revents & POLLOUT);
  }

  ssize_t read(char* data, std::size_t size) override {
    const std::size_t count = std::min(size, _request.size() - _read);
    std::copy_n(_request.data() + _read, count, data);
    _read += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* data, std::size_t size) override {
    if (!is_writable()) return -1;
    return send(_socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Describe(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Describe(false, ip, port); }
  socket_t socket() const override { return _socket; }

 private:
  void Describe(bool far, std::string& ip, int& port) const {
    Endpoint end = EndpointOf(_socket, far);
    ip = std::move(end.address);
    port = end.port;
  }

  int _socket;
  const std::string& _request;
  std::size_t _read = 0;
};

// Reads the requests of the admitted connections on a thread of its own, and hands each one that has arrived whole
// to a worker. The workers start as requests come, up to the limit, and stay: the game starts its local server beside
// its window's opening, which the limit's threads all starting at once took cores and memory maps from.
class Gate {
 public:
  using Serve = std::function<void(int socket, const std::string& request)>;

  Gate(const GateLimits& limits, Serve serve) : _limits(limits), _serve(std::move(serve)) {
    if (pipe2(_wake, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("Cannot make the server's wake pipe");
    _reader = std::thread([this] { Read(); });
  }

  ~Gate() {
    Close();
    ::close(_wake[0]);
    ::close(_wake[1]);
  }

  // Takes the socket over.
  void Admit(int socket) {
    std::string address = EndpointOf(socket, true).address;
    {
      const std::lock_guard lock(_mutex);
      int& held = _held[address];
      if (!_closing && held < _limits.connectionsPerAddress) {
        ++held;
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        _admitted.push_back({.socket = socket, .address = std::move(address), .start = Clock::now()});
        Wake();
        return;
      }
      if (held == 0) _held.erase(address);
    }
    ::close(socket);
  }

  // Answers what has arrived whole and drops the rest.
  void Close() {
    {
      const std::lock_guard lock(_mutex);
      if (_closing) return;
      _closing = true;
      Wake();
    }
    _ready.notify_all();
    _reader.join();
    for (std::thread& worker : _workers) worker.join();
    // Only where no worker could be started.
    for (const Arriving& each : std::exchange(_whole, {})) Drop(each);
  }

 private:
  struct Arriving {
    int socket = -1;
    std::string address;
    Clock::time_point start;
    std::string bytes;
  };

  void Wake() {
    const char signal = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(_wake[1], &signal, 1);
  }

  Clock::time_point DeadlineOf(const Arriving& arriving) const {
    const auto pace = std::chrono::milliseconds(arriving.bytes.size() * 1000 / SlowestBytesPerSecond);
    return arriving.start + _limits.arrival + pace;
  }

  void Read() {
    std::vector<Arriving> arriving;
    std::vector<pollfd> watched;
    std::vector<char> chunk(ReadChunk);
    while (true) {
      {
        const std::lock_guard lock(_mutex);
        if (_closing) break;
        std::ranges::move(_admitted, std::back_inserter(arriving));
        _admitted.clear();
      }
      watched.assign(1, {.fd = _wake[0], .events = POLLIN, .revents = 0});
      auto next = Clock::now() + std::chrono::milliseconds(ReadCheckMilliseconds);
      for (const Arriving& each : arriving) {
        watched.push_back({.fd = each.socket, .events = POLLIN, .revents = 0});
        next = std::min(next, DeadlineOf(each));
      }
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
      poll(watched.data(), watched.size(), static_cast<int>(std::max<decltype(wait)>(wait, 0)));
      if (watched[0].revents & POLLIN) {
        while (::read(_wake[0], chunk.data(), chunk.size()) > 0) {
        }
      }

      const auto now = Clock::now();
      std::vector<Arriving> waiting;
      for (std::size_t index = 0; index < arriving.size(); ++index) {
        Arriving& each = arriving[index];
        bool ended = false;
        if (watched[index + 1].revents != 0) {
          ssize_t count = 0;
          while ((count = recv(each.socket, chunk.data(), chunk.size(), 0)) > 0) {
            each.bytes.append(chunk.data(), static_cast<std::size_t>(count));
            if (IsWhole(each.bytes, _limits.maxBody)) break;
          }
          ended = count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        }
        if (!each.bytes.empty() && IsWhole(each.bytes, _limits.maxBody)) {
          const std::lock_guard lock(_mutex);
          _whole.push_back(std::move(each));
          StartWorkerIfNeeded();
          _ready.notify_one();
        } else if (ended) {
          Drop(each);
        } else if (now >= DeadlineOf(each)) {
          [[maybe_unused]] const ssize_t ignored =
              send(each.socket, LateAnswer.data(), LateAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
          Drop(each);
        } else {
          waiting.push_back(std::move(each));
        }
      }
      arriving = std::move(waiting);
    }
    {
      const std::lock_guard lock(_mutex);
      std::ranges::move(_admitted, std::back_inserter(arriving));
      _admitted.clear();
    }
    for (Arriving& each : arriving) Drop(each);
  }

  void Work() {
    while (true) {
      Arriving request;
      {
        std::unique_lock lock(_mutex);
        _ready.wait(lock, [this] { return !_whole.empty() || _closing; });
        if (_whole.empty()) return;
        request = std::move(_whole.front());
        _whole.pop_front();
        --_free;
      }
      _serve(request.socket, request.bytes);
      Drop(request);
      const std::lock_guard lock(_mutex);
      ++_free;
    }
  }

  // With the mutex held: one more worker where the requests waiting outnumber the workers free to take them.
  void StartWorkerIfNeeded() {
    if (_whole.size() <= _free || _workers.size() >= _limits.workers) return;
    try {
      _workers.emplace_back([this] { Work(); });
      ++_free;
    } catch (const std::system_error&) {
      // Those already started take the request in turn; with none, it waits for another thread to be had.
    }
  }

  // Closes the connection and gives its address's share back.
  void Drop(const Arriving& arriving) {
    shutdown(arriving.socket, SHUT_RDWR);
    ::close(arriving.socket);
    const std::lock_guard lock(_mutex);
    if (--_held[arriving.address] <= 0) _held.erase(arriving.address);
  }

  const GateLimits _limits;
  const Serve _serve;
  int _wake[2] = {-1, -1};
  std::mutex _mutex;
  std::condition_variable _ready;
  std::vector<Arriving> _admitted;
  std::deque<Arriving> _whole;
  std::map<std::string, int, std::less<>> _held;
  bool _closing = false;
  std::thread _reader;
  std::vector<std::thread> _workers;
  // Workers started and not serving a request.
  std::size_t _free = 0;
};

class GatedServer final : public httplib::Server {
 public:
  explicit GatedServer(const GateLimits& limits) {
    new_task_queue = [this, limits] { return new Entrance(*this, limits); };
  }

 private:
  // The library hands each accepted connection to its task queue on its listening thread, which the gate then reads.
  class Entrance final : public httplib::TaskQueue {
   public:
    Entrance(GatedServer& server, const GateLimits& limits)
        : _server(server),
          _gate(limits, [&server](int socket, const std::string& request) { server.Answer(socket, request); }) {
      _server._gate = &_gate;
    }

    void enqueue(std::function<void()> work) override { work(); }
    void shutdown() override { _gate.Close(); }

   private:
    GatedServer& _server;
    Gate _gate;
  };

  bool process_and_close_socket(socket_t socket) override {
    _gate->Admit(socket);
    return true;
  }

  void Answer(int socket, const std::string& request) {
    BufferedStream stream(socket, request);
    bool closed = false;
    process_request(stream, /*close_connection=*/true, closed, nullptr);
  }

  Gate* _gate = nullptr;
};

}  // namespace

std::unique_ptr<httplib::Server> MakeGatedServer(const GateLimits& limits) {
  return std::make_unique<GatedServer>(limits);
}

}  // namespace Kelvo::Server
