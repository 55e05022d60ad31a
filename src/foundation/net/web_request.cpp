/*
 * Collects the parts of a request step by step, then turns them into what the HTTP client takes.
 * Build settles the URL and must come before the conversion, which yields nothing without it. The
 * conversion works on copies, so one built request can be sent many times.
 */
#include "foundation/net/web_request.h"

#include <locale>

namespace Kelvo::KelvoLib::inline Net {
namespace {

constexpr std::string_view UnreservedMarks = "-._~";
constexpr std::string_view UrlMarks = "-._~:/?#[]@!$&'()*+,;=";

// Works byte by byte: "a b/c" becomes a%20b%2Fc with UnreservedMarks and a%20b/c with UrlMarks.
// The classic locale lets no letters beyond ASCII pass, so é in UTF-8 becomes %C3%A9.
std::string Escape(std::string_view text, std::string_view keptMarks) {
  std::string escaped;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (std::isalnum(character, std::locale::classic()) || keptMarks.find(character) != std::string_view::npos) {
      escaped += character;
    } else {
      escaped += fmt::format("%{0:02X}", byte);
    }
  }
  return escaped;
}

std::string JoinFields(const HttpHeaders& fields, std::string_view keptMarks) {
  std::string text;
  for (const auto& [name, value] : fields) text += Escape(name, keptMarks) + "=" + Escape(value, keptMarks) + "&";
  // Cuts the last separator, making a=1&b=2 of a=1&b=2&. Without fields, npos + 1 is 0 and the
  // text stays empty.
  return text.erase(text.find_last_not_of('&') + 1);
}

Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

WebRequest& WebRequest::Type(WebReqType type) {
  _type = type;
  return *this;
}

WebRequest& WebRequest::AddHeader(std::string name, std::string value) {
  return Add(_headers, std::move(name), std::move(value));
}

WebRequest& WebRequest::AddParameter(std::string name, std::string value) {
  return Add(_parameters, std::move(name), std::move(value));
}

WebRequest& WebRequest::AddUrlParameter(std::string name, std::string value) {
  return Add(_urlParameters, std::move(name), std::move(value));
}

WebRequest& WebRequest::Body(std::string text) {
  _stringBody = std::move(text);
  return *this;
}

WebRequest& WebRequest::Body(Bytes bytes) {
  _rawBody = std::move(bytes);
  return *this;
}

WebRequest& WebRequest::LongPoll() {
  _isLongPoll = true;
  return *this;
}

WebRequest& WebRequest::Build() {
  if (_url.empty()) throw std::invalid_argument("There is no URL, WTF!!!");
  if (!_urlParameters.empty()) {
    // Slashes at the end go before the query is added: host/a// with x=1 becomes host/a?x=1. Build
    // once, since a second call would add the query again.
    _url.erase(_url.find_last_not_of('/') + 1);
    _url = Escape(_url, UrlMarks) + "?" + JoinFields(_urlParameters, UrlMarks);
  }
  _finalized = true;
  return *this;
}

std::optional<HttpRequest> WebRequest::ToHttpClientRequest() const {
  if (!_finalized) return std::nullopt;
  HttpRequest request{.url = _url, .method = _type, .headers = _headers, .body = {}, .isLongPoll = _isLongPoll};
  // A raw body wins over a text body, and either one over the parameters, even when it is empty.
  if (_rawBody) {
    request.body = *_rawBody;
  } else if (_stringBody) {
    request.body = ToBytes(*_stringBody);
  } else if (!_parameters.empty()) {
    request.body = ToBytes(JoinFields(_parameters, UnreservedMarks));
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  }
  return request;
}

WebRequest& WebRequest::Add(Fields& fields, std::string name, std::string value) {
  // Each list is checked by itself, so a header and a parameter may share a name.
  if (std::ranges::count(fields, name, &Fields::value_type::first) > 0) {
    throw std::invalid_argument(fmt::format("The request already has a field named {0}", name));
  }
  fields.emplace_back(std::move(name), std::move(value));
  return *this;
}

}  // namespace Kelvo::KelvoLib::inline Net
