#include "platform/desktop/record_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/host/engine_installer.h"
#include "engine/runtime/scope.h"
#include "engine/storage/files.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Platform {

namespace {

constexpr uintmax_t MaxRecordFileBytes = 8 << 20;

std::filesystem::path PathOf(const Object& owner, std::string_view name, std::string_view extension) {
  const std::filesystem::path folder = owner.GetScope().Resolve<AppFolders>().Data() / "platform";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder / fmt::format("{}.{}", name, extension);
}

std::string TextOf(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

void AppendRecord(const Object& owner, std::string_view name, const Json& record) {
  const std::filesystem::path path = PathOf(owner, name, "jsonl");
  std::error_code error;
  if (std::filesystem::file_size(path, error) > MaxRecordFileBytes && !error) {
    std::filesystem::rename(path, PathOf(owner, name, "old.jsonl"), error);
  }
  std::ofstream(path, std::ios::app) << TextOf(record) << '\n';
}

std::vector<Json> LoadRecords(const Object& owner, std::string_view name) {
  std::vector<Json> records;
  std::ifstream file(PathOf(owner, name, "jsonl"));
  for (std::string line; std::getline(file, line);) {
    Json record = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!record.is_discarded()) records.push_back(std::move(record));
  }
  return records;
}

Json LoadState(const Object& owner, std::string_view name, const Json& fallback) {
  const Json state = Json::parse(std::ifstream(PathOf(owner, name, "json")), nullptr, /*allow_exceptions=*/false);
  return state.type() == fallback.type() ? state : fallback;
}

void SaveState(const Object& owner, std::string_view name, const Json& state) {
  const std::string text = TextOf(state);
  try {
    WriteFileAtomically(PathOf(owner, name, "json"), Bytes(text.begin(), text.end()));
  } catch (const std::system_error& error) {
    KelvoLogger::Error("[{}] Saving {} failed: {}", TypeName(typeid(owner)), name, error.what());
  }
}

}  // namespace Kelvo::Platform
