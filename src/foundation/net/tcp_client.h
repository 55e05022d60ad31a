#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/storage/bytes.h"
#include "foundation/net/game_server_data.h"

struct addrinfo;

namespace Kelvo::KelvoLib::inline Net {

// One socket, worked by one thread whose waits any other thread can end. Socket errors are thrown as
// std::system_error.
class TcpClient {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  static constexpr int BufferSize = 10240;

  TcpClient();
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Tries each address of the host in turn. False when the deadline or Close came first.
  bool Connect(const ServerAddress& server, Deadline deadline);
  // Waits for bytes, writing out what was queued meanwhile. Empty when the peer has closed; nothing after Close.
  std::optional<Bytes> Read();

  // From any thread.
  bool IsConnected() const { return _hasConnected && !_isClosed; }
  bool IsClosed() const { return _isClosed; }
  void Write(ByteSpan data);
  // False when it was closed already. The peer is reset once the working thread lets go of the socket.
  bool Close();
  // For the working thread.
  void ReleaseSocket();

 private:
  std::shared_ptr<addrinfo> Resolve(const ServerAddress& server, Deadline deadline) const;
  bool ConnectTo(const addrinfo& address, Deadline deadline);
  // The socket's events that came about; none when the wait timed out or was woken.
  int Poll(int events, int timeoutMilliseconds);
  bool HasUnsentBytes();
  void Flush();

  int _socket = -1;
  const int _wakeUp;
  std::atomic<bool> _hasConnected = false;
  std::atomic<bool> _isClosed = false;
  std::mutex _mutex;
  Bytes _unsent;
};

}  // namespace Kelvo::KelvoLib::inline Net
