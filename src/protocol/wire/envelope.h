// Turns messages into the bytes that travel, and untrusted bytes back into messages. For .cpp files only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "protocol/messages.h"

namespace Kelvo::Lumora::Wire {

using Buffer = std::vector<std::uint8_t>;
using BufferView = std::span<const std::uint8_t>;

inline constexpr std::size_t MaxMessageSize = 8 << 20;

// A message that cannot be packed, or bytes that are no message. The text never quotes the message's content.
class WireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Packing throws WireError when the envelope or a required field is empty. Other empty strings and vectors are left
// out, which readers cannot tell from empty ones.
Buffer PackRequest(const WebRequestDataTypeUnion& request);
Buffer PackResponse(ResponseDataUnion response);

// Unpacking verifies the bytes and throws WireError. The result owns its data, is of a known kind and is safe to copy
// and to pack again: a union that names a member without holding it reads as NONE, and event states of no known kind
// are dropped. Tables that the sender left out are null, and enumerations may hold any number.
WebRequestDataTypeUnion UnpackRequest(BufferView bytes);
ResponseDataUnion UnpackResponse(BufferView bytes);

template <class Body>
concept RequestBody = WebRequestDataTypeUnionTraits<Body>::enum_value != WebRequestDataType::NONE;
template <class Body>
concept ResponseBody = ResponseDataUnionTraits<Body>::enum_value != ResponseData::NONE;

template <RequestBody Body>
Buffer PackRequest(Body body) {
  WebRequestDataTypeUnion request;
  request.Set(std::move(body));
  return PackRequest(request);
}

template <ResponseBody Body>
Buffer PackResponse(Body body) {
  ResponseDataUnion response;
  response.Set(std::move(body));
  return PackResponse(std::move(response));
}

// The body when the envelope holds one of that kind, else null.
template <RequestBody Body>
Body* BodyOf(WebRequestDataTypeUnion& request) {
  return request.type == WebRequestDataTypeUnionTraits<Body>::enum_value ? static_cast<Body*>(request.value) : nullptr;
}

template <ResponseBody Body>
Body* BodyOf(ResponseDataUnion& response) {
  return response.type == ResponseDataUnionTraits<Body>::enum_value ? static_cast<Body*>(response.value) : nullptr;
}

// One entry of a long poll, taken out of its two nested buffers.
struct RealtimeEvent {
  std::int64_t id = 0;
  // Of kind NONE when the update is empty or of a kind that this build does not know.
  RealtimeUpdateValueUnion update;
};

RealtimeUpdateEventFlatT PackRealtimeEvent(const RealtimeEvent& event);
// Nothing when either nested buffer is missing or damaged; the poll's other entries are still good.
std::optional<RealtimeEvent> UnpackRealtimeEvent(const RealtimeUpdateEventFlatT& entry);

}  // namespace Kelvo::Lumora::Wire
