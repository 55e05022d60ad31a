/*
 * Drives a TCP transport and its health checker against real loopback sockets. The fixture plays
 * the dispatcher and the ping source: actions handed to it wait in a queue until the test's own
 * thread runs them, and the transport's callbacks turn into short texts that are compared in
 * order. The far end is worked by hand with blocking calls, so a test must let the transport
 * connect before it accepts. The frame reader is tested alone, on bytes in memory.
 */
#include "foundation/net/tcp_transport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "foundation/net/frame_reader.h"
#include "foundation/net/health_checker.h"
#include "foundation/net/safe_queue.h"

namespace Kelvo {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Texts = std::vector<std::string>;

// A four-byte length in the machine's own byte order, then the payload: Frame("one") takes seven
// bytes and Frame("") four.
std::string Frame(const std::string& payload) {
  const auto length = static_cast<int32_t>(payload.size());
  return std::string(reinterpret_cast<const char*>(&length), sizeof length) + payload;
}

// The far end of a connection. It refuses connections until it listens.
class Peer {
 public:
  // The port is left at zero, so the system picks a free one, and getsockname writes it back for
  // Port to report. The receive timeout keeps Accept from blocking a failed test forever.
  Peer() {
    _address.sin_family = AF_INET;
    _address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof _address;
    EXPECT_EQ(bind(_listener, Address(), size), 0);
    getsockname(_listener, Address(), &size);
    const timeval patience{.tv_sec = 10, .tv_usec = 0};
    setsockopt(_listener, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  }
  ~Peer() {
    HangUp();
    close(_listener);
  }

  int Port() const { return ntohs(_address.sin_port); }
  void Listen() const { listen(_listener, 4); }
  // Overwrites the previous descriptor without closing it, so call HangUp before accepting again.
  void Accept() { _connection = accept(_listener, nullptr, nullptr); }
  // Leaves -1 behind, so that hanging up twice, or once more in the destructor, cannot close a
  // descriptor that has since been reused.
  void HangUp() { close(std::exchange(_connection, -1)); }
  // Without MSG_NOSIGNAL, writing to a connection the transport has closed could end the whole
  // test program with SIGPIPE.
  void Write(const std::string& bytes) const { send(_connection, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  std::string Read(size_t count) const {
    std::string bytes(count, '\0');
    // MSG_WAITALL gathers the full count across packets. A closed connection gives fewer bytes,
    // and an error's -1 becomes an empty text.
    bytes.resize(std::max<ssize_t>(0, recv(_connection, bytes.data(), count, MSG_WAITALL)));
    return bytes;
  }
  // With its backlog full, the listener leaves further connections hanging.
  void Stall() {
    listen(_listener, 0);
    // This connection takes the place in the queue and is never accepted, so the transport's
    // attempt is neither answered nor refused.
    _connection = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(_connection, Address(), sizeof _address), 0);
  }

 private:
  sockaddr* Address() { return reinterpret_cast<sockaddr*>(&_address); }

  sockaddr_in _address{};
  int _listener = socket(AF_INET, SOCK_STREAM, 0);
  int _connection = -1;
};

class TcpTransportTest : public testing::Test, public IThreadDispatcher, public IPingProvider {
 protected:
  void Post(std::function<void()> action) override { posted.Enqueue(std::move(action)); }
  Bytes GiveMePing() override { return {'p', 'i', 'n', 'g'}; }

  // Replaces the checker on which an existing transport was built, so that transport has to be
  // reset before a second call.
  void Connect(HealthModel health = {}, std::chrono::milliseconds timeout = TcpTransport::ConnectionTimeout) {
    servers->Add("127.0.0.1", peer.Port());
    checker.emplace(health, *this, *this);
    checker->OnSlowConnection().Add([this](bool) { ++slowCount; });
    transport.emplace(*this, *checker, true, timeout);
    transport->OnConnected().Add([this](const ServerAddress& server) {
      EXPECT_TRUE(transport->IsConnected());
      events.push_back("connected " + Name(server));
    });
    transport->OnSocketExceptionOccured().Add([this](const SocketExceptionData& error) {
      EXPECT_EQ(error.socketError, std::errc::connection_refused);
      events.push_back("refused " + Name(error.gameServer));
    });
    transport->OnConnectionFailed().Add([this](const std::string& text) { events.push_back(text); });
    transport->OnMessageReceived().Add([this](const Bytes& message) { events.emplace_back(AsText(message)); });
    transport->OnDisconnected().Add([this](DisconnectReason reason) {
      // The texts follow the numeric values of the enum, 0 to 2. Reordering it changes their
      // meaning, and a fourth value would index past the array.
      events.push_back(std::array{"on purpose", "no output", "error"}[static_cast<int>(reason)]);
    });
    transport->Connect(servers);
  }

  // Listening comes first, or the attempt would be refused. The ASSERT leaves only this helper,
  // not the calling test.
  void ConnectToPeer(HealthModel health = {}) {
    peer.Listen();
    Connect(health);
    peer.Accept();
    ASSERT_EQ(NextEvents(1), Texts{"connected peer"});
  }

  // Runs posted actions until enough events have come or patience runs out. It hands over
  // everything collected, so a missing event shows as a shorter list and a surplus one as a longer
  // list, and the next call starts empty.
  Texts NextEvents(size_t count, std::chrono::milliseconds patience = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (events.size() < count && std::chrono::steady_clock::now() < deadline) {
      if (const auto action = posted.Dequeue()) {
        (*action)();
      } else {
        std::this_thread::sleep_for(1ms);
      }
    }
    return std::exchange(events, {});
  }

  std::string Name(const ServerAddress& server) const { return server.port == peer.Port() ? "peer" : "other"; }

  Peer peer;
  SafeQueue<std::function<void()>> posted;
  Texts events;
  int slowCount = 0;
  std::shared_ptr<GameServerData> servers = std::make_shared<GameServerData>();
  std::optional<HealthChecker> checker;
  // Declared last and so destroyed first, while the checker, the queue and the peer still exist.
  std::optional<TcpTransport> transport;
};

TEST(FrameReader, FindsTheSameMessagesWhereverTheStreamIsCut) {
  const std::string stream = Frame("one") + Frame("") + Frame("three");
  // The stream has 20 bytes, cut at 1 to 19. A cut at 2 splits the first length, one at 5 the word
  // "one", and one at 9 the length of the empty message.
  for (size_t cut = 1; cut < stream.size(); ++cut) {
    FrameReader reader;
    Texts messages;
    for (const std::string& piece : {stream.substr(0, cut), stream.substr(cut)}) {
      ASSERT_TRUE(reader.Read(AsBytes(piece), [&](const Bytes& message) { messages.emplace_back(AsText(message)); }));
    }
    EXPECT_EQ(messages, (Texts{"one", "", "three"})) << "cut at " << cut;
  }
}

TEST_F(TcpTransportTest, CarriesMoreThanABufferEachWayUntilThePeerHangsUp) {
  ConnectToPeer();
  const std::string large(50'000, 'x');
  // Outgoing bytes arrive exactly as given; only the incoming direction is split into frames.
  transport->Send(AsBytes(large));
  EXPECT_EQ(peer.Read(large.size()), large);

  peer.Write(Frame("first") + Frame(large));
  peer.HangUp();
  EXPECT_EQ(NextEvents(3), (Texts{"first", large, "no output"}));
  EXPECT_EQ(transport->State(), SocketState::Disconnected);
}

TEST_F(TcpTransportTest, WalksTheServersOncePerAttemptAndGoesOnWhereItLeftOff) {
  const Peer other;
  servers->Add("127.0.0.1", other.Port());
  Connect();
  EXPECT_EQ(NextEvents(3), (Texts{"refused other", "refused peer", "[TcpTransport] Couldn't connect to socket!"}));
  EXPECT_EQ(transport->State(), SocketState::Disconnected);

  other.Listen();
  // The first attempt ended at the peer, the last in the list, so this one wraps round to the
  // other server. The next goes on to the peer, is refused and wraps again. Disconnecting twice is
  // reported once.
  transport->Connect(servers);
  EXPECT_EQ(NextEvents(1), Texts{"connected other"});
  transport->Disconnect(DisconnectReason::OnPurpose);
  transport->Disconnect(DisconnectReason::OnPurpose);
  transport->Connect(servers);
  EXPECT_EQ(NextEvents(3), (Texts{"on purpose", "refused peer", "connected other"}));
}

TEST_F(TcpTransportTest, GivesUpOnAServerThatHangs) {
  peer.Stall();
  Connect({}, 100ms);
  EXPECT_EQ(NextEvents(1), Texts{"Timeout"});
  EXPECT_EQ(transport->State(), SocketState::Disconnected);
}

TEST_F(TcpTransportTest, DropsAPeerThatAnnouncesAnAbsurdLength) {
  // On a little-endian machine these lengths read as -1 and 1,048,577, one more than 1 MiB. The s
  // suffix keeps the zero bytes, at which a plain literal would end.
  for (const std::string& prefix : {"\xff\xff\xff\xff"s, "\x01\x00\x10\x00"s}) {
    transport.reset();
    ConnectToPeer();
    peer.Write(prefix + "x");
    EXPECT_EQ(NextEvents(1), Texts{"error"});
    // An empty read shows that the transport closed its side.
    EXPECT_EQ(peer.Read(1), "");
    peer.HangUp();
  }
}

TEST_F(TcpTransportTest, SilenceBringsAPingThenASlowReportThenADisconnect) {
  ConnectToPeer({.pingInterval = 100ms, .pingMaxDelay = 1s});
  EXPECT_EQ(peer.Read(4), "ping");
  EXPECT_EQ(NextEvents(1), Texts{"error"});
  EXPECT_GT(slowCount, 0);
}

TEST_F(TcpTransportTest, TrafficKeepsTheLineUpUntilTheAppStaysInTheBackground) {
  ConnectToPeer({.pingInterval = 50ms, .pingMaxDelay = 600ms, .backgroundMaxDelay = 1ms});
  // Sixteen rounds at 50 ms take about 800 ms, more than the 600 ms allowed, so the connection
  // lasts only if the pongs keep renewing it.
  for (int i = 0; i < 16; ++i) {
    ASSERT_EQ(peer.Read(4), "ping");
    peer.Write(Frame("pong"));
    ASSERT_EQ(NextEvents(1), Texts{"pong"});
  }
  std::atomic<bool> wasBackground = false;
  checker->OnDisconnectRequired().Add([&](bool isBackground) { wasBackground = isBackground; });
  checker->StartBackgroundCheck();
  EXPECT_EQ(NextEvents(1), Texts{"error"});
  transport.reset();
  // The callback writes to a local variable, so the checker must be gone before the test returns,
  // and the transport before the checker.
  checker.reset();
  EXPECT_TRUE(wasBackground);
}

}  // namespace
}  // namespace Kelvo
