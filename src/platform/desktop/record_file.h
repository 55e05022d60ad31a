#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "engine/runtime/object.h"

namespace Kelvo::Platform {

// The files of the stand-ins, in "platform" below the data folder. Trouble with them never stops the game.
using Json = nlohmann::ordered_json;

// Adds one line to "<name>.jsonl". A file that has grown large is set aside first, replacing the one before.
void AppendRecord(const Object& owner, std::string_view name, const Json& record);
// The records of "<name>.jsonl", oldest first, without any that a damaged line holds.
std::vector<Json> LoadRecords(const Object& owner, std::string_view name);
// The state in "<name>.json"; `fallback` if there is none of its kind.
Json LoadState(const Object& owner, std::string_view name, const Json& fallback);
void SaveState(const Object& owner, std::string_view name, const Json& state);

}  // namespace Kelvo::Platform
