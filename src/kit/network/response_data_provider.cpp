/*
 * Keeps one server reply as Base64 text under the provider's key, with the time of saving under a
 * second key, and reads both back. The templates in response_cache.h wrap a typed reply in the
 * union for Save, and take it out of the union that Load returns. Load turns each failure it
 * foresees into a logged null.
 */
#include "kit/network/response_data_provider.h"

#include "engine/storage/crypto.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"
#include "protocol/wire/envelope.h"

namespace Kelvo::Lumora::Network {

std::optional<DateTime> ResponseDataProvider::GetDataSaveTime() const {
  // A missing stamp shows as empty text; one that is no valid date ends in the same empty result
  // below.
  if (_persistence->GetString(TimeStampKey()).empty()) return std::nullopt;
  try {
    return _persistence->GetDateTime(TimeStampKey());
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

void ResponseDataProvider::ClearData() {
  _persistence->Delete(_prefKey);
  _persistence->Delete(TimeStampKey());
}

void ResponseDataProvider::Save(Wire::ResponseDataUnion response, bool cleanupOnSwitchPlayer) {
  _persistence->SetString(_prefKey, ToBase64(Wire::PackResponse(std::move(response))), cleanupOnSwitchPlayer);
  _persistence->SetDateTime(TimeStampKey(), _time->CountsFrom(), cleanupOnSwitchPlayer);
  // Comes after both entries are set, so that one call covers the reply and its stamp.
  _persistence->Persist();
}

std::shared_ptr<Wire::ResponseDataUnion> ResponseDataProvider::Load(Wire::ResponseData kind) const {
  const auto nothing = [kind](std::string_view why) {
    KelvoLogger::Info("[EventDataProvider] {0}T {1}", EnumNameResponseData(kind), why);
    return nullptr;
  };
  const std::string text = _persistence->GetString(_prefKey);
  if (text.empty()) return nothing("data empty");
  // Text that is not Base64 becomes an empty array, and so ends at the same check as an empty
  // reply.
  const Bytes bytes = FromBase64(text).value_or(Bytes());
  if (bytes.empty()) return nothing("byte array empty");
  try {
    auto response = std::make_shared<Wire::ResponseDataUnion>(Wire::UnpackResponse(bytes));
    // TryToGetData casts the value without a check of its own, so a reply of another kind has to
    // stop here.
    return response->type == kind ? response : nothing("could not convert to type");
  } catch (const Wire::WireError&) {
    return nothing("rootResponse null");
  }
}

}  // namespace Kelvo::Lumora::Network
