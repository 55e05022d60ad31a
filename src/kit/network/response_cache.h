// The templates of ResponseDataProvider, which need the generated messages. For .cpp files only.
#pragma once

#include "kit/network/response_data_provider.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Network {

template <class Response>
void ResponseDataProvider::SaveData(Response response, bool cleanupOnSwitchPlayer) {
  Wire::ResponseDataUnion envelope;
  envelope.Set(std::move(response));
  Save(std::move(envelope), cleanupOnSwitchPlayer);
}

template <class Response>
std::shared_ptr<Response> ResponseDataProvider::TryToGetData() const {
  const auto envelope = Load(Wire::ResponseDataUnionTraits<Response>::enum_value);
  if (!envelope) return nullptr;
  return {envelope, static_cast<Response*>(envelope->value)};
}

}  // namespace Kelvo::Lumora::Network
