/*
 * Serves HTTP from a listening thread and a set of workers, turning each request into a Backend
 * call and the Reply into the response. Screen turns requests away before routing; the rest go
 * through ToIncoming to Backend::Handle, with POST and PUT gathering their body first. Impl keeps
 * one backend for its whole life but makes a new HTTP server at each Start, so the backend's state
 * outlasts a Stop. Start and Stop take no lock, so calls to them must not overlap.
 */
#include "server/local_server.h"

#include <httplib.h>

#include <thread>

#include "protocol/messages.h"
#include "server/core/backend.h"
#include "server/gated_http.h"

namespace Kelvo::Server {
namespace {

// A handler keeps its worker until it returns, so with MaxWaitingPolls polls waiting, half the
// workers are still there for other calls.
constexpr std::size_t ThreadCount = 2 * Backend::MaxWaitingPolls;
constexpr std::size_t MaxPathLength = 256;
// A game sends its calls after a login all at once, each on a connection of its own.
constexpr int ConnectionsPerAddress = 64;

void Send(const Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  if (!reply.sending) return response.set_content(reply.body, reply.contentType);
  // The response outlives its writing, and its provider goes with it, holding the reply until then.
  const auto body = std::make_shared<const std::string>(reply.body);
  // The last lambda does nothing when called. It is there for its captured copy of reply.sending,
  // which is destroyed along with the response.
  response.set_content_provider(
      body->size(), reply.contentType,
      [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(body->data() + offset, length);
      },
      [sending = reply.sending](bool) {});
}

// Runs before the library reads a body, which it would do without a limit for these requests.
httplib::Server::HandlerResponse Screen(const httplib::Request& request, httplib::Response& response) {
  const bool knownMethod = request.method == "GET" || request.method == "POST" || request.method == "PUT";
  // The library has decoded the path by now, so "%0A" arrives as a line break, which the routes'
  // ".*" would not match. A path of 256 bytes passes and one of 257 is refused.
  const bool plainPath =
      request.path.size() <= MaxPathLength && request.path.find_first_of("\r\n") == std::string::npos;
  if (knownMethod && plainPath && !request.is_multipart_form_data()) return httplib::Server::HandlerResponse::Unhandled;
  Send(Refusal::NotFound().ToReply(), response);
  return httplib::Server::HandlerResponse::Handled;
}

bool IsLoopback(std::string_view host) { return host == "localhost" || host == "::1" || host.starts_with("127."); }

// Runs before Impl is built, so a refused host throws before the backend is made or a port is
// opened.
ServerOptions Checked(ServerOptions options) {
  if (!IsLoopback(options.host) && !options.allowForgedLogins) {
    throw std::runtime_error(fmt::format(
        "{} is not a loopback address, and the server believes any login and receipt that the game's stand-ins make: "
        "allow forged logins to listen there",
        options.host));
  }
  return options;
}

}  // namespace

class LocalServer::Impl {
 public:
  // Members are initialised in the order of their declaration, so host, port and requestArrival
  // must stay declared ahead of backend, whose initialiser moves the options away.
  explicit Impl(ServerOptions options)
      : host(options.host), port(options.port), requestArrival(options.requestArrival), backend(std::move(options)) {}
  ~Impl() { Stop(); }

  void Start() {
    if (_http) return;
    std::unique_ptr<httplib::Server> http = MakeHttpServer();
    // Binding comes before _http is set: if it throws, _http stays null and a later Start can try
    // again.
    Bind(*http);
    backend.SetStopping(false);
    _http = std::move(http);
    _listener = std::thread([this] { _http->listen_after_bind(); });
    // A stop before this point would be missed.
    while (!_http->is_running()) std::this_thread::yield();
  }

  // The order matters. Stopping the library's server ends its accept loop, after which the
  // listening thread closes the gate and joins the workers. SetStopping must come before the join,
  // or the join would sit out the polls still waiting. As it waits for the workers, Stop must not
  // be called from a request's handler.
  void Stop() {
    if (!_http) return;
    _http->stop();
    backend.SetStopping(true);
    _listener.join();
    _http.reset();
  }

  std::string BaseUrl() const { return fmt::format("http://{}:{}", host, port); }

  const std::string host;
  int port;
  const std::chrono::milliseconds requestArrival;
  Backend backend;

