/*
 * Runs each connection attempt on its own thread, which walks the server list and, once connected,
 * stays to listen until its client is closed. That thread cuts what arrives into frames and posts
 * them, while Send queues bytes on the client for the same thread to write. The current client is
 * shared under a mutex; replacing it closes the previous one, whose thread notices and ends
 * quietly. Where a state change and an event belong together, the state is posted first, so
 * handlers find it up to date.
 */
#include "foundation/net/tcp_transport.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/net/frame_reader.h"
#include "foundation/net/tcp_client.h"

namespace Kelvo::KelvoLib::inline Net {
namespace {

using std::chrono::steady_clock;

constexpr std::array ReasonNames{"OnPurpose", "NoOutput", "Error"};
constexpr std::array StateNames{"Disconnected", "Connecting", "Connected"};

}  // namespace

TcpTransport::TcpTransport(IThreadDispatcher& threadDispatcher, IHealthCheck& healthChecker, bool detailedLogEnabled,
                           std::chrono::milliseconds connectionTimeout)
    : _threadDispatcher(threadDispatcher),
      _healthChecker(healthChecker),
      _detailedLogEnabled(detailedLogEnabled),
      _connectionTimeout(connectionTimeout) {
  _pingSubscription = _healthChecker.OnPingRequired().Add([this](const Bytes& ping) { Send(ping); });
  _disconnectSubscription =
      _healthChecker.OnDisconnectRequired().Add([this](bool) { Disconnect(DisconnectReason::Error); });
}

// Unsubscribing comes first, so that the checker's later requests do not reach a transport that is
// going away. Disconnect leaves a client alone that is still connecting, hence the extra Close;
// without it the thread group, destroyed before the other members, would wait for that thread to
// end by itself.
TcpTransport::~TcpTransport() {
  _healthChecker.OnPingRequired().Remove(_pingSubscription);
  _healthChecker.OnDisconnectRequired().Remove(_disconnectSubscription);
  Disconnect(DisconnectReason::Error);
  if (const auto client = Client()) client->Close();
}

void TcpTransport::Connect(std::shared_ptr<GameServerData> gameServerData) {
  _healthChecker.Stop();
  const auto client = std::make_shared<TcpClient>();
  {
    const std::lock_guard lock(_clientMutex);
    // Closing the old client here makes a later CloseConnection on it do nothing, so a replaced
    // connection raises no OnDisconnected.
    if (_tcpClient) _tcpClient->Close();
    _tcpClient = client;
  }
  _threads.Start([this, client, servers = std::move(gameServerData)] {
    Attempt(*client, *servers);
    client->ReleaseSocket();
  });
}

void TcpTransport::Disconnect(DisconnectReason reason) {
  KelvoLogger::Info("[TcpTransport] disconnect called, reason : {0}, isConnected:{1}, socketState:{2}",
                    ReasonNames.at(static_cast<size_t>(reason)), BoolText(IsConnected()),
                    StateNames.at(static_cast<size_t>(State())));
  _healthChecker.Stop();
  if (!IsConnected()) return;
  KelvoLogger::Info("[TcpTransport] closing socket stream...");
  CloseConnection(*Client(), reason);
}

// The client's flag changes at once, the state when the dispatcher runs the posted action. So the
// result is still false between the socket connecting and that action, but turns false immediately
// on a close.
bool TcpTransport::IsConnected() const {
  const auto client = Client();
  return client && client->IsConnected() && State() == SocketState::Connected;
}

void TcpTransport::Send(ByteSpan data) {
  const auto client = Client();
  if (!client || !client->IsConnected()) {
    KelvoLogger::Info("[TcpTransport] Socket Send Exception, Is Client Null: {0}, Is Client Connected {1}",
                      BoolText(!client), BoolText(false));
    return;
  }
  client->Write(data);
}

void TcpTransport::Attempt(TcpClient& client, GameServerData& servers) {
  // The clock starts before the lock is taken: with 20 seconds allowed, 5 spent waiting for
  // another attempt's walk leave 15.
  const auto deadline = steady_clock::now() + _connectionTimeout;
  std::unique_lock walkLock(_walkMutex);
  WalkHosts(client, servers, deadline);

  const bool hasTimedOut = !client.IsConnected() && steady_clock::now() >= deadline;
  const bool isCancelled = hasTimedOut || client.IsClosed();
  KelvoLogger::Info("[TcpTransport] _connectionCancellationToken.IsCancellationRequested : {0}", BoolText(isCancelled));
  if (isCancelled) KelvoLogger::Error("[TcpTransport] closing socket while trying to connect!");
  // A newer attempt has taken over, or the transport is going away.
  if (client.IsClosed()) return;

  if (!client.IsConnected()) {
    PostState(SocketState::Disconnected);
    PostEvent(&Shared::onConnectionFailed,
              std::string(hasTimedOut ? "Timeout" : "[TcpTransport] Couldn't connect to socket!"));
    return;
  }
  servers.Reset();
  const ServerAddress server = servers.GetCurrent();
  // Listening lasts as long as the connection, and holding the lock through it would block the
  // next attempt's walk.
  walkLock.unlock();
  _healthChecker.Start();
  PostState(SocketState::Connected);
  PostEvent(&Shared::onConnected, server);
  Listen(client);
}

void TcpTransport::WalkHosts(TcpClient& client, GameServerData& servers, steady_clock::time_point deadline) {
  // The servers share one deadline, so a failure after 3 of 20 seconds leaves 17 for the rest.
  while (!client.IsClosed() && steady_clock::now() < deadline) {
    PostState(SocketState::Connecting);
    const auto server = servers.GetNext();
    if (!server) {
      KelvoLogger::Error("[TcpTransport] There is no game server host & port information to connect");
      return;
    }
    try {
      if (client.Connect(*server, deadline)) return;
    } catch (const std::system_error& error) {
      SocketExceptionData data;
      data.socketError = error.code();
      data.message = error.what();
      data.gameServer = *server;
      PostEvent(&Shared::onSocketException, std::move(data));
    }
    KelvoLogger::Warn("[TcpTransport] couldn't be connect, retrying...");
    if (servers.IsLoopedBack()) return;
  }
}

void TcpTransport::Listen(TcpClient& client) {
  FrameReader frames(_detailedLogEnabled);
  const auto deliver = [this](Bytes message) { PostEvent(&Shared::onMessageReceived, std::move(message)); };
  try {
    while (const auto received = client.Read()) {
      if (received->empty()) {
        KelvoLogger::Info("[TcpTransport] socket closed by reading 0 values from stream!");
        CloseConnection(client, DisconnectReason::NoOutput);
        return;
      }
      _healthChecker.MessageArrived();
      // The throw lands in the handler below, so a bad length closes the connection just as a
      // socket error does.
      if (!frames.Read(*received, deliver)) throw std::length_error("The frame length is out of bounds");
    }
  } catch (const std::exception& error) {
    // The client was closed elsewhere, and the health checker may already serve a newer
    // connection, so it must not be stopped here.
    if (client.IsClosed()) return;
    KelvoLogger::Info("[TcpTransport] Socket connection closed with exception : {0}", error.what());
    KelvoLogger::Error("[TcpTransport] _tcpClient is not connected, so invoke OnDisconnected");
    _healthChecker.Stop();
    CloseConnection(client, DisconnectReason::Error);
  }
}

void TcpTransport::CloseConnection(TcpClient& client, DisconnectReason reason) {
  // The owner, the listener and the health checker may all get here; the first one reports.
  if (!client.Close()) return;
  PostState(SocketState::Disconnected);
  PostEvent(&Shared::onDisconnected, reason);
}

// The copied pointer keeps the client alive for the caller even when Connect replaces it
// meanwhile.
std::shared_ptr<TcpClient> TcpTransport::Client() const {
  const std::lock_guard lock(_clientMutex);
  return _tcpClient;
}

void TcpTransport::PostState(SocketState state) {
  _threadDispatcher.Post([shared = _shared, state] { shared->state = state; });
}

template <class T>
void TcpTransport::PostEvent(ConcurrentEvent<T> Shared::* event, T argument) {
  _threadDispatcher.Post(
      [shared = _shared, event, argument = std::move(argument)] { ((*shared).*event).Raise(argument); });
}

}  // namespace Kelvo::KelvoLib::inline Net
