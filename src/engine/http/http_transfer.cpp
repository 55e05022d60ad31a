#include "engine/http/http_transfer.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <strings.h>

#include <future>
#include <stdexcept>

#include "engine/runtime/strings.h"

namespace Kelvo::Engine {
namespace {

constexpr long ConnectTimeoutSeconds = 20;
constexpr long RequestTimeoutSeconds = 60;
constexpr long LongPollTimeoutSeconds = 120;
constexpr int MaxRedirects = 10;
constexpr int TemporaryRedirect = 307;
constexpr int PermanentRedirect = 308;

// The HTTP library, loaded at run time rather than linked: linked, it brought 23 libraries of its own (TLS, Kerberos,
// LDAP, SSH and name encodings among them) that the loader mapped and relocated before `main`, and through which it
// then looked up every symbol of the graphics driver that the window's opening loads, all of it on the way to the
// first picture. Loaded on its own thread as the game starts, it keeps its libraries to itself and is set up there;
// the first request, and the first address parsed, wait for it.
struct CurlCalls {
  decltype(&curl_global_init) globalInit{};
  decltype(&curl_easy_strerror) easyStrerror{};
  decltype(&curl_easy_init) easyInit{};
  decltype(&curl_easy_setopt) easySetopt{};
  decltype(&curl_easy_getinfo) easyGetinfo{};
  decltype(&curl_easy_cleanup) easyCleanup{};
  decltype(&curl_multi_init) multiInit{};
  decltype(&curl_multi_add_handle) multiAddHandle{};
  decltype(&curl_multi_remove_handle) multiRemoveHandle{};
  decltype(&curl_multi_perform) multiPerform{};
  decltype(&curl_multi_info_read) multiInfoRead{};
  decltype(&curl_multi_poll) multiPoll{};
  decltype(&curl_multi_wakeup) multiWakeup{};
  decltype(&curl_multi_cleanup) multiCleanup{};
  decltype(&curl_slist_append) slistAppend{};
  decltype(&curl_slist_free_all) slistFreeAll{};
  decltype(&curl_url) url{};
  decltype(&curl_url_set) urlSet{};
  decltype(&curl_url_get) urlGet{};
  decltype(&curl_url_cleanup) urlCleanup{};
  decltype(&curl_free) free{};
};

constexpr const char* CurlLibraryFile = "libcurl.so.4";

// Loads and sets up the library, or gives why it cannot. It stays loaded for the process.
CurlCalls LoadCurl() {
  void* const library = dlopen(CurlLibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!library) throw std::runtime_error(fmt::format("The game cannot load {}: {}", CurlLibraryFile, dlerror()));
  CurlCalls calls;
  const auto find = [library]<typename Call>(Call& call, const char* name) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    if (!call) throw std::runtime_error(fmt::format("{} has no {}", CurlLibraryFile, name));
  };
  find(calls.globalInit, "curl_global_init");
  find(calls.easyStrerror, "curl_easy_strerror");
  find(calls.easyInit, "curl_easy_init");
  find(calls.easySetopt, "curl_easy_setopt");
  find(calls.easyGetinfo, "curl_easy_getinfo");
  find(calls.easyCleanup, "curl_easy_cleanup");
  find(calls.multiInit, "curl_multi_init");
  find(calls.multiAddHandle, "curl_multi_add_handle");
  find(calls.multiRemoveHandle, "curl_multi_remove_handle");
  find(calls.multiPerform, "curl_multi_perform");
  find(calls.multiInfoRead, "curl_multi_info_read");
  find(calls.multiPoll, "curl_multi_poll");
  find(calls.multiWakeup, "curl_multi_wakeup");
  find(calls.multiCleanup, "curl_multi_cleanup");
  find(calls.slistAppend, "curl_slist_append");
  find(calls.slistFreeAll, "curl_slist_free_all");
  find(calls.url, "curl_url");
  find(calls.urlSet, "curl_url_set");
  find(calls.urlGet, "curl_url_get");
  find(calls.urlCleanup, "curl_url_cleanup");
  find(calls.free, "curl_free");
  // Before any other call of the library, which all wait for this.
  if (const CURLcode setUp = calls.globalInit(CURL_GLOBAL_DEFAULT); setUp != CURLE_OK) {
    throw std::runtime_error(calls.easyStrerror(setUp));
  }
  return calls;
}

// Started by the first who asks, on a thread of its own.
const std::shared_future<CurlCalls>& CurlLoading() {
  static const std::shared_future<CurlCalls> loading = std::async(std::launch::async, LoadCurl).share();
  return loading;
}

// Waits for the library; throws what loading it threw.
const CurlCalls& Curl() { return CurlLoading().get(); }

std::string GetPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  Curl().urlGet(url, part, &text, CURLU_DEFAULT_PORT);
  std::string result = text ? text : "";
  Curl().free(text);
  return result;
}

