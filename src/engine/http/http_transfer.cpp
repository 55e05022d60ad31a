#include "engine/http/http_transfer.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include "engine/runtime/strings.h"

namespace Kelvo::Engine {
namespace {

constexpr long ConnectTimeoutSeconds = 20;
constexpr long RequestTimeoutSeconds = 60;
constexpr long LongPollTimeoutSeconds = 120;
constexpr int MaxRedirects = 10;
constexpr int TemporaryRedirect = 307;
constexpr int PermanentRedirect = 308;

std::string GetPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  curl_url_get(url, part, &text, CURLU_DEFAULT_PORT);
  std::string result = text ? text : "";
  curl_free(text);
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
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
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

void HttpTransfer::AdvanceAll(void* multi) {
  int count = 0;
  curl_multi_perform(multi, &count);
  while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
    HttpTransfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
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
  _easy = curl_easy_init();
  curl_easy_setopt(_easy, CURLOPT_URL, _request.url.c_str());
  curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
  // Dropping a transfer must not wait for a name lookup that hangs.
  curl_easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
  curl_easy_setopt(_easy, CURLOPT_TIMEOUT, IsLongPoll() ? LongPollTimeoutSeconds : RequestTimeoutSeconds);
  curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, ReadHeaderLine);
  curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, ReadBody);
  curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
  if (UrlParts::Parse(_request.url)->IsLoopback()) curl_easy_setopt(_easy, CURLOPT_PROXY, "");
  if (_request.method != HttpMethod::Get) {
    // Given no buffer at all, the library would read the body from standard input.
    const void* body = _request.body.empty() ? static_cast<const void*>("") : _request.body.data();
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, body);
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
  }
  if (_request.method == HttpMethod::Put) curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, "PUT");
  SetHeaders();
  curl_multi_add_handle(_multi, _easy);
}

void HttpTransfer::SetHeaders() {
  for (const auto& [name, value] : _request.headers) {
    _headerList = curl_slist_append(_headerList, (name + ": " + value).c_str());
  }
  // A name without a value keeps the library from adding that header.
  _headerList = curl_slist_append(_headerList, "Expect:");
  if (std::ranges::none_of(_request.headers, IsHeader("Content-Type"))) {
    _headerList = curl_slist_append(_headerList, "Content-Type:");
  }
  curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerList);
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
    curl_easy_getinfo(static_cast<CURL*>(transfer._easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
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
  curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(_easy, CURLINFO_REDIRECT_URL, &location);
  curl_easy_getinfo(_easy, CURLINFO_PRETRANSFER_TIME_T, &timeToConnect);
  _reply.status = static_cast<int>(status);

  if (result == CURLE_OK) {
    _reply.state = HttpState::Finished;
    if (location && !_reply.IsSuccess()) return Redirect(location);
  } else {
    _reply.message = curl_easy_strerror(static_cast<CURLcode>(result));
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
  curl_multi_remove_handle(_multi, _easy);
  curl_easy_cleanup(std::exchange(_easy, nullptr));
  curl_slist_free_all(std::exchange(_headerList, nullptr));
}

}  // namespace Kelvo::Engine
