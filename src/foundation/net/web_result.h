#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/http/http_message.h"
#include "engine/storage/bytes.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Net {

struct AbstractWebResult {
  int statusCode = 0;  // 0 when no reply arrived.
  std::string resultString;
};

// A whole reply with status 200 to 299 or 304.
struct WebResponse : AbstractWebResult {
  // The values of one header, joined by commas.
  std::string Header(std::string_view name) const;

  Bytes body;
  HttpHeaders headers;
};

struct WebFailure : AbstractWebResult {
  std::string reason;
  Bytes body;
};

using WebOutcome = std::variant<WebResponse, WebFailure>;

}  // namespace Kelvo::KelvoLib::inline Net
