/*
 * Runs a non-blocking socket from one thread that sleeps in poll, on the socket and on an eventfd
 * together. Connecting resolves the host and tries its addresses under one deadline. Reading then
 * doubles as the sending loop, since queued bytes leave only while the working thread is in Read.
 * Write and Close just change the queue or the closed flag and signal the eventfd, so they can be
 * called without touching the socket.
 */
#include "foundation/net/tcp_client.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <system_error>
#include <thread>

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Net {
namespace {

constexpr int WaitForEver = -1;
constexpr std::chrono::milliseconds LookupPollPeriod{20};

[[noreturn]] void ThrowSocketError(int code) { throw std::system_error(code, std::generic_category()); }

bool WouldBlock() { return errno == EAGAIN || errno == EINTR; }

template <class T>
void SetOption(int socket, int level, int name, T value) {
  setsockopt(socket, level, name, &value, sizeof value);
}

std::shared_ptr<addrinfo> LookUp(const ServerAddress& server) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* addresses = nullptr;
  if (const int error = getaddrinfo(server.host.c_str(), std::to_string(server.port).c_str(), &hints, &addresses)) {
    throw std::system_error(EHOSTUNREACH, std::generic_category(), gai_strerror(error));
  }
  return {addresses, freeaddrinfo};
}

void LogAddresses(const ServerAddress& server, const addrinfo* addresses) {
  KelvoLogger::Info("[TcpTransport] game server resolved : {0}", server.host);
  int index = 0;
  for (const addrinfo* address = addresses; address; address = address->ai_next) {
    std::array<char, NI_MAXHOST> ip{};
    getnameinfo(address->ai_addr, address->ai_addrlen, ip.data(), ip.size(), nullptr, 0, NI_NUMERICHOST);
    KelvoLogger::Info("[TcpTransport] ipHostEntries[{0}] = ip:{1}, port:{2}", index++, ip.data(), server.port);
  }
}

}  // namespace

TcpClient::TcpClient() : _wakeUp(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (_wakeUp < 0) ThrowSocketError(errno);
}

TcpClient::~TcpClient() {
  ReleaseSocket();
  close(_wakeUp);
}

bool TcpClient::Connect(const ServerAddress& server, Deadline deadline) {
  const auto addresses = Resolve(server, deadline);
  if (!addresses) return false;
  LogAddresses(server, addresses.get());
  for (const addrinfo* address = addresses.get();; address = address->ai_next) {
    try {
      _hasConnected = ConnectTo(*address, deadline);
      return _hasConnected;
    } catch (const std::system_error&) {
      if (!address->ai_next) throw;
    }
  }
}

std::shared_ptr<addrinfo> TcpClient::Resolve(const ServerAddress& server, Deadline deadline) const {
  // A lookup cannot be interrupted, so it gets a thread that we can walk away from.
  std::packaged_task<std::shared_ptr<addrinfo>()> lookup([server] { return LookUp(server); });
  auto addresses = lookup.get_future();
  // The task holds its own copy of the server and nothing of this client, so it may outlive both.
  std::thread(std::move(lookup)).detach();
  while (addresses.wait_for(LookupPollPeriod) != std::future_status::ready) {
    if (_isClosed || Deadline::clock::now() >= deadline) return nullptr;
  }
  return addresses.get();
}

bool TcpClient::ConnectTo(const addrinfo& address, Deadline deadline) {
  ReleaseSocket();
  _socket = socket(address.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (_socket < 0) ThrowSocketError(errno);
  SetOption(_socket, IPPROTO_TCP, TCP_NODELAY, 1);
  // With a linger time of zero, close drops what is unsent and resets the connection instead of
  // ending it in order.
  SetOption(_socket, SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
  SetOption(_socket, SOL_SOCKET, SO_SNDBUF, BufferSize);
  SetOption(_socket, SOL_SOCKET, SO_RCVBUF, BufferSize);
  if (connect(_socket, address.ai_addr, address.ai_addrlen) < 0 && errno != EINPROGRESS) ThrowSocketError(errno);

  while (true) {
    // Rounding up turns the last 0.4 ms into a wait of 1 ms; rounding down would give 0 and end
    // the attempt early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Deadline::clock::now()).count();
    if (_isClosed || left <= 0) return false;
    if (Poll(POLLOUT, static_cast<int>(left))) break;
  }
  // A failed attempt also ends the wait, so the outcome has to be read from the socket.
  int error = 0;
  socklen_t size = sizeof error;
  getsockopt(_socket, SOL_SOCKET, SO_ERROR, &error, &size);
  if (error) ThrowSocketError(error);
  return true;
}

std::optional<Bytes> TcpClient::Read() {
  Bytes buffer(BufferSize);
  while (!_isClosed) {
    // POLLOUT is asked for only while bytes are queued, because an idle socket is writable and the
    // wait would end at once, over and over.
    if (Poll(HasUnsentBytes() ? POLLIN | POLLOUT : POLLIN, WaitForEver) & POLLOUT) Flush();
    const ssize_t count = recv(_socket, buffer.data(), buffer.size(), 0);
    if (count >= 0) {
      buffer.resize(count);
      return buffer;
    }
    if (!WouldBlock()) ThrowSocketError(errno);
  }
  return std::nullopt;
}

void TcpClient::Write(ByteSpan data) {
  const std::lock_guard lock(_mutex);
  _unsent.insert(_unsent.end(), data.begin(), data.end());
  eventfd_write(_wakeUp, 1);
}

// The flag is set before the wake-up, so that the woken thread finds it set. The exchange gives
// true to one caller alone, however many close at the same time.
bool TcpClient::Close() {
  const bool wasClosed = _isClosed.exchange(true);
  eventfd_write(_wakeUp, 1);
  return !wasClosed;
}

void TcpClient::ReleaseSocket() {
  if (_socket >= 0) close(std::exchange(_socket, -1));
}

// Reading the eventfd resets its counter, so several wake-ups merge into one, and callers then
// look at the flag and the queue again. A wake-up that comes before poll stays counted and makes
// poll return at once.
int TcpClient::Poll(int events, int timeoutMilliseconds) {
  std::array<pollfd, 2> watched{{{_socket, static_cast<short>(events), 0}, {_wakeUp, POLLIN, 0}}};
  poll(watched.data(), watched.size(), timeoutMilliseconds);
  eventfd_t wakeUps = 0;
  eventfd_read(_wakeUp, &wakeUps);
  return watched[0].revents;
}

bool TcpClient::HasUnsentBytes() {
  const std::lock_guard lock(_mutex);
  return !_unsent.empty();
}

void TcpClient::Flush() {
  const std::lock_guard lock(_mutex);
  const ssize_t count = send(_socket, _unsent.data(), _unsent.size(), MSG_NOSIGNAL);
  // A send may take part of the queue: of 10 bytes with 6 accepted, the last 4 stay for the next
  // round.
  if (count >= 0) {
    _unsent.erase(_unsent.begin(), _unsent.begin() + count);
  } else if (!WouldBlock()) {
    KelvoLogger::Error(std::generic_category().message(errno));
    _unsent.clear();
  }
}

}  // namespace Kelvo::KelvoLib::inline Net
