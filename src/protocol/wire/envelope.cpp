#include "protocol/wire/envelope.h"

#include <fmt/format.h>

#include "protocol/messages.h"
#include "protocol/wire/buffer_audit.h"

namespace Kelvo::Lumora::Wire {
namespace {

using flatbuffers::FlatBufferBuilder;

// The object form cannot leave a required field out, and packs it empty instead.
void Require(bool isSet, flatbuffers::voffset_t field) {
  if (!isSet) throw WireError(fmt::format("FlatBuffers: field {} must be set", field));
}

// The other required fields may be empty: a feedback's message, and the reported social and push credentials.
void CheckRequiredFields(const WebRequestDataTypeUnion& request) {
  Require(request.value != nullptr, Request::VT_REQUEST_DATA);
  if (const auto* auth = request.AsAuthRequest()) {
    Require(!auth->device.empty(), AuthRequest::VT_DEVICE);
  } else if (const auto* link = request.AsLinkRequest()) {
    Require(!link->fb_token.empty(), LinkRequest::VT_FB_TOKEN);
  } else if (const auto* payment = request.AsProcessPaymentRequest()) {
    Require(!payment->transaction_id.empty(), ProcessPaymentRequest::VT_TRANSACTION_ID);
    Require(!payment->payload.empty(), ProcessPaymentRequest::VT_PAYLOAD);
  }
}

// The protocol's only vector of unions. The generated code asserts when it packs an empty element.
void DropUnknownEventStates(ResponseDataUnion& response) {
  if (auto* states = response.AsMultipleUserEventStateResponse()) {
    std::erase_if(states->event_state, [](const UserEventStateDataUnion& state) { return !state.value; });
  }
}

// The protocol aligns an envelope as if it had a size prefix, and then sends it without.
template <class Root>
Buffer FinishEnvelope(FlatBufferBuilder& builder, flatbuffers::Offset<Root> root) {
  builder.FinishSizePrefixed(root);
  const auto bytes = builder.GetBufferSpan();
  return {bytes.data() + sizeof(flatbuffers::uoffset_t), bytes.data() + bytes.size()};
}

template <class Root>
Buffer FinishNested(FlatBufferBuilder& builder, flatbuffers::Offset<Root> root) {
  builder.Finish(root);
  const auto bytes = builder.GetBufferSpan();
  return {bytes.data(), bytes.data() + bytes.size()};
}

template <class Root>
BufferAudit Verify(BufferView bytes) {
  // The missing size prefix leaves 64-bit fields misaligned. Nested buffers are verified when they are opened.
  flatbuffers::Verifier verifier(bytes.data(), bytes.size(),
                                 {.check_alignment = false, .check_nested_flatbuffers = false});
  if (!verifier.VerifyBuffer<Root>()) throw WireError(fmt::format("{} bytes are no valid message", bytes.size()));
  BufferAudit audit = AuditBuffer(bytes, *Root::MiniReflectTypeTable());
  if (audit.inflated) throw WireError("the message unpacks to many times its size");
  return audit;
}

template <class Root>
Root::NativeTableType Unpack(BufferView bytes) {
  if (bytes.empty()) throw WireError("the message is empty");
  if (bytes.size() > MaxMessageSize) throw WireError(fmt::format("a message of {} bytes is too large", bytes.size()));

  Buffer mended;
  if (const BufferAudit audit = Verify<Root>(bytes); !audit.danglingKinds.empty()) {
    mended.assign(bytes.begin(), bytes.end());
    for (const std::size_t position : audit.danglingKinds) mended[position] = 0;
    bytes = mended;
    // In a crafted buffer, the cleared bytes may be part of something else as well.
    if (!Verify<Root>(bytes).danglingKinds.empty()) throw WireError("the message's fields overlap");
  }

  typename Root::NativeTableType message;
  flatbuffers::GetRoot<Root>(bytes.data())->UnPackTo(&message);
  return message;
}

template <class Union>
Union KnownBody(Union body) {
  if (!body.value) throw WireError(fmt::format("the message is of the unknown kind {}", static_cast<int>(body.type)));
  return body;
}

}  // namespace

Buffer PackRequest(const WebRequestDataTypeUnion& request) {
  CheckRequiredFields(request);
  FlatBufferBuilder builder;
  const auto body = request.Pack(builder);
  return FinishEnvelope(builder, CreateRequest(builder, request.type, body));
}

Buffer PackResponse(ResponseDataUnion response) {
  Require(response.value != nullptr, Response::VT_RESPONSE_DATA);
  DropUnknownEventStates(response);
  FlatBufferBuilder builder;
  const auto body = response.Pack(builder);
  return FinishEnvelope(builder, CreateResponse(builder, response.type, body));
}

WebRequestDataTypeUnion UnpackRequest(BufferView bytes) { return KnownBody(Unpack<Request>(bytes).request_data); }

ResponseDataUnion UnpackResponse(BufferView bytes) {
  ResponseDataUnion response = KnownBody(Unpack<Response>(bytes).response_data);
  DropUnknownEventStates(response);
  return response;
}

RealtimeUpdateEventFlatT PackRealtimeEvent(const RealtimeEvent& event) {
  FlatBufferBuilder builder;
  const auto value = event.update.Pack(builder);
  const Buffer update = FinishNested(builder, CreateRealtimeUpdate(builder, event.update.type, value));

  builder.Clear();
  RealtimeUpdateEventFlatT entry;
  entry.update = FinishNested(builder, CreateRealtimeUpdateEventDirect(builder, event.id, &update));
  return entry;
}

std::optional<RealtimeEvent> UnpackRealtimeEvent(const RealtimeUpdateEventFlatT& entry) {
  try {
    const RealtimeUpdateEventT numbered = Unpack<RealtimeUpdateEvent>(entry.update);
    RealtimeEvent event{.id = numbered.id, .update = Unpack<RealtimeUpdate>(numbered.update).value};
    if (!event.update.value) event.update.Reset();
    return event;
  } catch (const WireError&) {
    return std::nullopt;
  }
}

}  // namespace Kelvo::Lumora::Wire