 private:
  std::unique_ptr<httplib::Server> MakeHttpServer() {
    std::unique_ptr<httplib::Server> http = MakeGatedServer({.workers = ThreadCount,
                                                             .maxBody = Backend::MaxBodySize,
                                                             .arrival = requestArrival,
                                                             .connectionsPerAddress = ConnectionsPerAddress});
    http->set_tcp_nodelay(true);
    http->set_pre_routing_handler(Screen);
    http->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Send(backend.Handle(ToIncoming(request)), response);
    });
    const auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& read) { Send(HandleWithBody(request, read), response); };
    http->Post(".*", withBody).Put(".*", withBody);
    return http;
  }

  void Bind(httplib::Server& http) {
    // Keeps the listening socket's descriptor, which the library does not hand out, for the listen
    // call at the end.
    int listening = -1;
    // In place of the library's SO_REUSEPORT, which would let two servers share a port unnoticed.
    http.set_socket_options([&listening](int socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      listening = socket;
    });
    const int bound = port == 0 ? http.bind_to_any_port(host) : http.bind_to_port(host, port) ? port : -1;
    // The callback refers to a local variable, so it must not outlive this call.
    http.set_socket_options(nullptr);
    if (bound < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, port));
    // With port 0 this stores the port that was found, so BaseUrl reports it and a Start after a
    // Stop asks for the same one.
    port = bound;
    // The library's queue of five connections overflows with the calls that follow a login.
    listen(listening, SOMAXCONN);
  }

  // Leaves the body empty for HandleWithBody to fill. "Bearer abc" gives the bearer "abc"; another
  // scheme, or no header, gives an empty one. The origin follows the Host header, so links built
  // on it use the name by which the client reached the server.
  Incoming ToIncoming(const httplib::Request& request) const {
    constexpr std::string_view Scheme = "Bearer ";
    const std::string authorization = request.get_header_value("Authorization");
    return {.method = request.method,
            .path = request.path,
            .bearer = authorization.starts_with(Scheme) ? authorization.substr(Scheme.size()) : "",
            .address = request.remote_addr,
            .origin = request.has_header("Host") ? "http://" + request.get_header_value("Host") : BaseUrl()};
  }

  // The library's own limit misses chunked and compressed bodies.
  Reply HandleWithBody(const httplib::Request& request, const httplib::ContentReader& read) {
    Incoming incoming = ToIncoming(request);
    // Returning false ends the reading. The piece that crosses the limit is kept, so a size above
    // MaxBodySize tells a body that was too large from one that broke off.
    const bool complete = read([&](const char* data, std::size_t size) {
      incoming.body.append(data, size);
      return incoming.body.size() <= Backend::MaxBodySize;
    });
    // One that is too large goes on to be refused as such.
    if (!complete && incoming.body.size() <= Backend::MaxBodySize) {
      return Refusal::Invalid("The request is incomplete").ToReply();
    }
    return backend.Handle(incoming);
  }

  // Null while stopped, which is how Start and Stop know that there is nothing to do.
  std::unique_ptr<httplib::Server> _http;
  std::thread _listener;
};

LocalServer::LocalServer(ServerOptions options) : _impl(std::make_unique<Impl>(Checked(std::move(options)))) {
  Start();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
LocalServer::~LocalServer() = default;

void LocalServer::Start() { _impl->Start(); }

void LocalServer::Stop() { _impl->Stop(); }

int LocalServer::Port() const { return _impl->port; }

std::string LocalServer::BaseUrl() const { return _impl->BaseUrl(); }

void LocalServer::SetSwitch(std::string_view name, std::string_view value) {
  // This switch is handled here because the listener belongs to Impl and not to the backend.
  if (name != "running") return _impl->backend.SetSwitch(name, value);
  Switches::IsOn(value) ? Start() : Stop();
}

std::unique_ptr<Wire::PlayerT> LocalServer::StoredPlayer(std::int64_t userId) const {
  return _impl->backend.StoredPlayer(userId);
}

int LocalServer::RequestCount(std::string_view path) const { return _impl->backend.RequestCount(path); }

int LocalServer::WaitingPolls() const { return _impl->backend.WaitingPolls(); }

int LocalServer::PollsInHand() const { return _impl->backend.PollsInHand(); }

int LocalServer::RequestsDelayed() const { return _impl->backend.RequestsDelayed(); }

}  // namespace Kelvo::Server
