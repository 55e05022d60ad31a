#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "foundation/net/i_health_check.h"
#include "foundation/net/i_socket_transport.h"
#include "foundation/net/i_thread_dispatcher.h"
#include "foundation/net/thread_group.h"

namespace Kelvo::KelvoLib::inline Net {

class TcpClient;

// A lasting connection to one of a list of servers. Its events and its state change through the dispatcher, in step
// with each other. It never reconnects by itself. The dispatcher and the health checker must outlive it.
class TcpTransport final : public ISocketConnectionTransport, public ISocketMessagingTransport {
 public:
  static constexpr std::chrono::milliseconds ConnectionTimeout{20000};

  TcpTransport(IThreadDispatcher& threadDispatcher, IHealthCheck& healthChecker, bool detailedLogEnabled,
               std::chrono::milliseconds connectionTimeout = ConnectionTimeout);
  ~TcpTransport() override;

  void Connect(std::shared_ptr<GameServerData> gameServerData) override;
  void Disconnect(DisconnectReason reason) override;
  bool IsConnected() const override;
  void Send(ByteSpan data) override;
  SocketState State() const { return _shared->state; }

  ConcurrentEvent<ServerAddress>& OnConnected() override { return _shared->onConnected; }
  ConcurrentEvent<std::string>& OnConnectionFailed() override { return _shared->onConnectionFailed; }
  ConcurrentEvent<DisconnectReason>& OnDisconnected() override { return _shared->onDisconnected; }
  ConcurrentEvent<SocketExceptionData>& OnSocketExceptionOccured() override { return _shared->onSocketException; }
  ConcurrentEvent<Bytes>& OnMessageReceived() override { return _shared->onMessageReceived; }

 private:
  // What posted calls need, since they may run after the transport has gone.
  struct Shared {
    std::atomic<SocketState> state = SocketState::Disconnected;
    ConcurrentEvent<ServerAddress> onConnected;
    ConcurrentEvent<std::string> onConnectionFailed;
    ConcurrentEvent<DisconnectReason> onDisconnected;
    ConcurrentEvent<SocketExceptionData> onSocketException;
    ConcurrentEvent<Bytes> onMessageReceived;
  };

  void Attempt(TcpClient& client, GameServerData& servers);
  void WalkHosts(TcpClient& client, GameServerData& servers, std::chrono::steady_clock::time_point deadline);
  void Listen(TcpClient& client);
  void CloseConnection(TcpClient& client, DisconnectReason reason);
  std::shared_ptr<TcpClient> Client() const;
  void PostState(SocketState state);
  template <class T>
  void PostEvent(ConcurrentEvent<T> Shared::* event, T argument);

  IThreadDispatcher& _threadDispatcher;
  IHealthCheck& _healthChecker;
  const bool _detailedLogEnabled;
  const std::chrono::milliseconds _connectionTimeout;
  const std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
  int _pingSubscription = 0;
  int _disconnectSubscription = 0;
  mutable std::mutex _clientMutex;
  std::shared_ptr<TcpClient> _tcpClient;
  // Held by the thread that walks the server list, which two attempts may share.
  std::mutex _walkMutex;
  ThreadGroup _threads;
};

}  // namespace Kelvo::KelvoLib::inline Net
