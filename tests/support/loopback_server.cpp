/*
 * Runs an HTTP or HTTPS server on a thread of its own and answers by path. The test fills
 * `handlers` and `releases` while server threads read them and add to `requests`, so one mutex
 * guards all three, along with `isStopping`. A parked path has a handler that blocks in
 * WaitForRelease until Release queues a reply or the destructor begins.
 */
#include "tests/support/loopback_server.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <condition_variable>
#include <thread>

namespace Kelvo::Testing {
namespace {

constexpr const char* Host = "127.0.0.1";

std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
  constexpr long ValidSeconds = 3600;
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(Host), -1, -1, 0);
  // Issuer and subject are the same name, and the key signs its own certificate, so a client finds
  // no authority behind it.
  X509_set_issuer_name(certificate.get(), name);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), ValidSeconds);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());
  // The server's TLS context takes references of its own, so both pointers may let go on return.
  return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

struct LoopbackServer::State {
  void Serve(const httplib::Request& incoming, httplib::Response& response) {
    const Request request{
        incoming.method, incoming.path, {incoming.headers.begin(), incoming.headers.end()}, incoming.body};
    std::unique_lock lock(mutex);
    requests[request.path].push_back(request);
    // The handler is copied and the lock dropped before the call: a parked handler takes the same
    // mutex and may wait long, and other requests must get through meanwhile. A path without a
    // handler gets an empty one here, hence the 404.
    const Handler handler = handlers[request.path];
    lock.unlock();

    Reply reply = handler ? handler(request) : Reply{.status = 404};
    response.status = reply.status;
    response.body = std::move(reply.body);
    response.headers.insert(reply.headers.begin(), reply.headers.end());
  }

  Reply WaitForRelease(const std::string& path) {
    std::unique_lock lock(mutex);
    // The reference outlasts the wait, as other paths added to a std::map do not move its
    // elements.
    auto& replies = releases[path];
    released.wait(lock, [&] { return isStopping || !replies.empty(); });
    if (isStopping) return {.status = 503};
    Reply reply = std::move(replies.front());
    replies.pop_front();
    return reply;
  }

  std::unique_ptr<httplib::Server> server;
  std::string origin;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable released;
  std::map<std::string, Handler> handlers;
  std::map<std::string, std::vector<Request>> requests;
  std::map<std::string, std::deque<Reply>> releases;
  bool isStopping = false;
};

std::string LoopbackServer::Request::Header(const std::string& name) const {
  // Names must match in case, since this is a plain multimap of strings.
  const auto found = headers.find(name);
  return found == headers.end() ? "" : found->second;
}

LoopbackServer::LoopbackServer(Security security) : _state(std::make_unique<State>()) {
  const bool isPlain = security == Security::Plain;
  _state->server = isPlain ? std::make_unique<httplib::Server>() : MakeSelfSignedServer();
  httplib::Server& server = *_state->server;
  const httplib::Server::Handler serve = std::bind_front(&State::Serve, _state.get());
  server.Get(".*", serve).Post(".*", serve).Put(".*", serve);
  // An idle connection would delay the end of the test.
  server.set_keep_alive_max_count(1).set_tcp_nodelay(true);
  // Binding comes before the thread starts, so the port is known and Url works as soon as the
  // constructor returns.
  _state->origin = fmt::format("{0}://{1}:{2}", isPlain ? "http" : "https", Host, server.bind_to_any_port(Host));
  _state->thread = std::thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  {
    const std::lock_guard lock(_state->mutex);
    // Set under the lock, so a waiter cannot miss it between its check and its sleep. Parked
    // requests have to wake before the join, which would otherwise wait for them forever.
    _state->isStopping = true;
  }
  _state->released.notify_all();
  _state->server->stop();
  _state->thread.join();
}

std::string LoopbackServer::Url(const std::string& path) const { return _state->origin + path; }

void LoopbackServer::Answer(const std::string& path, Reply reply) {
  Handle(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void LoopbackServer::Handle(const std::string& path, Handler handler) {
  const std::lock_guard lock(_state->mutex);
  _state->handlers[path] = std::move(handler);
}

void LoopbackServer::Park(const std::string& path) {
  Handle(path, [this](const Request& request) { return _state->WaitForRelease(request.path); });
}

void LoopbackServer::Release(const std::string& path, Reply reply) {
  const std::lock_guard lock(_state->mutex);
  // A reply released before its request arrives stays queued; each one serves a single request,
  // first in, first out.
  _state->releases[path].push_back(std::move(reply));
  // Waiters of all paths share one condition variable, so waking just one could wake the wrong
  // path.
  _state->released.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests(const std::string& path) const {
  const std::lock_guard lock(_state->mutex);
  return _state->requests[path];
}

void LoopbackServer::ForgetRequests() {
  const std::lock_guard lock(_state->mutex);
  // Handlers and queued replies stay as they are.
  _state->requests.clear();
}

}  // namespace Kelvo::Testing