std::string_view AfterFirstWord(std::string_view text) {
  return Trim(text.substr(std::min(text.find(' '), text.size())));
}

auto IsHeader(const char* name) {
  return [name](const auto& header) { return strcasecmp(header.first.c_str(), name) == 0; };
}

// A line break in a header would let its value write headers of its own.
bool HasLineBreak(const HttpHeaders::value_type& header) {
  return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

}  // namespace

std::optional<UrlParts> UrlParts::Parse(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(Curl().urlCleanup)> parsed(Curl().url(), Curl().urlCleanup);
  if (Curl().urlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  return UrlParts{GetPart(parsed.get(), CURLUPART_SCHEME), GetPart(parsed.get(), CURLUPART_HOST),
                  GetPart(parsed.get(), CURLUPART_PORT), GetPart(parsed.get(), CURLUPART_PATH)};
}

bool UrlParts::IsLoopback() const {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1)
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  return host == "localhost" || host == "[::1]";
}

HttpTransfer::HttpTransfer(void* multi, HttpRequest request, std::string plainOrigin)
    : _multi(multi), _request(std::move(request)), _plainOrigin(std::move(plainOrigin)) {}

HttpTransfer::~HttpTransfer() { Release(); }

void LoadHttpLibraryAhead() { CurlLoading(); }

void* HttpTransfer::CreateMulti() { return Curl().multiInit(); }

void HttpTransfer::WakeMulti(void* multi) { Curl().multiWakeup(multi); }

bool HttpTransfer::WaitOnMulti(void* multi, int milliseconds, int* ready) {
  return Curl().multiPoll(multi, nullptr, 0, milliseconds, ready) == CURLM_OK;
}

void HttpTransfer::DeleteMulti(void* multi) { Curl().multiCleanup(multi); }

void HttpTransfer::AdvanceAll(void* multi) {
  int count = 0;
  Curl().multiPerform(multi, &count);
  while (const CURLMsg* message = Curl().multiInfoRead(multi, &count)) {
    HttpTransfer* transfer = nullptr;
    Curl().easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    transfer->Finish(message->data.result);
  }
}

void HttpTransfer::Start() {
  if (!_easy && !_isDone) SendRequest();
}

void HttpTransfer::Fail(std::string message, HttpState state) {
  Release();
  _reply = {};
  _reply.state = state;
  _reply.message = std::move(message);
  _isDone = true;
}

std::optional<std::string> HttpTransfer::Refusal() const {
  const auto url = UrlParts::Parse(_request.url);
  if (!url) return "The address is not a valid URL";
  const bool isPlainAllowed = url->scheme == "http" && (url->IsLoopback() || url->Origin() == _plainOrigin);
  if (url->scheme != "https" && !isPlainAllowed) return "The address is not an https URL";
  if (std::ranges::any_of(_request.headers, HasLineBreak)) return "A header holds a line break";
  return std::nullopt;
}

