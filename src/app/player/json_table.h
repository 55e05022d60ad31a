// Reading designer tables. For .cpp files only, since it brings in the JSON library.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Player {

// A table that is on the device. Throws AssetError.
inline nlohmann::json LoadTable(const Object& reader, std::string_view key) {
  auto table = nlohmann::json::parse(reader.GetScope().Resolve<AssetStore>().LoadText(key), nullptr, false);
  if (table.is_discarded()) throw AssetError(std::string(key) + " is not JSON");
  return table;
}

// Tables spell enumerators by name.
template <class E>
E ReadEnum(const nlohmann::json& name) {
  if (const auto value = ParseEnum<E>(name.get<std::string>())) return *value;
  throw AssetError(name.dump() + " is no " + std::string(TypeName<E>()));
}

}  // namespace Kelvo::Lumora::Player
