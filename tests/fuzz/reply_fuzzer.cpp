// Any reply body is either refused, or makes a message that is safe to copy, to cache and to take apart.

#include "protocol/messages.h"
#include "protocol/transport/flat_web_service.h"
#include "protocol/wire/envelope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Kelvo::Lumora;
  using Network::FlatWebService;
  if (size == 0) return 0;

  // The first byte is the kind that the caller expects.
  Kelvo::WebFailure failure;
  failure.body.assign(data + 1, data + size);
  FlatWebService::GetError(failure);
  const auto reply = FlatWebService::Decode(failure.body, static_cast<Wire::ResponseData>(data[0]));
  if (!reply) return 0;

  if (const auto* poll = reply->AsGetRealtimeUpdatesResponse()) {
    for (const auto& entry : poll->updates) Wire::UnpackRealtimeEvent(*entry);
  }
  try {
    Wire::PackResponse(*reply);
  } catch (const Wire::WireError&) {
    // A required field may have arrived empty.
  }
  return 0;
}