void HttpTransfer::SendRequest() {
  if (auto refusal = Refusal()) return Fail(std::move(*refusal));

  _reply = {};
  _easy = Curl().easyInit();
  Curl().easySetopt(_easy, CURLOPT_URL, _request.url.c_str());
  Curl().easySetopt(_easy, CURLOPT_PRIVATE, this);
  Curl().easySetopt(_easy, CURLOPT_NOSIGNAL, 1L);
  // Dropping a transfer must not wait for a name lookup that hangs.
  Curl().easySetopt(_easy, CURLOPT_QUICK_EXIT, 1L);
  Curl().easySetopt(_easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
  Curl().easySetopt(_easy, CURLOPT_TIMEOUT, IsLongPoll() ? LongPollTimeoutSeconds : RequestTimeoutSeconds);
  Curl().easySetopt(_easy, CURLOPT_HEADERFUNCTION, ReadHeaderLine);
  Curl().easySetopt(_easy, CURLOPT_HEADERDATA, this);
  Curl().easySetopt(_easy, CURLOPT_WRITEFUNCTION, ReadBody);
  Curl().easySetopt(_easy, CURLOPT_WRITEDATA, this);
  if (UrlParts::Parse(_request.url)->IsLoopback()) Curl().easySetopt(_easy, CURLOPT_PROXY, "");
  if (_request.method != HttpMethod::Get) {
    // Given no buffer at all, the library would read the body from standard input.
    const void* body = _request.body.empty() ? static_cast<const void*>("") : _request.body.data();
    Curl().easySetopt(_easy, CURLOPT_POSTFIELDS, body);
    Curl().easySetopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
  }
  if (_request.method == HttpMethod::Put) Curl().easySetopt(_easy, CURLOPT_CUSTOMREQUEST, "PUT");
  SetHeaders();
  Curl().multiAddHandle(_multi, _easy);
}

void HttpTransfer::SetHeaders() {
  for (const auto& [name, value] : _request.headers) {
    _headerList = Curl().slistAppend(_headerList, (name + ": " + value).c_str());
  }
  // A name without a value keeps the library from adding that header.
  _headerList = Curl().slistAppend(_headerList, "Expect:");
  if (std::ranges::none_of(_request.headers, IsHeader("Content-Type"))) {
    _headerList = Curl().slistAppend(_headerList, "Content-Type:");
  }
  Curl().easySetopt(_easy, CURLOPT_HTTPHEADER, _headerList);
}

size_t HttpTransfer::ReadHeaderLine(char* data, size_t size, size_t count, void* self) {
  HttpReply& reply = static_cast<HttpTransfer*>(self)->_reply;
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    reply.message = AfterFirstWord(AfterFirstWord(line));
    reply.headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    reply.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
  }
  return line.size();
}

size_t HttpTransfer::ReadBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  auto& body = transfer._reply.body;
  const size_t length = size * count;
  if (body.size() + length > HttpReply::MaxBodyBytes) return 0;
  if (body.empty()) {
    // A body of megabytes, such as an atlas, would otherwise be copied again each time that it outgrew its buffer.
    curl_off_t announced = -1;
    Curl().easyGetinfo(static_cast<CURL*>(transfer._easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > 0 && std::cmp_less_equal(announced, HttpReply::MaxBodyBytes)) body.reserve(announced);
  }
  body.insert(body.end(), data, data + length);
  return length;
}

void HttpTransfer::Finish(int result) {
  if (result == CURLE_WRITE_ERROR) return Fail("The reply is too large");

  long status = 0;
  const char* location = nullptr;
  curl_off_t timeToConnect = 0;
  Curl().easyGetinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
  Curl().easyGetinfo(_easy, CURLINFO_REDIRECT_URL, &location);
  Curl().easyGetinfo(_easy, CURLINFO_PRETRANSFER_TIME_T, &timeToConnect);
  _reply.status = static_cast<int>(status);

  if (result == CURLE_OK) {
    _reply.state = HttpState::Finished;
    if (location && !_reply.IsSuccess()) return Redirect(location);
  } else {
    _reply.message = Curl().easyStrerror(static_cast<CURLcode>(result));
    if (result == CURLE_OPERATION_TIMEDOUT) {
      _reply.state = timeToConnect == 0 ? HttpState::ConnectionTimedOut : HttpState::TimedOut;
    }
  }
  Release();
  _isDone = true;
}

// Followed by hand, so that every hop passes the same checks as the first address.
void HttpTransfer::Redirect(std::string url) {
  if (++_redirectCount > MaxRedirects) return Fail("Too many redirects");
  Release();
  const auto target = UrlParts::Parse(url);
  if (!target || target->Origin() != UrlParts::Parse(_request.url)->Origin()) {
    std::erase_if(_request.headers, IsHeader("Authorization"));
  }
  const bool keepsMethod = _reply.status == TemporaryRedirect || _reply.status == PermanentRedirect;
  if (!keepsMethod && _request.method == HttpMethod::Post) _request.method = HttpMethod::Get;
  _request.url = std::move(url);
  SendRequest();
}

void HttpTransfer::Release() {
  if (!_easy) return;
  Curl().multiRemoveHandle(_multi, _easy);
  Curl().easyCleanup(std::exchange(_easy, nullptr));
  Curl().slistFreeAll(std::exchange(_headerList, nullptr));
}

}  // namespace Kelvo::Engine
