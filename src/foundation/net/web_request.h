#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/http/http_message.h"
#include "engine/storage/bytes.h"

namespace Kelvo::KelvoLib::inline Net {

using WebReqType = HttpMethod;

// Builds a request in chained steps. Once built it can be sent any number of times.
class WebRequest {
 public:
  explicit WebRequest(std::string url) : _url(std::move(url)) {}

  WebRequest& Type(WebReqType type);
  // Each of these three throws for a name that it was given before.
  WebRequest& AddHeader(std::string name, std::string value);
  WebRequest& AddParameter(std::string name, std::string value);
  WebRequest& AddUrlParameter(std::string name, std::string value);
  // Bytes win over text, and both over form fields.
  WebRequest& Body(std::string text);
  WebRequest& Body(Bytes bytes);
  // Says that the server may sit on the request until it has news.
  WebRequest& LongPoll();
  // Appends the query to the URL. Throws when there is no URL.
  WebRequest& Build();

  bool IsFinalized() const { return _finalized; }
  const std::string& Url() const { return _url; }
  // Nothing before Build.
  std::optional<HttpRequest> ToHttpClientRequest() const;

 private:
  using Fields = HttpHeaders;

  WebRequest& Add(Fields& fields, std::string name, std::string value);

  std::string _url;
  WebReqType _type = WebReqType::Get;
  Fields _headers;
  Fields _parameters;
  Fields _urlParameters;
  std::optional<std::string> _stringBody;
  std::optional<Bytes> _rawBody;
  bool _isLongPoll = false;
  bool _finalized = false;
};

}  // namespace Kelvo::KelvoLib::inline Net
