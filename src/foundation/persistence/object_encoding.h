#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/runtime/names.h"
#include "engine/storage/crypto.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Persistence {

// Objects are stored as CBOR in Base64. An object is anything that converts to and from JSON: numbers, enumerations,
// texts, standard containers, and records with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT, whose fields go by
// name. The .cpp file that stores one includes <nlohmann/json.hpp>; `Json` is a parameter only so that no header has
// to.
template <class T, class Json = nlohmann::json>
std::string EncodeObject(const T& data) {
  return ToBase64(Json::to_cbor(Json(data)));
}

// Throws std::invalid_argument.
template <class T, class Json = nlohmann::json>
T DecodeObject(std::string_view text) {
  try {
    return Json::from_cbor(FromBase64(text).value_or(Bytes())).template get<T>();
  } catch (const typename Json::parse_error& error) {
    throw std::invalid_argument(error.what());
  } catch (const typename Json::exception&) {
    throw std::invalid_argument("cannot convert to type " + std::string(TypeName<T>()));
  }
}

}  // namespace Kelvo::KelvoLib::inline Persistence
