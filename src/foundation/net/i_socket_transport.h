#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

#include "engine/storage/bytes.h"
#include "foundation/net/concurrent_event.h"
#include "foundation/net/game_server_data.h"

namespace Kelvo::KelvoLib::inline Net {

enum class SocketState { Disconnected, Connecting, Connected };

enum class DisconnectReason {
  OnPurpose,
  NoOutput,  // The server closed the connection.
  Error,
};

// Why one server could not be reached.
struct SocketExceptionData {
  std::error_code socketError;
  std::string message;
  ServerAddress gameServer;

  // For an owner that reports the error to fill in.
  std::string platform;
  int versionCode = 0;
  std::string versionName;
  std::string device;
  int64_t userId = 0;
  std::string locale;
};

class ISocketConnectionTransport {
 public:
  virtual ~ISocketConnectionTransport() = default;

  // Makes one pass over the servers, on another thread; leave the list alone until the outcome has been raised.
  virtual void Connect(std::shared_ptr<GameServerData> gameServerData) = 0;
  virtual void Disconnect(DisconnectReason reason) = 0;
  virtual bool IsConnected() const = 0;

  virtual ConcurrentEvent<ServerAddress>& OnConnected() = 0;
  virtual ConcurrentEvent<std::string>& OnConnectionFailed() = 0;
  virtual ConcurrentEvent<DisconnectReason>& OnDisconnected() = 0;
  virtual ConcurrentEvent<SocketExceptionData>& OnSocketExceptionOccured() = 0;
};

class ISocketMessagingTransport {
 public:
  virtual ~ISocketMessagingTransport() = default;

  // Writes the bytes as they are, without a length prefix. They are dropped when there is no connection.
  virtual void Send(ByteSpan data) = 0;
  // One frame's payload.
  virtual ConcurrentEvent<Bytes>& OnMessageReceived() = 0;
};

}  // namespace Kelvo::KelvoLib::inline Net
